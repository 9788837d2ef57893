// The measured-data reader on any bytes, as an impedance file and as a response file. It reads
// or refuses; a refusal names a line the bytes have; what it reads is in order (frequencies
// positive and strictly rising, |Z| positive, phases unwrapped); whatever an impedance file
// may hold a response file may hold too; and interpolation inside the data stays between the
// neighbouring points, while outside it gives nothing.
#include <QByteArray>
#include <algorithm>
#include <cmath>

#include "fuzzcheck.h"
#include "measured.h"

using namespace drivers;

namespace {

// a ≤ v ≤ b (in either order) within rounding.
bool between(double v, double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    const double slack = 1e-9 * std::max({1.0, std::abs(lo), std::abs(hi)});
    return v >= lo - slack && v <= hi + slack;
}

void checkData(const Measured& m) {
    const std::size_t n = m.hz.size();
    FUZZ_CHECK(n >= 2 && std::int64_t(n) <= kMaxPoints);
    FUZZ_CHECK(m.magnitude.size() == n && m.phaseDeg.size() == n);
    for (std::size_t k = 0; k < n; ++k) {
        FUZZ_CHECK(std::isfinite(m.hz[k]) && m.hz[k] > 0);
        FUZZ_CHECK(std::isfinite(m.magnitude[k]) && std::isfinite(m.phaseDeg[k]));
        if (m.kind == FileKind::Impedance) FUZZ_CHECK(m.magnitude[k] > 0);
        if (k == 0) continue;
        FUZZ_CHECK(m.hz[k] > m.hz[k - 1]);
        // Unwrapped: a step of at most half a turn (where the figures are not beyond precision).
        if (std::abs(m.phaseDeg[k]) < 1e9 && std::abs(m.phaseDeg[k - 1]) < 1e9)
            FUZZ_CHECK(std::abs(m.phaseDeg[k] - m.phaseDeg[k - 1]) <= 180 + 1e-6);
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double mid = std::sqrt(m.hz[k]) * std::sqrt(m.hz[k + 1]);
        const Level l = levelAt(m, mid);
        FUZZ_CHECK(l.inside);
        FUZZ_CHECK(between(l.magnitude, m.magnitude[k], m.magnitude[k + 1]));
        FUZZ_CHECK(between(l.phaseDeg, m.phaseDeg[k], m.phaseDeg[k + 1]));
    }
    FUZZ_CHECK(levelAt(m, m.hz.front()).inside && levelAt(m, m.hz.back()).inside);
    FUZZ_CHECK(!levelAt(m, m.hz.front() / 2).inside && !levelAt(m, m.hz.back() * 2).inside);
    FUZZ_CHECK(sampleAt(m, m.hz.front() / 2).value == Complex{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::int64_t lines = bytes.count('\n') + bytes.count('\r') + 1;
    bool impedanceRead = false;
    for (FileKind kind : {FileKind::Impedance, FileKind::Response}) {
        const ReadResult r = parseMeasured(bytes, kind);
        FUZZ_CHECK(r.ok() == (r.problem.error == ReadError::None));
        if (!r.ok()) {
            FUZZ_CHECK(r.problem.line >= 0 && r.problem.line <= lines);
            FUZZ_CHECK(!problemText(r.problem).isEmpty());
            FUZZ_CHECK(!impedanceRead);  // a response file allows more than an impedance file
            continue;
        }
        FUZZ_CHECK(r.data->kind == kind);
        checkData(*r.data);
        impedanceRead = kind == FileKind::Impedance;
    }
    return 0;
}
