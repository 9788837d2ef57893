#include "frmpref.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "commonproc.h"
#include "textlimit.h"
#include "worksheetrules.h"

using namespace commonproc;

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Preferences", "TForm4.Caption"));
    setFixedSize(328, 188);

    Label1 = new QLabel(tr("Browser application:", "Label1"), this);
    Label1->setGeometry(8, 8, 264, 18);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(8, 26, 264, 24);
    Button4 = new QPushButton(tr("...", "Button4"), this);
    Button4->setGeometry(280, 26, 40, 24);

    Label2 = new QLabel(tr("Mailer application:", "Label2"), this);
    Label2->setGeometry(8, 56, 264, 18);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(8, 74, 264, 24);
    Button5 = new QPushButton(tr("...", "Button5"), this);
    Button5->setGeometry(280, 74, 40, 24);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Panel1->setGeometry(8, 108, 312, 32);
    CheckBox1 = new QCheckBox(tr("Offline mode", "CheckBox1"), Panel1);
    CheckBox1->setGeometry(8, 6, 296, 20);

    Button3 = new QPushButton(tr("&Default", "Button3"), this);
    Button3->setGeometry(8, 152, 96, 28);
    Button2 = new QPushButton(tr("&Cancel", "Button2"), this);
    Button2->setGeometry(116, 152, 96, 28);
    Button1 = new QPushButton(tr("&Set", "Button1"), this);
    Button1->setGeometry(224, 152, 96, 28);
    // Enter in an edit box should not press a button by surprise.
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5}) b->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm4::Button5Click);
    // Escape closes through reject(), the same as "&Cancel".
}

void TForm4::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm4::FormShow() {
    Edit1->setText(UserSettings.BrowserCommand);
    Edit2->setText(UserSettings.MailerCommand);
    CheckBox1->setChecked(UserSettings.OfflineMode);
    Edit1->setFocus();
}

void TForm4::Button1Click() {
    UserSettings.BrowserCommand = Edit1->text().left(kMaxTextLength);
    UserSettings.MailerCommand = Edit2->text().left(kMaxTextLength);
    UserSettings.OfflineMode = CheckBox1->isChecked();
    emit SettingsApplied(QCoreApplication::translate("frmpref", "Off-line", "message05"),
                         QCoreApplication::translate("frmpref", "On-line", "message06"));
    close();
}

void TForm4::Button2Click() {
    reject();
}

void TForm4::Button3Click() {
    Edit1->setText(DefaultBrowserCommand());
    Edit2->setText(DefaultMailerCommand());
    CheckBox1->setChecked(false);
}

void TForm4::Button4Click() {
    ChooseProgram(
        Edit1, QCoreApplication::translate("frmpref", "Select browser application", "message01"));
}

void TForm4::Button5Click() {
    ChooseProgram(Edit2,
                  QCoreApplication::translate("frmpref", "Select mailer application", "message02"));
}

void TForm4::ChooseProgram(QLineEdit* edit, const QString& title) {
    // Built on first use: a file dialog costs more to make than the rest of the program's
    // start-up, and most runs never open it.
    if (!OpenDialog1) {
        OpenDialog1 = new QFileDialog(this);
        OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog1->setFileMode(QFileDialog::ExistingFile);
        OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    }
    OpenDialog1->setWindowTitle(title);
    OpenDialog1->setDirectory(QStringLiteral("/"));
    OpenDialog1->setNameFilters(
        dialogFilters(QCoreApplication::translate("frmpref", "all files|*.*", "message04")));
    if (OpenDialog1->exec() != QDialog::Accepted) return;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (!chosen.isEmpty()) edit->setText(chosen.first());
}
