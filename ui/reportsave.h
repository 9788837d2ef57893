#pragma once

#include <QByteArray>
#include <QString>

#include "report.h"

class QWidget;
class WorksheetGrid;

// Saving the sizing report and the exports: choosing the file, gathering the worksheet, writing
// the bytes.

// Asks for a file to write in a save dialog titled `title` with the filters of `filterPairs`
// ("label|pattern|…"), starting in the user's folder with `name`; an existing file is
// overwritten only when the user says so. Empty when the user gave up.
QString AskSaveFile(QWidget* parent, const QString& title, const QString& filterPairs,
                    const QString& name);

// Asks for the report's file in a save dialog that starts in the user's folder with
// "result.txt"; an existing file is overwritten only when the user says so. Empty when the
// user gave up.
QString AskReportFile(QWidget* parent);

// The report of one module's worksheet as the grids show it.
ReportContent WorksheetReport(int module, const QString& inputsLabel, const WorksheetGrid& inputs,
                              const QString& outputsLabel, const WorksheetGrid& outputs);

// Writes the file whole or not at all: a failed write leaves an existing file as it was.
bool WriteFileWhole(const QString& fileName, const QByteArray& bytes);
