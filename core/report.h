#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The sizing report: one worksheet as plain text, built without any widget.

// One grid row: its "symbol|unit|description" descriptor and the value text the grid shows.
struct ReportRow {
    QString descriptor;
    QString value;
};

struct ReportContent {
    QString heading;  // "Sizing report"
    QString moduleName;
    QString inputsLabel;  // "Initial values"
    QList<ReportRow> inputs;
    QString outputsLabel;  // "Calculated values"
    QList<ReportRow> outputs;
    QString footer;  // title line, a blank and the credit text
};

// " symbol:" padded so that the value starts at the 18th character, the value, a blank, the unit.
QString reportParameterLine(const ReportRow& row);

QStringList reportLines(const ReportContent& content);

// The file's bytes: UTF-8 without a byte-order mark, every line (the last too) ended by CR LF.
QByteArray reportBytes(const QStringList& lines);
