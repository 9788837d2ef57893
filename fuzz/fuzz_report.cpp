// The report's line assembly on any texts: no fault, and the file's bytes are the lines in
// UTF-8, each ended by CR LF, nothing more.
#include <QList>
#include <QString>

#include "fuzzcheck.h"
#include "report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input's lines fill the fields in order; up to eight rows per grid, as the module has.
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size))
            .split(QLatin1Char('\n'));
    int next = 0;
    auto take = [&] { return next < parts.size() ? parts[next++] : QString(); };
    ReportContent content;
    content.heading = take();
    content.moduleName = take();
    content.inputsLabel = take();
    for (int i = 0; i < 8 && next < parts.size(); ++i) content.inputs << ReportRow{take(), take()};
    content.outputsLabel = take();
    for (int i = 0; i < 8 && next < parts.size(); ++i) content.outputs << ReportRow{take(), take()};
    content.footer = take();

    const QStringList lines = reportLines(content);
    FUZZ_CHECK(!lines.isEmpty());
    for (const ReportRow& row : content.inputs)
        FUZZ_CHECK(reportParameterLine(row).contains(row.value));
    const QByteArray bytes = reportBytes(lines);
    FUZZ_CHECK(bytes.endsWith("\r\n"));
    FUZZ_CHECK(!bytes.startsWith("\xef\xbb\xbf") || lines.first().startsWith(QChar(0xfeff)));
    // Compared as bytes: decoding would drop a leading U+FEFF that a line may really begin with.
    FUZZ_CHECK(bytes == (lines.join("\r\n") + "\r\n").toUtf8());
    return 0;
}
