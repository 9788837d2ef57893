#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <vector>

#include "calculation.h"
#include "circuitmodule.h"
#include "drawingpanel.h"
#include "statusnotice.h"
#include "worksheetgrid.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class DesignLine;
class DesignModel;
class DriverPanel;
class PartsView;
class ResponseView;
class TForm2;
class TForm4;

// The main window: wires the worksheet's widgets (worksheetbuilder, worksheetgrid, drawingpanel)
// to the module table, the model of the last calculation (which the Response and Parts tabs and
// the exports follow), the worksheet rules, the report and the Help menu's outside programs.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // `arguments` is the program's command line, its name first (QCoreApplication::arguments()
    // from the program entry); tests hand in their own.
    explicit TForm1(QStringList arguments = {}, QWidget* parent = nullptr);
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
    // "Export netlist...", "Export response...", "Export parts list...": one per row of the
    // export table (frmmain_exports.cpp), in its order.
    std::vector<QAction*> ExportEntries;

    // Status bar fields.
    QLabel* StatusMode = nullptr;    // " On-line" / " Off-line"
    QLabel* StatusNotice = nullptr;  // version notice, " No picture!"

    // The notice that " No picture!" replaced; it comes back when a drawing loads again.
    QString SavedNotice;

    // The worksheet.
    QComboBox* ComboBox1 = nullptr;        // module list, sorted
    QSplitter* PairSplitter1 = nullptr;    // inputs above, outputs below
    QLabel* Label3 = nullptr;              // "Initial values"
    QCheckBox* CheckBox2 = nullptr;        // inputs hint
    WorksheetGrid* StringGrid1 = nullptr;  // inputs
    QLabel* Label2 = nullptr;              // "Calculated values"
    QCheckBox* CheckBox1 = nullptr;        // outputs hint
    WorksheetGrid* StringGrid2 = nullptr;  // outputs
    DrawingPanel* Panel3 = nullptr;        // drawing panel
    QLabel* Image1 = nullptr;              // the drawing
    QWidget* DrawingColumn = nullptr;      // the drawing tabs above the check's line
    QTabWidget* DrawingTabs = nullptr;     // "Circuit" (Panel3) and "Response"
    DesignLine* CheckLine = nullptr;       // the design check's verdict after F3
    ResponseView* Response = nullptr;      // the response of the model's design
    PartsView* Parts = nullptr;            // standard values, stress and winding of its parts
    DriverPanel* Drivers = nullptr;        // the crossover's drivers, under the response
    QPushButton* Button3 = nullptr;        // Reset data (F2)
    QPushButton* Button1 = nullptr;        // Calculate! (F3)

    ModuleIndex CurrentModule = 0;
    bool WorkModified = false;
    // The last calculation on show and whether the inputs were edited since.
    DesignModel* Model = nullptr;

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
    void FormShow();  // start-up, once, when first shown
    // Starts the quiet start-up version check; its answer lands in the notice field later.
    void StartVersionCheck();

    void PrepareWorksheet();
    void LoadDrawing();
    NoticeState Notice() const;
    void SetNotice(const NoticeState& state);
    void FinishCellEdit();
    void OfferSave();
    // Reads, checks and writes back every input cell and sends each value to the module; false
    // (after saying which value is bad) when a cell holds no number.
    bool SendInputs();
    void ShowOutputs(const Calculation& calculation);

    // The drawing panel's tabs and Ctrl+C in the grids (frmmain_response).
    void CreateResponseTab(QWidget* central);
    // The calculation with the drivers chosen for its module, as the model is to hold it.
    Calculation WithDrivers(Calculation calculation) const;
    void CreatePartsTab();  // ui/frmmain_parts.cpp: the "Parts" tab

    // One export of the model's design: its menu entry, its save dialog and what it writes
    // (empty when these values give nothing to write).
    struct ExportRow {
        QString entry;
        QString title;
        QString filters;
        QString fileName;
        std::function<QByteArray(const circuit::Design&)> content;
    };
    std::vector<ExportRow> ExportTable();  // ui/frmmain_exports.cpp
    QByteArray partsListBytes(const circuit::Design& d);
    void CreateExportEntries();
    void Export(const ExportRow& row);
    void ExportPlot();  // the Response tab's plot as PNG, SVG or PDF
    // The save dialog with the overwrite question, shared by the report and the exports: the
    // chosen file name, or empty when the user gave up.
    QString ChooseSaveFile(const QString& title, const QString& filters, const QString& name);
    // Writes the file whole or not at all; on failure tells the user and returns false.
    bool WriteWholeOrTellUser(const QString& fileName, const QByteArray& bytes);

    void ShowInformation(const QString& text);
    bool AskYesNo(const QString& text);
    void ShowError(const QString& text);

    TForm2* about_ = nullptr;
    TForm4* preferences_ = nullptr;
    QStringList arguments_;
    bool shown_ = false;
    bool versionCheckDue_ = false;  // on-line: the start-up check waits for the first paint
    int chosenEntry_ = -1;          // the list entry the grids were last built for
};
