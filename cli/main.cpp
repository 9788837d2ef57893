// reactonomix-calc: the calculators without a window. Qt Core only.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cstdio>
#include <optional>
#include <string>

#include "analysis.h"
#include "batch.h"
#include "circuit.h"
#include "cliargs.h"
#include "csv.h"
#include "eseries.h"
#include "helptext.h"
#include "moduletable.h"
#include "netlist.h"
#include "parts.h"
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

// The used slots' descriptors of one side of a module.
QStringList Descriptors(const QString (&side)[kSlots]) {
    QStringList used;
    for (const QString& d : side)
        if (!DescriptorField(d, 1).isEmpty()) used << d;
    return used;
}

QJsonObject DescriptorJson(const QString& descriptor) {
    return {{"symbol", DescriptorField(descriptor, 1)},
            {"unit", DescriptorField(descriptor, 2)},
            {"description", DescriptorField(descriptor, 3)}};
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
    const QStringList inputs = Descriptors(commonproc::InputDescriptors[index]);
    const QStringList outputs = Descriptors(commonproc::OutputDescriptors[index]);
    QString text = NumberText(index) + QStringLiteral("  ") + commonproc::ModuleNames[index] +
                   QLatin1Char('\n');
    QJsonArray in, out;
    auto side = [&](const char* title, const QStringList& descriptors, QJsonArray& array) {
        text += QLatin1String(title) + QLatin1String(":\n");
        for (const QString& d : descriptors) {
            text += QStringLiteral("  %1 %2\n")
                        .arg(DescriptorField(d, 4), -14)
                        .arg(DescriptorField(d, 3));
            array.append(DescriptorJson(d));
        }
    };
    side("Inputs", inputs, in);
    side("Outputs", outputs, out);
    o.out = text.toUtf8();
    if (json) o.json = {{"module", ModuleJson(index)}, {"inputs", in}, {"outputs", out}};
    return o;
}

QStringList InputSymbols(int index) {
    QStringList symbols;
    for (const QString& d : commonproc::InputDescriptors[index]) symbols << DescriptorField(d, 1);
    return symbols;
}

// The inputs of a calc, netlist or response, stored in the module and calculated. On failure
// `failure` holds what to report; `in` lists the inputs for the JSON answer either way.
struct Calculated {
    std::optional<Outcome> failure;
    QJsonArray in;
    QStringList given;  // "f=10" …, every used input, for a netlist's title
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

    const auto module = static_cast<ModuleIndex>(index);
    for (int s = 0; s < kSlots; ++s) commonproc::SetModuleInput(module, s, inputs.values[s]);
    for (int s = 0; s < kSlots; ++s) {
        const QString& d = commonproc::InputDescriptors[index][s];
        if (DescriptorField(d, 1).isEmpty()) continue;
        QJsonObject item = DescriptorJson(d);
        item["value"] = inputs.values[s];
        c.in.append(item);
        c.given << DescriptorField(d, 1) + '=' + QString::number(inputs.values[s], 'g', 12);
    }
    if (!commonproc::CalculateModule(module)) {
        c.failure = Failure(kExitFailed, "calculation failed",
                            prefix + CalculationFailure(commonproc::ModuleNames[index]));
        if (json) c.failure->json = {{"module", ModuleJson(index)}, {"inputs", c.in}};
    }
    return c;
}

