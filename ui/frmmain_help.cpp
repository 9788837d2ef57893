// The Help menu's commands that reach outside the program: help page, bug report, version.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>

#include "commonproc.h"
#include "frmmain.h"

using namespace commonproc;

namespace {
QString NewVersionText() {
    return QCoreApplication::translate(
        "frmmain", "New version is available. Please visit Penniware's homepage!", "message05");
}
}  // namespace

void TForm1::MenuItem2Click() {
    RunBrowser(HelpFileTarget(UserSettings.LanguageCode, QDir::currentPath() + QLatin1Char('/'),
                              ProgramFolder));
}

void TForm1::MenuItem7Click() {
    RunBrowser(BugReportUrl(UserSettings.LanguageCode, ServerHost));
}

void TForm1::MenuItem15Click() {
    if (UserSettings.OfflineMode) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const VersionAnswer answer = CheckVersionNow();
    QApplication::restoreOverrideCursor();
    QString text;
    if (!answer.made)  // without its network plugin there is nothing to say about versions
        text = tr("The version check could not be made: its network library could not be loaded.");
    else if (answer.newer)
        text = NewVersionText();
    else
        text = QCoreApplication::translate("frmmain", "There is not newer version.", "message16");
    QMessageBox::information(this, QGuiApplication::applicationDisplayName(), text);
}

// Runs in the background so the window opens at once; a newer version only shows up in the
// notice field. While " No picture!" stands there, the notice waits in SavedNotice and comes
// back when a drawing loads.
void TForm1::StartVersionCheck() {
    if (UserSettings.OfflineMode) return;
    RequestVersionCheck(this, [this](const VersionAnswer& answer) {
        if (!answer.newer) return;
        SetNotice(withNotice(Notice(), QLatin1Char(' ') + NewVersionText()));
    });
}
