// The argument reader of reactonomix-calc on any argument list: the input's bytes split at NUL
// bytes and line ends into arguments. What it reads must be a sound invocation or an error,
// never both half-way; and the MODULE and SYMBOL=VALUE readers that follow it keep their
// results in range.
#include <QString>
#include <QStringList>
#include <cmath>

#include "cliargs.h"
#include "fuzzcheck.h"
#include "moduletable.h"
#include "worksheetrules.h"

using namespace cli;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = (commonproc::LoadModuleTable(), true);
    (void)loaded;
    static const QStringList names = [] {
        QStringList list;
        for (int i = 0; i < commonproc::kModuleCount; ++i) list << commonproc::ModuleNames[i];
        return list;
    }();

    QStringList arguments;
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0 || data[i] == '\n') {
            arguments << QString::fromUtf8(text + start, qsizetype(i - start));
            start = i + 1;
        }
    }

    const ParsedArguments parsed = ParseArguments(arguments);
    const Invocation& inv = parsed.invocation;
    if (inv.help || inv.version) {
        FUZZ_CHECK(parsed.error.isEmpty());  // help and version answer whatever else is there
    } else if (parsed.error.isEmpty()) {
        FUZZ_CHECK(inv.command != Command::None);
        FUZZ_CHECK(inv.command == Command::List || !inv.module.isNull());
        FUZZ_CHECK(!inv.csv ||
                   (inv.command == Command::Calc && !inv.json && inv.assignments.isEmpty()));
        FUZZ_CHECK(inv.points == 0 || (inv.command == Command::Response &&
                                       inv.points >= kMinPoints && inv.points <= kMaxPoints));
        FUZZ_CHECK(inv.power == 0 ||
                   (inv.command == Command::Parts && inv.power > 0 && inv.power <= kMaxPower));
        FUZZ_CHECK(inv.series.isEmpty() || inv.command == Command::Parts);
    }
    FUZZ_CHECK(inv.assignments.size() < arguments.size());

    const std::optional<int> index = ModuleIndexFrom(inv.module, names, names);
    if (!index) return 0;
    FUZZ_CHECK(*index >= 0 && *index < commonproc::kModuleCount);
    QStringList symbols;
    for (int s = 0; s < kSlots; ++s)
        symbols << commonproc::ModuleAt(ModuleIndex(*index))->Input(Slot(s)).symbolText();
    const ParsedInputs inputs = ParseAssignments(inv.assignments, symbols);
    FUZZ_CHECK((inputs.error == InputError::None) == inputs.message.isEmpty());
    if (inputs.error == InputError::None) {
        // Each value is what the worksheet's grammar reads from the text after "=".
        for (const QString& a : inv.assignments) {
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            const qsizetype slot = symbols.indexOf(a.left(eq));
            FUZZ_CHECK(eq > 0 && slot >= 0);
            const std::optional<double> value = parseValue(a.mid(eq + 1));
            FUZZ_CHECK(value && inputs.values[slot] == *value);
        }
    }
    if (!inv.help && !inv.version && parsed.error.isEmpty() && inv.command == Command::Response &&
        inv.points != 0) {
        const std::vector<double> hz = LogSpaced(10, 1e5, inv.points);
        FUZZ_CHECK(int(hz.size()) == inv.points && hz.front() == 10 && hz.back() == 1e5);
        for (std::size_t i = 1; i < hz.size(); ++i) FUZZ_CHECK(hz[i] >= hz[i - 1]);
    }
    return 0;
}
