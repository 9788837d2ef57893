#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class TForm2;
class TForm4;

// The main window: worksheet, sizing report and the frame around them.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The About box and the Preferences dialog, created once by the program entry.
    void SetDialogs(TForm2* about, TForm4* preferences);

    // Shows the off-line state in the mode field and enables the on-line Help entries; used at
    // start-up and whenever the Preferences dialog takes new settings.
    void ApplyOfflineState();

    // Menu entries, named as the handlers that serve them.
    QMenu* MenuFile = nullptr;
    QMenu* MenuOperation = nullptr;
    QMenu* MenuConfiguration = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* MenuItem14 = nullptr;  // &Save to file..
    QAction* MenuItem9 = nullptr;   // &Quit
    QAction* MenuItem17 = nullptr;  // Reset &initial values
    QAction* MenuItem18 = nullptr;  // &Calculate!
    QAction* MenuItem12 = nullptr;  // Se&ttings..
    QAction* MenuItem19 = nullptr;  // Save settin&gs
    QAction* MenuItem2 = nullptr;   // &Index
    QAction* MenuItem15 = nullptr;  // Search &new version
    QAction* MenuItem7 = nullptr;   // On-line &bugreport
    QAction* MenuItem6 = nullptr;   // &About..

    // Status bar fields.
    QLabel* StatusMode = nullptr;    // " On-line" / " Off-line"
    QLabel* StatusNotice = nullptr;  // version notice, " No picture!"

    // The notice that " No picture!" replaced; it comes back when a drawing loads again.
    QString SavedNotice;

public slots:
    void MenuItem14Click();  // save the sizing report
    void MenuItem9Click();   // quit
    void MenuItem17Click();  // reset
    void MenuItem18Click();  // calculate
    void MenuItem12Click();  // show Preferences
    void MenuItem19Click();  // save settings
    void MenuItem2Click();   // help index
    void MenuItem15Click();  // search new version
    void MenuItem7Click();   // bug report
    void MenuItem6Click();   // About box

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateStatusBar();
    void FormShow();  // start-up, once, when first shown
    // Starts the quiet start-up version check; its answer lands in the notice field later.
    void StartVersionCheck();

    TForm2* about_ = nullptr;
    TForm4* preferences_ = nullptr;
    bool shown_ = false;
};
