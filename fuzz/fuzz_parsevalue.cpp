// The value grammar and the display format on any typed text: the window's reading (QString)
// and the batch's reading (the bytes as they are) agree, an accepted value is finite, its
// picture reads back as the same shown value, and the text F3 writes back into the cell reads
// as exactly the number it read.
#include <QString>
#include <cmath>
#include <string_view>

#include "fuzzcheck.h"
#include "valuetext.h"
#include "worksheetrules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(size));
    const std::optional<double> value = parseValue(text);
    FUZZ_CHECK(valuetext::read(bytes) == value);
    if (!value) return 0;
    FUZZ_CHECK(std::isfinite(*value));

    const QString cell = inputCellText(*value);
    FUZZ_CHECK(parseValue(cell) == value);
    FUZZ_CHECK(cell.size() <= 255);  // never a text the next reading would cut

    const QString shown = formatValue(*value);
    const std::optional<double> again = parseValue(shown);
    if (shown.size() <= 255) {
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(formatValue(*again) == shown);
    }
    return 0;
}
