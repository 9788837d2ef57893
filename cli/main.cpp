// reactonomix-calc: the calculators without a window. Qt Core only.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cstdio>
#include <iostream>
#include <string>

#include "batch.h"
#include "cliargs.h"
#include "csv.h"
#include "helptext.h"
#include "moduletable.h"
#include "translations.h"
#include "version.h"
#include "worksheetrules.h"

using namespace cli;

namespace {

constexpr std::size_t kMaxCsvLine = 65536;
constexpr std::size_t kFlushAt = 1 << 16;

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

Outcome Calc(int index, const QStringList& assignments, bool json) {
    const ParsedInputs inputs = ParseAssignments(assignments, InputSymbols(index));
    switch (inputs.error) {
        case InputError::None:
            break;
        case InputError::Syntax:
            return Failure(kExitUsage, "usage", "calc: " + inputs.message);
        case InputError::UnknownSymbol:
            return Failure(kExitUsage, "unknown symbol",
                           QStringLiteral("calc: module %1: ").arg(index + 1) + inputs.message);
        case InputError::Repeated:
            return Failure(kExitUsage, "usage", "calc: " + inputs.message);
        case InputError::BadValue:
            return Failure(kExitUsage, "bad value", "calc: " + inputs.message);
    }

    const auto module = static_cast<ModuleIndex>(index);
    for (int s = 0; s < kSlots; ++s) commonproc::SetModuleInput(module, s, inputs.values[s]);
    QJsonArray in;
    for (int s = 0; s < kSlots; ++s) {
        const QString& d = commonproc::InputDescriptors[index][s];
        if (DescriptorField(d, 1).isEmpty()) continue;
        QJsonObject item = DescriptorJson(d);
        item["value"] = inputs.values[s];
        in.append(item);
    }
    if (!commonproc::CalculateModule(module)) {
        Outcome o = Failure(kExitFailed, "calculation failed",
                            CalculationFailure(commonproc::ModuleNames[index]));
        if (json) o.json = {{"module", ModuleJson(index)}, {"inputs", in}};
        return o;
    }

    Outcome o;
    QJsonArray out;
    for (int s = 0; s < kSlots; ++s) {
        const QString& d = commonproc::OutputDescriptors[index][s];
        if (DescriptorField(d, 1).isEmpty()) continue;
        const double value = commonproc::GetModuleOutput(module, s);
        const QByteArray text = QByteArray::fromStdString(ValueText(value));
        o.out += DescriptorField(d, 4).toUtf8() + ' ' + text + '\n';
        QJsonObject item = DescriptorJson(d);
        item["value"] = value;
        item["text"] = QString::fromLatin1(text);
        out.append(item);
    }
    if (json) o.json = {{"module", ModuleJson(index)}, {"inputs", in}, {"outputs", out}};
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
        case Command::List:
        case Command::None:
            break;
    }
    return kExitUsage;
}
