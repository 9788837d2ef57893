#include "reportsave.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "commonproc.h"
#include "moduletable.h"
#include "safefile.h"
#include "version.h"
#include "worksheetgrid.h"
#include "worksheetrules.h"

using namespace commonproc;

QString AskSaveFile(QWidget* parent, const QString& title, const QString& filterPairs,
                    const QString& name) {
    QFileDialog dialog(parent, title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = dialogFilters(filterPairs);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    dialog.setDirectory(UserFolder);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QString fileName = dialog.selectedFiles().value(0);
    if (fileName.isEmpty()) return {};
    if (QFileInfo::exists(fileName) &&
        QMessageBox::question(
            parent, QString(),
            QCoreApplication::translate("frmmain", "File exists, overwrite?", "message07"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return {};
    return fileName;
}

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

bool WriteFileWhole(const QString& fileName, const QByteArray& bytes) {
    // Written whole or not at all: a failed write leaves an existing file as it was.
    return safefile::WriteWhole(fileName, bytes).ok;
}