// The outputs of the last calculation: text lines "SYMBOL [unit] value" and their JSON.
QJsonArray Outputs(int index, QByteArray* text) {
    QJsonArray out;
    for (int s = 0; s < kSlots; ++s) {
        const QString& d = commonproc::OutputDescriptors[index][s];
        if (DescriptorField(d, 1).isEmpty()) continue;
        const double value = commonproc::GetModuleOutput(static_cast<ModuleIndex>(index), s);
        const QByteArray formatted = QByteArray::fromStdString(ValueText(value));
        if (text) *text += DescriptorField(d, 4).toUtf8() + ' ' + formatted + '\n';
        QJsonObject item = DescriptorJson(d);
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
    const QJsonArray out = Outputs(index, &o.out);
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

Outcome Netlist(int index, const QStringList& assignments, bool json) {
    Calculated c = Calculate(Command::Netlist, index, assignments, json);
    if (c.failure) return *c.failure;
    const circuit::Design design = circuit::currentDesign(static_cast<ModuleIndex>(index));
    const QString title = QStringLiteral("%1: module_%2 %3, %4")
                              .arg(QLatin1String(kTitleLine))
                              .arg(index + 1, 2, 10, QLatin1Char('0'))
                              .arg(commonproc::ModuleNames[index], c.given.join(' '));
    const QString netlist = circuit::spiceNetlist(design, title);
    if (netlist.isEmpty()) return NoDesign(index);
    Outcome o;
    o.out = netlist.toUtf8();
    if (!o.out.endsWith('\n')) o.out += '\n';
    if (json)
        o.json = {{"module", ModuleJson(index)},
                  {"inputs", c.in},
                  {"outputs", Outputs(index, nullptr)},
                  {"netlist", netlist}};
    return o;
}

// The response CSV as JSON rows: one object per point, keyed by the CSV's column names; a
// figure that could not be computed is null.
QJsonArray ResponseRows(const QString& csv) {
    QJsonArray rows;
    const QStringList lines = csv.split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return rows;
    const QStringList header = lines.first().split(',');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(',');
        QJsonObject row;
        for (qsizetype f = 0; f < header.size() && f < fields.size(); ++f) {
            bool ok = false;
            const double v = fields[f].toDouble(&ok);
            row[header[f]] = ok ? QJsonValue(v) : QJsonValue();
        }
        rows.append(row);
    }
    return rows;
}

Outcome Response(int index, const QStringList& assignments, int points, bool json) {
    Calculated c = Calculate(Command::Response, index, assignments, json);
    if (c.failure) return *c.failure;
    const circuit::Design design = circuit::currentDesign(static_cast<ModuleIndex>(index));
    const circuit::Range range = circuit::plotRange(design);
    if (!design.valid || !range.valid()) return NoDesign(index);
    const std::vector<double> hz =
        points ? LogSpaced(range.lowHz, range.highHz, points) : circuit::exportFrequencies(design);
    const QString csv = circuit::responseCsv(design, circuit::analyse(design, hz));
    Outcome o;
    o.out = csv.toUtf8();
    if (!o.out.endsWith('\n')) o.out += '\n';
    if (json)
        o.json = {{"module", ModuleJson(index)},
                  {"inputs", c.in},
                  {"outputs", Outputs(index, nullptr)},
                  {"response", ResponseRows(csv)}};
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
    const circuit::Design design = circuit::currentDesign(static_cast<ModuleIndex>(index));
    if (!design.valid || !circuit::plotRange(design).valid()) return NoDesign(index);

    // The Parts tab's defaults: both kinds from one series, ±5 %, 100 W, an air-core coil.
    parts::Choice choice;
    choice.capacitorSeries = choice.inductorSeries = *series;
    const double watts = inv.power > 0 ? inv.power : kDefaultPower;
    const std::vector<parts::PartRow> rows =
        parts::partRows(design, choice, watts, parts::Winding{});

    Outcome o;
    o.out = parts::partsListCsv(rows).toUtf8();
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
                  {"outputs", Outputs(index, nullptr)},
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
    std::string line;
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
            const bool splitOk = SplitCsvLine(line, fields);
            status = ProcessRow(layout, fields, splitOk, out, rowError);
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
    QCoreApplication app(argc, argv);
    // The worksheet's format takes the default locale's separator: here it is always ".".
    QLocale::setDefault(QLocale::c());

    const ParsedArguments parsed = ParseArguments(QCoreApplication::arguments().mid(1));
    const Invocation& inv = parsed.invocation;
    if (inv.help) {
        std::fputs(HelpText(inv.command), stdout);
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
                             QStringLiteral("%1: unknown module \"%2\" (a number 1-26 or a name "
                                            "from \"reactonomix-calc list\")")
                                 .arg(CommandName(inv.command), inv.module)),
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
            return Print(Netlist(*index, inv.assignments, inv.json), inv.json);
        case Command::Response:
            return Print(Response(*index, inv.assignments, inv.points, inv.json), inv.json);
        case Command::Parts:
            return Print(Parts(*index, inv), inv.json);
        case Command::List:
        case Command::None:
            break;
    }
    return kExitUsage;
}
