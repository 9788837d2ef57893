// The parts settings reader on any bytes: every choice it takes is one the Parts tab's controls
// can show, and the file it writes back reads as the same choices, keeps the other entries
// and is written the same a second time.
#include <QByteArray>
#include <cmath>

#include "fuzzcheck.h"
#include "inifile.h"
#include "partssettingsfile.h"

namespace {
// Within the control's range and on one of its steps.
bool shown(double v, const NumberRange& range) {
    const double steps = std::pow(10.0, range.decimals);
    return v >= range.low && v <= range.high && std::abs(v * steps - std::round(v * steps)) < 1e-6;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const PartsSettings first = ParsePartsSettings(content);
    FUZZ_CHECK(shown(first.capacitorTolerance, kToleranceRange));
    FUZZ_CHECK(shown(first.inductorTolerance, kToleranceRange));
    FUZZ_CHECK(shown(first.power, kPowerRange));
    FUZZ_CHECK(shown(first.formerDiameter, kFormerRange));
    FUZZ_CHECK(shown(first.wireDiameter, kWireRange));
    FUZZ_CHECK(shown(first.al, kAlRange));
    FUZZ_CHECK(shown(first.dcVolts, kDcVoltsRange));

    // The INI layer alone: what it read, written, reads back the same.
    const ini::Document document = ini::Document::parse(content);
    const QByteArray formatted = document.format();
    FUZZ_CHECK(ini::Document::parse(formatted) == document);
    FUZZ_CHECK(ini::Document::parse(formatted).format() == formatted);

    // Saved over the same file: the same choices, every other entry kept, and a fixed point.
    const QByteArray written = FormatPartsSettings(first, content);
    FUZZ_CHECK(ParsePartsSettings(written) == first);
    const ini::Document after = ini::Document::parse(written);
    for (const ini::Section& section : document.sections())
        for (const ini::Entry& entry : section.entries)
            if (section.name != "Capacitors" && section.name != "Inductors" &&
                section.name != "Power" && section.name != "Coil")
                FUZZ_CHECK(after.value(section.name, entry.key) == entry.value);
    FUZZ_CHECK(FormatPartsSettings(first, written) == written);
    return 0;
}
