#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: title line, maker's notice, homepage and e-mail links.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;   // title line
    QLabel* Label2 = nullptr;   // series name
    QLabel* Label11 = nullptr;  // maker's notice
    QLabel* Label3 = nullptr;   // "Homepage:"
    QLabel* Label4 = nullptr;   // homepage link
    QLabel* Label6 = nullptr;   // "E-mail:"
    QLabel* Label5 = nullptr;   // e-mail link
    QFrame* Bevel2 = nullptr;
    QPushButton* Button1 = nullptr;  // Close

public slots:
    void Label4Click();
    void Label5Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
