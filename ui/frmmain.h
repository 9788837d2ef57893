#pragma once

#include <QImage>
#include <QMainWindow>

#include "circuitmodule.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;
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

    // Shows the off-line state in the mode field (a blank, then the text naming the mode) and
    // enables the on-line Help entries; used at start-up with the window's own texts and
    // whenever the Preferences dialog takes new settings, with the dialog's.
    void ApplyOfflineState(const QString& offlineText, const QString& onlineText);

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

    // The worksheet.
    QComboBox* ComboBox1 = nullptr;       // module list, sorted
    QSplitter* PairSplitter1 = nullptr;   // inputs above, outputs below
    QLabel* Label3 = nullptr;             // "Initial values"
    QCheckBox* CheckBox2 = nullptr;       // inputs hint
    QTableWidget* StringGrid1 = nullptr;  // inputs
    QLabel* Label2 = nullptr;             // "Calculated values"
    QCheckBox* CheckBox1 = nullptr;       // outputs hint
    QTableWidget* StringGrid2 = nullptr;  // outputs
    QFrame* Panel3 = nullptr;             // drawing panel
    QLabel* Image1 = nullptr;             // the drawing
    QPushButton* Button3 = nullptr;       // Reset data (F2)
    QPushButton* Button1 = nullptr;       // Calculate! (F3)

    ModuleIndex CurrentModule = 0;
    bool WorkModified = false;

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

    void ComboBox1Change();         // a module was chosen
    void StringGrid1EditingDone();  // an input cell was edited
    void CheckBox2Change();         // inputs hint shown or hidden
    void CheckBox1Change();         // outputs hint shown or hidden

    void MarkModified();
    void ClearModified();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void CreateStatusBar();
    void CreateWorksheet();
    void ArrangeControls();
    void FormShow();  // start-up, once, when first shown
    // Starts the quiet start-up version check; its answer lands in the notice field later.
    void StartVersionCheck();

    void PrepareWorksheet();
    void LoadDrawing();
    void ShowDrawing();
    void FillGrid(QTableWidget* grid, const QString* descriptors);
    void SizeGridColumns(QTableWidget* grid, bool hints);
    void SetHintColumns(QTableWidget* grid, bool hints);
    void FinishCellEdit();
    void OfferSave();

    void ShowInformation(const QString& text);
    bool AskYesNo(const QString& text);
    void ShowError(const QString& text);

    TForm2* about_ = nullptr;
    TForm4* preferences_ = nullptr;
    bool shown_ = false;
    bool versionCheckDue_ = false;  // on-line: the start-up check waits for the first paint
    int chosenEntry_ = -1;          // the list entry the grids were last built for
    // The drawing at its own size, as the file holds it (8-bit grey: a quarter of a screen
    // pixmap's memory, held as long as the window is open); Image1 shows it scaled.
    QImage picture_;
};
