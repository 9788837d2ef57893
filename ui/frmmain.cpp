#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "commonproc.h"
#include "frmabout.h"
#include "frmpref.h"
#include "version.h"

using namespace commonproc;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("Reactonomix [Penniware series]", "TForm1.Caption"));
    CreateMenus();
    CreateStatusBar();
}

TForm1::~TForm1() = default;

void TForm1::SetDialogs(TForm2* about, TForm4* preferences) {
    about_ = about;
    preferences_ = preferences;
}

void TForm1::CreateMenus() {
    auto entry = [this](QMenu* menu, const QString& text, void (TForm1::*handler)()) {
        QAction* action = menu->addAction(text);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    MenuFile = menuBar()->addMenu(tr("&File", "MenuItem1"));
    MenuItem14 = entry(MenuFile, tr("&Save to file..", "MenuItem14"), &TForm1::MenuItem14Click);
    MenuItem14->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuFile->addSeparator();
    MenuItem9 = entry(MenuFile, tr("&Quit", "MenuItem9"), &TForm1::MenuItem9Click);

    MenuOperation = menuBar()->addMenu(tr("&Operation", "MenuItem16"));
    MenuItem17 =
        entry(MenuOperation, tr("Reset &initial values", "MenuItem17"), &TForm1::MenuItem17Click);
    MenuItem17->setShortcut(QKeySequence(Qt::Key_F2));
    MenuItem18 = entry(MenuOperation, tr("&Calculate!", "MenuItem18"), &TForm1::MenuItem18Click);
    MenuItem18->setShortcut(QKeySequence(Qt::Key_F3));

    MenuConfiguration = menuBar()->addMenu(tr("&Configuration", "MenuItem11"));
    MenuItem12 =
        entry(MenuConfiguration, tr("Se&ttings..", "MenuItem12"), &TForm1::MenuItem12Click);
    MenuItem19 =
        entry(MenuConfiguration, tr("Save settin&gs", "MenuItem19"), &TForm1::MenuItem19Click);

    MenuHelp = menuBar()->addMenu(tr("&Help", "MenuItem1"));
    MenuItem2 = entry(MenuHelp, tr("&Index", "MenuItem2"), &TForm1::MenuItem2Click);
    MenuItem2->setShortcut(QKeySequence(Qt::Key_F1));
    MenuHelp->addSeparator();
    MenuItem15 =
        entry(MenuHelp, tr("Search &new version", "MenuItem15"), &TForm1::MenuItem15Click);
    MenuItem7 = entry(MenuHelp, tr("On-line &bugreport", "MenuItem7"), &TForm1::MenuItem7Click);
    MenuHelp->addSeparator();
    MenuItem6 = entry(MenuHelp, tr("&About..", "MenuItem6"), &TForm1::MenuItem6Click);
}

void TForm1::CreateStatusBar() {
    StatusMode = new QLabel(this);
    StatusMode->setFixedWidth(80);
    StatusNotice = new QLabel(this);
    statusBar()->addWidget(StatusMode);
    statusBar()->addWidget(StatusNotice, 1);
    statusBar()->setFixedHeight(20);
}

void TForm1::ApplyOfflineState() {
    const bool offline = UserSettings.OfflineMode;
    StatusMode->setText(QLatin1Char(' ') +
                        (offline ? QCoreApplication::translate("frmmain", "Off-line", "message03")
                                 : QCoreApplication::translate("frmmain", "On-line", "message04")));
    MenuItem15->setEnabled(!offline);
    MenuItem7->setEnabled(!offline);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    PrepareFolders();
    DetectLanguage();
    FindProgramFolder();
    LoadSettings();
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kTitleLine));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && (args[1] == "-o" || args[1] == "--offline"))
        UserSettings.OfflineMode = true;
    ApplyOfflineState();
    StartVersionCheck();
    // TODO(worksheet): hint boxes, prepare the worksheet.
}

void TForm1::closeEvent(QCloseEvent* event) {
    // TODO(worksheet): offer to save modified work.
    event->accept();
}

void TForm1::MenuItem14Click() {}
void TForm1::MenuItem9Click() { close(); }
void TForm1::MenuItem17Click() {}
void TForm1::MenuItem18Click() {}

void TForm1::MenuItem12Click() {
    if (!preferences_) return;
    preferences_->show();
    preferences_->raise();
    preferences_->activateWindow();
}

void TForm1::MenuItem19Click() { SaveSettings(); }

void TForm1::MenuItem6Click() {
    if (about_) about_->exec();
}
