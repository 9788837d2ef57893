#include "reportsave.h"

#include <QCoreApplication>

#include "commonproc.h"
#include "moduletable.h"
#include "savedialog.h"
#include "version.h"
#include "worksheetgrid.h"

using namespace commonproc;

QString AskReportFile(QWidget* parent) {
    return AskSaveFile(
        parent, QCoreApplication::translate("frmmain", "Save result to file", "message10"),
        QCoreApplication::translate("frmmain", "text files (*.txt)|*.txt| all files (*.*)|*.*|",
                                    "message11"),
        QStringLiteral("result.txt"));
}

ReportContent WorksheetReport(int module, const QString& inputsLabel, const WorksheetGrid& inputs,
                              const QString& outputsLabel, const WorksheetGrid& outputs) {
    ReportContent content;
    content.heading = QCoreApplication::translate("frmmain", "Sizing report", "message09");
    content.moduleName = ModuleNames[module];
    content.inputsLabel = inputsLabel;
    for (int row = 0; row < inputs.rowCount(); ++row)
        content.inputs << ReportRow{InputDescriptors[module][row], inputs.valueText(row)};
    content.outputsLabel = outputsLabel;
    for (int row = 0; row < outputs.rowCount(); ++row)
        content.outputs << ReportRow{OutputDescriptors[module][row], outputs.valueText(row)};
    content.footer = QString::fromLatin1(kTitleLine) + QLatin1Char(' ') +
                     QCoreApplication::translate("frmmain", "A Penniware program - %1", "message17")
                         .arg(HomepageUrl(ServerHost));
    return content;
}
