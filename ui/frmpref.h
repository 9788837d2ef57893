#pragma once

#include <QDialog>

class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The Preferences dialog: browser and mail-program command lines, off-line mode. Shown without
// blocking the main window; every showing starts again from the settings in memory.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;      // browser command line
    QPushButton* Button4 = nullptr;  // "..." beside Edit1
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;      // mailer command line
    QPushButton* Button5 = nullptr;  // "..." beside Edit2
    QFrame* Panel1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;      // Offline mode
    QPushButton* Button3 = nullptr;      // &Default
    QPushButton* Button2 = nullptr;      // &Cancel
    QPushButton* Button1 = nullptr;      // &Set
    QFileDialog* OpenDialog1 = nullptr;  // made when "..." is first pressed

public slots:
    void Button1Click();  // take the values over and close
    void Button2Click();  // close without changes
    void Button3Click();  // fill in the defaults
    void Button4Click();  // browse for the browser
    void Button5Click();  // browse for the mail program

signals:
    // "&Set" took new settings over; the main window shows the off-line state again, named
    // by the dialog's texts.
    void SettingsApplied(const QString& offlineText, const QString& onlineText);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Lets the user pick a program file; the whole edit box becomes its path.
    void ChooseProgram(QLineEdit* edit, const QString& title);
};
