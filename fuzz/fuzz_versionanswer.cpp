// The version server's answer: any bytes, cut into pieces of any size, end in a bounded reader
// state; only a complete answer is compared with our version.
#include <QByteArray>

#include "commonproc.h"
#include "fuzzcheck.h"
#include "httpanswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte picks the piece size, the second how the connection ends.
    const qsizetype piece = 1 + data[0] % 64;
    const bool orderly = data[1] & 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    HttpAnswerReader reader(1024, 256);
    for (qsizetype at = 0; at < bytes.size() && !reader.finished(); at += piece) {
        reader.feed(bytes.mid(at, piece));
        FUZZ_CHECK(reader.body().size() <= 256);
    }
    if (orderly)
        reader.closed();
    else
        reader.broken();
    FUZZ_CHECK(reader.finished());
    FUZZ_CHECK(reader.body().size() <= 256);
    if (reader.completed()) {
        FUZZ_CHECK(reader.status() >= 200 && reader.status() < 600);
        commonproc::NamesOtherVersion(reader.body());
    }
    // The same bytes whole give the same outcome as in pieces.
    HttpAnswerReader whole(1024, 256);
    whole.feed(bytes);
    if (orderly)
        whole.closed();
    else
        whole.broken();
    FUZZ_CHECK(whole.completed() == reader.completed());
    if (whole.completed()) FUZZ_CHECK(whole.body() == reader.body());
    return 0;
}
