#include "report.h"

#include <algorithm>

#include "worksheetrules.h"

namespace {
const QString kSeparator(80, QLatin1Char('-'));
constexpr qsizetype kSymbolWidth = 15;
}  // namespace

QString reportParameterLine(const ReportRow& row) {
    const QString symbol = DescriptorField(row.descriptor, SymbolField);
    // The width counts bytes, so a symbol with a multi-byte letter gets fewer blanks.
    const qsizetype fill = std::max<qsizetype>(0, kSymbolWidth - symbol.toUtf8().size());
    return QLatin1Char(' ') + symbol + QLatin1Char(':') + QString(fill, QLatin1Char(' ')) +
           row.value + QLatin1Char(' ') + DescriptorField(row.descriptor, UnitField);
}

QStringList reportLines(const ReportContent& content) {
    QStringList lines;
    lines << content.heading + QStringLiteral(" - ") + content.moduleName << kSeparator
          << content.inputsLabel + QLatin1Char(':');
    for (const ReportRow& row : content.inputs) lines << reportParameterLine(row);
    lines << QString() << content.outputsLabel + QLatin1Char(':');
    for (const ReportRow& row : content.outputs) lines << reportParameterLine(row);
    lines << kSeparator << content.footer;
    return lines;
}

QByteArray reportBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}
