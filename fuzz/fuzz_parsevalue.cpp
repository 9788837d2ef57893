// The value grammar and the display format: any typed text is read or refused without a fault,
// and a value that is accepted shows as a text that reads back as the same shown value.
#include <QString>
#include <cmath>

#include "fuzzcheck.h"
#include "worksheetrules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<double> value = parseValue(text);
    if (!value) return 0;
    FUZZ_CHECK(std::isfinite(*value));
    if (!readsBackAsShown(*value)) return 0;  // refused by F3 as well
    const QString shown = formatValue(*value);
    const std::optional<double> again = parseValue(shown);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(formatValue(*again) == shown);
    return 0;
}
