// DescriptorField on any text: no fault, and field 4 is always "symbol [unit]" of fields 1, 2.
#include <QString>

#include "fuzzcheck.h"
#include "worksheetrules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString descriptor =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString symbol = DescriptorField(descriptor, SymbolField);
    const QString unit = DescriptorField(descriptor, UnitField);
    const QString description = DescriptorField(descriptor, DescriptionField);
    FUZZ_CHECK(DescriptorField(descriptor, NameAndUnitField) == symbol + " [" + unit + "]");
    FUZZ_CHECK(DescriptorField(descriptor, 0).isEmpty() &&
               DescriptorField(descriptor, 5).isEmpty());
    FUZZ_CHECK(!symbol.contains('|') && !unit.contains('|'));
    // Without a bar in the text, the whole text is the symbol.
    if (!descriptor.contains('|')) FUZZ_CHECK(symbol == descriptor && unit.isEmpty());
    FUZZ_CHECK(symbol.size() + unit.size() + description.size() <= descriptor.size());
    return 0;
}
