// reactonomix-calc: the calculators without a window. Qt Core only.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "analysis.h"
#include "batch.h"
#include "calculation.h"
#include "circuit.h"
#include "cliargs.h"
#include "csv.h"
#include "eseries.h"
#include "exports.h"
#include "helptext.h"
#include "moduletable.h"
#include "parts.h"
#include "platformprocess.h"
#include "translations.h"
#include "version.h"
#include "worksheetrules.h"

using namespace cli;

namespace {

constexpr std::size_t kMaxCsvLine = 65536;
constexpr std::size_t kFlushAt = 1 << 16;
constexpr double kDefaultPower = 100;  // W, as the Parts tab starts

// What one run prints: everything is built first and written at the end, so a failure never
// leaves a half-written result on standard output.
struct Outcome {
    int status = 0;
    QByteArray out;    // standard output on success (and the JSON of a failure)
    QString error;     // the message for standard error
    QString kind;      // the failure's kind, for JSON
    QJsonObject json;  // the JSON answer, when --json was given
};

QStringList EnglishNames;

QString NumberText(int index) {
    return QString::number(index + 1);
}

QJsonObject ModuleJson(int index) {
    return {{"number", index + 1}, {"name", commonproc::ModuleNames[index]}};
}

const CircuitModule& ModuleOf(int index) {
    return *commonproc::ModuleAt(static_cast<ModuleIndex>(index));
}

// An input or output as JSON: its symbol and unit are the module's own, the same in every
// language; its description is the translated descriptor's.
QJsonObject ParameterJson(const Parameter& parameter, const QString& descriptor) {
    return {{"symbol", parameter.symbolText()},
            {"unit", parameter.unitText()},
            {"description", DescriptorField(descriptor, DescriptionField)}};
}

// "Z1 [kΩ]"
QString NameAndUnit(const Parameter& parameter) {
    return parameter.symbolText() + QStringLiteral(" [") + parameter.unitText() + QLatin1Char(']');
}

Outcome Failure(int status, const QString& kind, const QString& message) {
    Outcome o;
    o.status = status;
    o.kind = kind;
    o.error = message;
    return o;
}

Outcome List(bool json) {
    Outcome o;
    QJsonArray modules;
    for (int i = 0; i < commonproc::kModuleCount; ++i) {
        o.out += QStringLiteral("%1  %2\n").arg(i + 1, 2).arg(commonproc::ModuleNames[i]).toUtf8();
        modules.append(ModuleJson(i));
    }
    if (json) o.json = {{"modules", modules}};
    return o;
}

Outcome Describe(int index, bool json) {
    Outcome o;
    const CircuitModule& module = ModuleOf(index);
    QString text = NumberText(index) + QStringLiteral("  ") + commonproc::ModuleNames[index] +
                   QLatin1Char('\n');
    QJsonArray in, out;
    auto side = [&](const char* title, int count, auto parameter, const QString* descriptors,
                    QJsonArray& array) {
        text += QLatin1String(title) + QLatin1String(":\n");
        for (int s = 0; s < count; ++s) {
            const Parameter& p = (module.*parameter)(Slot(s));
            text += QStringLiteral("  %1 %2\n")
                        .arg(NameAndUnit(p), -14)
                        .arg(DescriptorField(descriptors[s], DescriptionField));
            array.append(ParameterJson(p, descriptors[s]));
        }
    };
    side("Inputs", module.InputCount(), &CircuitModule::Input, commonproc::InputDescriptors[index],
         in);
    side("Outputs", module.OutputCount(), &CircuitModule::Output,
         commonproc::OutputDescriptors[index], out);
    o.out = text.toUtf8();
    if (json) o.json = {{"module", ModuleJson(index)}, {"inputs", in}, {"outputs", out}};
    return o;
}

// By slot; an unused slot's symbol is empty.
QStringList InputSymbols(int index) {
    QStringList symbols;
    for (int s = 0; s < kSlots; ++s) symbols << ModuleOf(index).Input(Slot(s)).symbolText();
    return symbols;
}

// The inputs of a calc, netlist or response, calculated. On failure `failure` holds what to
// report; `in` lists the inputs for the JSON answer either way.
struct Calculated {
    std::optional<Outcome> failure;
    QJsonArray in;
    QStringList given;  // "f=10" …, every used input, for a netlist's title
    Calculation calculation;
};

Calculated Calculate(Command command, int index, const QStringList& assignments, bool json) {
    Calculated c;
    const QString prefix = CommandName(command) + QStringLiteral(": ");
    const ParsedInputs inputs = ParseAssignments(assignments, InputSymbols(index));
    switch (inputs.error) {
        case InputError::None:
            break;
        case InputError::Syntax:
        case InputError::Repeated:
            c.failure = Failure(kExitUsage, "usage", prefix + inputs.message);
            return c;
        case InputError::UnknownSymbol:
            c.failure =
                Failure(kExitUsage, "unknown symbol",
                        prefix + QStringLiteral("module %1: ").arg(index + 1) + inputs.message);
            return c;
        case InputError::BadValue:
            c.failure = Failure(kExitUsage, "bad value", prefix + inputs.message);
            return c;
    }

    const CircuitModule& module = ModuleOf(index);
    for (int s = 0; s < module.InputCount(); ++s) {
        const Parameter& p = module.Input(Slot(s));
        QJsonObject item = ParameterJson(p, commonproc::InputDescriptors[index][s]);
        item["value"] = inputs.values[s];
        c.in.append(item);
        c.given << p.symbolText() + '=' + QString::number(inputs.values[s], 'g', 12);
    }
    c.calculation = calculate(static_cast<ModuleIndex>(index), inputs.values);
    if (!c.calculation.ok) {
        c.failure = Failure(kExitFailed, "calculation failed",
                            prefix + CalculationFailure(commonproc::ModuleNames[index]));
        if (json) c.failure->json = {{"module", ModuleJson(index)}, {"inputs", c.in}};
    }
    return c;
}

// The crossover's drivers as the options name them, put into the calculated design. A failure
// (exit 2) when they are given for a module that is no crossover, or a model or file is refused.
std::optional<Outcome> FitDrivers(Command command, int index, const driverchoice::Choice& choice,
                                  Calculation& calculation) {
    if (!choice.given()) return std::nullopt;
    const QString prefix = CommandName(command) + QStringLiteral(": ");
    const circuit::Circuit* shape = circuit::circuitOf(static_cast<ModuleIndex>(index));
    if (!shape || !circuit::isCrossover(*shape))
        return Failure(kExitUsage, "usage",
                       prefix + QStringLiteral("%1 is no crossover: the driver options belong to "
                                               "the crossover modules")
                                    .arg(commonproc::ModuleNames[index]));
    const driverchoice::Loaded loaded = driverchoice::load(choice);
    if (!loaded.ok()) return Failure(kExitUsage, "bad driver", prefix + loaded.error);
    calculation.design.loudspeakers = loaded.setup;
    return std::nullopt;
}

// The outputs of a calculation: text lines "SYMBOL [unit] value" and their JSON.
QJsonArray Outputs(const Calculation& calculation, QByteArray* text) {
    QJsonArray out;
    const int index = calculation.module;
    const CircuitModule& module = ModuleOf(index);
    for (int s = 0; s < module.OutputCount(); ++s) {
        const Parameter& p = module.Output(Slot(s));
        const double value = calculation.outputs[s];
        const QByteArray formatted = QByteArray::fromStdString(ValueText(value));
        if (text) *text += NameAndUnit(p).toUtf8() + ' ' + formatted + '\n';
        QJsonObject item = ParameterJson(p, commonproc::OutputDescriptors[index][s]);
        item["value"] = value;
        item["text"] = QString::fromLatin1(formatted);
        out.append(item);
    }
    return out;
}

Outcome Calc(int index, const QStringList& assignments, bool json) {
    Calculated c = Calculate(Command::Calc, index, assignments, json);
    if (c.failure) return *c.failure;
    Outcome o;
    const QJsonArray out = Outputs(c.calculation, &o.out);
    if (json) o.json = {{"module", ModuleJson(index)}, {"inputs", c.in}, {"outputs", out}};
    return o;
}

Outcome CircuitDescription(int index, bool json) {
    const circuit::Circuit* c = circuit::circuitOf(static_cast<ModuleIndex>(index));
    Outcome o;
    const QJsonObject description = circuit::circuitJson(*c);
    o.out = QJsonDocument(description).toJson(QJsonDocument::Indented);
    if (json) o.json = {{"module", ModuleJson(index)}, {"circuit", description}};
    return o;
}

// A calculated module whose circuit cannot be analysed (a value beyond what the analysis
// takes): the module worked, the export did not.
Outcome NoDesign(int index) {
    return Failure(kExitFailed, "calculation failed",
                   QStringLiteral("%1: the calculated values give no circuit to analyse")
                       .arg(commonproc::ModuleNames[index]));
}

Outcome Netlist(int index, const Invocation& inv) {
    const bool json = inv.json;
    Calculated c = Calculate(Command::Netlist, index, inv.assignments, json);
    if (c.failure) return *c.failure;
    if (auto bad = FitDrivers(Command::Netlist, index, inv.drivers, c.calculation)) return *bad;
    const circuit::Design& design = c.calculation.design;
    const QString title = QStringLiteral("%1: module_%2 %3, %4")
                              .arg(QLatin1String(kTitleLine))
                              .arg(index + 1, 2, 10, QLatin1Char('0'))
                              .arg(commonproc::ModuleNames[index], c.given.join(' '));
    const QString netlist = circuit::spiceNetlist(design, title);
    const auto measured = [](const drivers::Driver& d) {
        return d.model.kind == drivers::ModelKind::ImpedanceFile;
    };
    if (netlist.isEmpty() &&
        (measured(design.loudspeakers.tweeter) || measured(design.loudspeakers.woofer)))
        return Failure(kExitUsage, "usage",
                       QStringLiteral("netlist: a measured impedance (.zma) has no R, L and C to "
                                      "put in a netlist; give the driver as Re=..,Le=.. instead"));
    if (netlist.isEmpty()) return NoDesign(index);
    Outcome o;
    o.out = netlist.toUtf8();
    if (!o.out.endsWith('\n')) o.out += '\n';
    if (json)
        o.json = {{"module", ModuleJson(index)},
                  {"inputs", c.in},
                  {"outputs", Outputs(c.calculation, nullptr)},
                  {"netlist", netlist}};
    return o;
}

// The response as JSON rows: one object per point, keyed by the CSV's column names; a figure
// that could not be computed is null.
QJsonArray ResponseRows(const circuit::ResponseTable& table) {
    QJsonArray rows;
    for (const auto& figures : table.rows) {
        QJsonObject row;
        for (std::size_t f = 0; f < figures.size() && f < std::size_t(table.columns.size()); ++f)
            row[table.columns[qsizetype(f)]] = figures[f] ? QJsonValue(*figures[f]) : QJsonValue();
        rows.append(row);
    }
    return rows;
}

Outcome Response(int index, const Invocation& inv) {
    const bool json = inv.json;
    const int points = inv.points;
    Calculated c = Calculate(Command::Response, index, inv.assignments, json);
    if (c.failure) return *c.failure;
    if (auto bad = FitDrivers(Command::Response, index, inv.drivers, c.calculation)) return *bad;
    const circuit::Design& design = c.calculation.design;
    const circuit::Range range = circuit::plotRange(design);
    if (!design.valid || !range.valid()) return NoDesign(index);
    const std::vector<double> hz =
        points ? LogSpaced(range.lowHz, range.highHz, points) : circuit::exportFrequencies(design);
    const std::vector<circuit::ResponsePoint> solved = circuit::analyse(design, hz);
    if (std::none_of(solved.begin(), solved.end(),
                     [](const circuit::ResponsePoint& p) { return p.computed; }))
        return Failure(kExitFailed, "calculation failed",
                       QStringLiteral("%1: the circuit of the calculated values cannot be solved "
                                      "at any frequency")
                           .arg(commonproc::ModuleNames[index]));
    const QString csv = circuit::responseCsv(design, solved);
    Outcome o;
    o.out = csv.toUtf8();
    if (!o.out.endsWith('\n')) o.out += '\n';
    if (json)
        o.json = {{"module", ModuleJson(index)},
                  {"inputs", c.in},
                  {"outputs", Outputs(c.calculation, nullptr)},
                  {"response", ResponseRows(circuit::responseTable(design, solved))}};
    return o;
}

Outcome Parts(int index, const Invocation& inv) {
    const QString seriesName = inv.series.isEmpty() ? QStringLiteral("E12") : inv.series;
    const std::optional<eseries::Series> series = eseries::seriesFromName(seriesName);
    if (!series)
        return Failure(kExitUsage, "usage",
                       QStringLiteral("parts: unknown series \"%1\" (exact, E6, E12, E24, E48, "
                                      "E96, E192)")
                           .arg(seriesName));
    Calculated c = Calculate(Command::Parts, index, inv.assignments, inv.json);
    if (c.failure) return *c.failure;
    if (auto bad = FitDrivers(Command::Parts, index, inv.drivers, c.calculation)) return *bad;
    const circuit::Design& design = c.calculation.design;
    if (!design.valid || !circuit::plotRange(design).valid()) return NoDesign(index);

    // The Parts tab's defaults: both kinds from one series, ±5 %, 100 W, an air-core coil.
    parts::Choice choice;
    choice.capacitorSeries = choice.inductorSeries = *series;
    const double watts = inv.power > 0 ? inv.power : kDefaultPower;
    const std::vector<parts::PartRow> rows =
        parts::partRows(design, choice, watts, parts::Winding{});

    Outcome o;
    o.out = (parts::partsListCsv(rows) + parts::addedPartsCsv(design)).toUtf8();
    if (inv.json) {
        QJsonArray list;
        for (const parts::PartRow& row : rows) {
            const bool capacitor = row.type == circuit::ElementType::Capacitor;
            QJsonObject item{{"symbol", row.symbol},
                             {"quantity", row.count},
                             {"unit", capacitor ? "F" : "H"},
                             {"computed", row.computed},
                             {"tolerancePercent", row.tolerancePercent},
                             {"rating", parts::ratingText(row)}};
            item["standard"] = row.hasStandard ? QJsonValue(row.standard) : QJsonValue();
            item["deviationPercent"] =
                row.hasStandard ? QJsonValue(row.deviationPercent) : QJsonValue();
            if (row.stress.computed)
                item["stress"] = QJsonObject{{"unit", capacitor ? "V peak" : "A RMS"},
                                             {"atDesign", row.stress.atDesign},
                                             {"maximum", row.stress.maximum},
                                             {"maximumHz", row.stress.maximumHz}};
            if (row.turns) item["turns"] = *row.turns;
            list.append(item);
        }
        o.json = {{"module", ModuleJson(index)},
                  {"inputs", c.in},
                  {"outputs", Outputs(c.calculation, nullptr)},
                  {"series", eseries::seriesName(*series)},
                  {"power", watts},
                  {"parts", list}};
    }
    return o;
}

void Complain(const QString& message) {
    std::fprintf(stderr, "reactonomix-calc: %s\n", message.toUtf8().constData());
}

bool WriteOut(const char* data, std::size_t size) {
    return std::fwrite(data, 1, size, stdout) == size;
}

// calc MODULE --csv: streams rows from standard input to standard output.
int Batch(int index) {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    LineReader reader(
        [](char* buffer, std::size_t size) { return std::fread(buffer, 1, size, stdin); },
        kMaxCsvLine);
    std::string_view line;
    bool tooLong = false;
    std::vector<std::string> fields;
    if (!reader.next(line, tooLong)) {
        Complain("calc --csv: no header line on standard input");
        return kExitUsage;
    }
    CsvLayout layout;
    QString error;
    if (tooLong || !SplitCsvLine(line, fields) || !LayoutFromHeader(index, fields, layout, error)) {
        Complain("calc --csv: " + (error.isEmpty() ? QStringLiteral("header unreadable") : error));
        return kExitUsage;
    }

    std::string out = layout.header;
    out.reserve(kFlushAt + kMaxCsvLine * 2);
    std::string rowError;
    bool anyBad = false, anyFailed = false;
    for (long long lineNumber = 2; reader.next(line, tooLong); ++lineNumber) {
        RowStatus status;
        if (tooLong) {
            rowError = "line longer than " + std::to_string(kMaxCsvLine) + " bytes";
            AppendBadRow(layout, rowError, out);
            status = RowStatus::BadInput;
        } else if (line.empty()) {
            continue;
        } else {
            status = ProcessLine(layout, line, fields, out, rowError);
        }
        if (status != RowStatus::Ok) {
            anyBad = anyBad || status == RowStatus::BadInput;
            anyFailed = anyFailed || status == RowStatus::Failed;
            std::fprintf(stderr, "reactonomix-calc: line %lld: %s\n", lineNumber, rowError.c_str());
        }
        if (out.size() >= kFlushAt) {
            if (!WriteOut(out.data(), out.size())) break;
            out.clear();
        }
    }
    if (!WriteOut(out.data(), out.size()) || std::fflush(stdout) != 0) {
        Complain("calc --csv: cannot write to standard output");
        return kExitFailed;
    }
    return anyBad ? kExitUsage : anyFailed ? kExitFailed : 0;
}

int Print(const Outcome& o, bool json) {
    if (!o.error.isEmpty()) Complain(o.error);
    QByteArray text = o.out;
    if (json) {
        QJsonObject answer{{"ok", o.status == 0}};
        if (o.status != 0) {
            answer["error"] = o.error;
            answer["kind"] = o.kind;
        }
        for (auto it = o.json.begin(); it != o.json.end(); ++it) answer[it.key()] = it.value();
        text = QJsonDocument(answer).toJson(QJsonDocument::Indented);
    } else if (o.status != 0) {
        text.clear();
    }
    if (!WriteOut(text.constData(), std::size_t(text.size())) || std::fflush(stdout) != 0) {
        Complain("cannot write to standard output");
        return o.status != 0 ? o.status : kExitFailed;
    }
    return o.status;
}

}  // namespace

