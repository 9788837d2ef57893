#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "circuitmodule.h"

// One module's batch: the header that names the input columns, and each row parsed,
// calculated and written back with the outputs appended. The program and its benchmark run
// the very same steps.
namespace cli {

// A value as the worksheet shows it, with "." as the decimal point; "0" where the worksheet
// would leave the cell empty, so every output column holds a number.
std::string ValueText(double value);
void AppendValueText(std::string& out, double value);

// What a failed calculation reports: the module gives no more than its false result.
QString CalculationFailure(const QString& moduleName);

struct CsvLayout {
    int module = -1;                            // ModuleIndex
    const CircuitModule* calculator = nullptr;  // the module table's entry for it, looked up once
    std::vector<int> slotOf;                    // input slot of each header column
    std::vector<int> outputSlots;
    std::string header;  // the output's header line, with its line end
};

// Matches the header's names (blanks around them ignored) with the module's input symbols.
// An unknown or repeated name is an error (the message names it); a missing input counts as 0.
bool LayoutFromHeader(int module, const std::vector<std::string>& header, CsvLayout& layout,
                      QString& error);

enum class RowStatus { Ok, BadInput, Failed };

// Appends a row that could not be read: empty fields and outputs, then `reason`.
void AppendBadRow(const CsvLayout& layout, std::string_view reason, std::string& out);

// Appends the row to `out`: its fields, one per header column, then the outputs and the error
// column (empty on success), then a line end. `error` gets the reason of a bad row.
RowStatus ProcessRow(const CsvLayout& layout, const std::vector<std::string>& fields, bool splitOk,
                     std::string& out, std::string& error);

// ProcessRow for one line as read (its line end removed), with `fields` as scratch space: the
// same output and errors, without copying the fields of a plain line of good values.
RowStatus ProcessLine(const CsvLayout& layout, std::string_view line,
                      std::vector<std::string>& fields, std::string& out, std::string& error);

}  // namespace cli
