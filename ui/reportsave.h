#pragma once

#include <QString>

#include "report.h"

class QWidget;
class WorksheetGrid;

// Saving the sizing report: its save dialog's settings and the worksheet as the grids show it.

// Asks for the report's file in a save dialog that starts in the user's folder with
// "result.txt"; an existing file is overwritten only when the user says so. Empty when the
// user gave up.
QString AskReportFile(QWidget* parent);

// The report of one module's worksheet as the grids show it.
ReportContent WorksheetReport(int module, const QString& inputsLabel, const WorksheetGrid& inputs,
                              const QString& outputsLabel, const WorksheetGrid& outputs);