int main(int argc, char* argv[]) {
    platform::IgnoreFileSizeLimitSignal();
    QCoreApplication app(argc, argv);
    // The worksheet's format takes the default locale's separator: here it is always ".".
    QLocale::setDefault(QLocale::c());

    const ParsedArguments parsed = ParseArguments(QCoreApplication::arguments().mid(1));
    const Invocation& inv = parsed.invocation;
    if (inv.help) {
        const char* text = HelpText(inv.command);
        if (!WriteOut(text, std::strlen(text)) || std::fflush(stdout) != 0) {
            Complain("cannot write to standard output");
            return kExitFailed;
        }
        return 0;
    }
    if (inv.version) {
        Outcome o;
        o.out = QByteArray(kTitleLine) + '\n';
        if (inv.json)
            o.json = {{"name", kProgramName}, {"version", kProgramVersion}, {"title", kTitleLine}};
        return Print(o, inv.json);
    }
    if (!parsed.error.isEmpty()) {
        const int status = Print(Failure(kExitUsage, "usage", parsed.error), inv.json);
        std::fputs("Try \"reactonomix-calc --help\".\n", stderr);
        return status;
    }

    // English names first, so a MODULE given by its English name is found in any language.
    commonproc::LoadModuleTable();
    for (int i = 0; i < commonproc::kModuleCount; ++i) EnglishNames << commonproc::ModuleNames[i];
    QStringList lang{QCoreApplication::applicationFilePath()};
    if (!inv.lang.isEmpty()) lang << QStringLiteral("--lang") << inv.lang;
    LoadTranslations(app, lang);
    commonproc::LoadModuleTable();

    if (inv.command == Command::List) return Print(List(inv.json), inv.json);

    QStringList names;
    for (int i = 0; i < commonproc::kModuleCount; ++i) names << commonproc::ModuleNames[i];
    const std::optional<int> index = ModuleIndexFrom(inv.module, names, EnglishNames);
    if (!index) {
        return Print(Failure(kExitUsage, "unknown module",
                             QStringLiteral("%1: unknown module \"%2\" (a number 1-%3 or a name "
                                            "from \"reactonomix-calc list\")")
                                 .arg(CommandName(inv.command), inv.module)
                                 .arg(commonproc::kModuleCount)),
                     inv.json);
    }
    switch (inv.command) {
        case Command::Describe:
            return Print(Describe(*index, inv.json), inv.json);
        case Command::Calc:
            if (inv.csv) return Batch(*index);
            return Print(Calc(*index, inv.assignments, inv.json), inv.json);
        case Command::Circuit:
            return Print(CircuitDescription(*index, inv.json), inv.json);
        case Command::Netlist:
            return Print(Netlist(*index, inv), inv.json);
        case Command::Response:
            return Print(Response(*index, inv), inv.json);
        case Command::Parts:
            return Print(Parts(*index, inv), inv.json);
        case Command::List:
        case Command::None:
            break;
    }
    return kExitUsage;
}
