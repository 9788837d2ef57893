#include "batch.h"

#include <array>

#include "cliargs.h"
#include "csv.h"
#include "moduletable.h"
#include "textlimit.h"
#include "valuetext.h"
#include "worksheetrules.h"

namespace cli {

void AppendValueText(std::string& out, double value) {
    const std::size_t before = out.size();
    valuetext::appendShown(out, value);
    if (out.size() == before) out.push_back('0');
}

std::string ValueText(double value) {
    std::string text;
    AppendValueText(text, value);
    return text;
}

QString CalculationFailure(const QString& moduleName) {
    return QStringLiteral(
               "calculation failed: %1 cannot be sized from these inputs (a division by zero, "
               "an invalid operation, an overflow, or inputs the circuit refuses)")
        .arg(moduleName);
}

bool LayoutFromHeader(int module, const std::vector<std::string>& header, CsvLayout& layout,
                      QString& error) {
    layout = CsvLayout{};
    layout.module = module;
    layout.calculator = commonproc::ModuleAt(ModuleIndex(module));
    const CircuitModule& calculator = *layout.calculator;
    QStringList symbols;
    for (int s = 0; s < kSlots; ++s) symbols << calculator.Input(Slot(s)).symbolText();
    std::array<bool, kSlots> seen{};
    std::string line;
    for (const std::string& raw : header) {
        const QString name = QString::fromUtf8(raw).trimmed();
        const qsizetype slot = name.isEmpty() ? -1 : symbols.indexOf(name);
        if (slot < 0) {
            QStringList known;
            for (const QString& s : symbols)
                if (!s.isEmpty()) known << s;
            error = QStringLiteral("header: unknown symbol \"%1\" (inputs: %2)")
                        .arg(name, known.join(QStringLiteral(", ")));
            return false;
        }
        if (seen[slot]) {
            error = QStringLiteral("header: %1 named twice").arg(name);
            return false;
        }
        seen[slot] = true;
        layout.slotOf.push_back(int(slot));
        if (!line.empty()) line.push_back(',');
        AppendCsvField(line, name.toStdString());
    }
    for (int s = 0; s < calculator.OutputCount(); ++s) {
        layout.outputSlots.push_back(s);
        line.push_back(',');
        AppendCsvField(line, calculator.Output(Slot(s)).symbol);
    }
    line += ",error\n";
    layout.header = std::move(line);
    return true;
}

void AppendBadRow(const CsvLayout& layout, std::string_view reason, std::string& out) {
    out.append(layout.slotOf.size() - 1 + layout.outputSlots.size() + 1, ',');
    AppendCsvField(out, reason);
    out.push_back('\n');
}

namespace {

// The rest of a row whose inputs were all read: calculate and append the outputs and the empty
// error column, or empty outputs and the failure.
RowStatus AppendCalculated(const CsvLayout& layout, const CircuitModule::Values& values,
                           std::string& out, std::string& error) {
    // The module's pure step: the figures of this row only, no stored state.
    const CircuitModule::Outcome outcome = layout.calculator->Evaluate(values);
    if (!outcome.ok) {
        error = "calculation failed";
        out.append(layout.outputSlots.size() + 1, ',');
        out += error;
        out.push_back('\n');
        return RowStatus::Failed;
    }
    for (int slot : layout.outputSlots) {
        out.push_back(',');
        AppendValueText(out, outcome.outputs[slot]);
    }
    out += ",\n";
    return RowStatus::Ok;
}

}  // namespace

RowStatus ProcessRow(const CsvLayout& layout, const std::vector<std::string>& fields, bool splitOk,
                     std::string& out, std::string& error) {
    error.clear();
    if (!splitOk) {
        error = "unreadable CSV: a quote left open or text after a closing quote";
        AppendBadRow(layout, error, out);
        return RowStatus::BadInput;
    }
    const std::size_t columns = layout.slotOf.size();
    for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) out.push_back(',');
        if (c < fields.size()) AppendCsvField(out, fields[c]);
    }
    auto refuse = [&]() {
        out.append(layout.outputSlots.size() + 1, ',');
        AppendCsvField(out, error);
        out.push_back('\n');
        return RowStatus::BadInput;
    };
    if (fields.size() != columns) {
        error =
            std::to_string(fields.size()) + " fields, the header has " + std::to_string(columns);
        return refuse();
    }
    const CircuitModule& calculator = *layout.calculator;
    CircuitModule::Values values{};
    for (std::size_t c = 0; c < columns; ++c) {
        const std::optional<double> v = valuetext::read(fields[c]);
        if (!v) {
            const std::string symbol = calculator.Input(Slot(layout.slotOf[c])).symbol;
            error = "bad value for " + symbol + ": \"" + fields[c] + "\"";
            if (fields[c].size() > std::size_t(kMaxTextLength)) error += kOverLongNote;
            return refuse();
        }
        values[layout.slotOf[c]] = *v;
    }
    return AppendCalculated(layout, values, out, error);
}

RowStatus ProcessLine(const CsvLayout& layout, std::string_view line,
                      std::vector<std::string>& fields, std::string& out, std::string& error) {
    // A plain line of good values is read in place: its fields are its text between commas,
    // and written back they are the line itself.
    const std::size_t columns = layout.slotOf.size();
    CircuitModule::Values values{};
    std::size_t column = 0, start = 0;
    bool plain = true;
    while (true) {
        std::size_t end = start;
        for (; end < line.size() && line[end] != ','; ++end)
            plain = plain && line[end] != '"' && line[end] != '\r' && line[end] != '\n';
        if (!plain || column == columns) break;  // not plain, or a field too many
        const std::optional<double> v = valuetext::read(line.substr(start, end - start));
        if (!v) break;
        values[layout.slotOf[column++]] = *v;
        if (end == line.size()) {
            if (column < columns) break;  // a field too few
            error.clear();
            out.append(line);
            return AppendCalculated(layout, values, out, error);
        }
        start = end + 1;
    }
    // Quotes, a fault or a field too many or too few: the general way, which names the fault.
    const bool splitOk = SplitCsvLine(line, fields);
    return ProcessRow(layout, fields, splitOk, out, error);
}

}  // namespace cli
