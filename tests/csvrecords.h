// A CSV text read back as a spreadsheet would: one record per line, each field by its column's
// name, through the command line's own CSV reader (quoted fields with commas included).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <limits>
#include <string>
#include <vector>

#include "csv.h"

using CsvRecord = QMap<QString, QString>;

// The records under the header line; empty when a line cannot be read or has another number
// of fields than the header.
inline QList<CsvRecord> csvRecords(const QString& text) {
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return {};
    auto fields = [](const QString& line, QStringList& out) {
        std::vector<std::string> f;
        const QByteArray bytes = line.toUtf8();
        if (!cli::SplitCsvLine(std::string_view(bytes.constData(), bytes.size()), f)) return false;
        out.clear();
        for (const std::string& s : f) out << QString::fromStdString(s);
        return true;
    };
    QStringList header;
    if (!fields(lines.first(), header)) return {};
    QList<CsvRecord> records;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        QStringList f;
        if (!fields(lines[k], f) || f.size() != header.size()) return {};
        CsvRecord r;
        for (qsizetype c = 0; c < f.size(); ++c) r.insert(header[c], f[c]);
        records << r;
    }
    return records;
}

// A field as a number; NaN when it is not one (an empty field included).
inline double csvNumber(const CsvRecord& record, const QString& column) {
    bool ok = false;
    const double v = record.value(column).toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}
