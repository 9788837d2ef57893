#include "savedialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "commonproc.h"
#include "worksheetrules.h"

QString AskSaveFile(QWidget* parent, const QString& title, const QString& filterPairs,
                    const QString& name) {
    QFileDialog dialog(parent, title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = dialogFilters(filterPairs);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    dialog.setDirectory(commonproc::UserFolder);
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
