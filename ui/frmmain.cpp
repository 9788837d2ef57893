#include "frmmain.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>

#include "commonproc.h"
#include "frmabout.h"
#include "frmpref.h"
#include "moduletable.h"
#include "report.h"
#include "version.h"
#include "worksheetrules.h"

using namespace commonproc;

namespace {

// Frame geometry in pixels.
constexpr int kWindowWidth = 682;
constexpr int kWindowHeight = 457;
constexpr int kGap = 4;
constexpr int kListHeight = 21;
constexpr int kColumnWidth = 320;
constexpr int kDividerAt = 170;
constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 25;
constexpr int kPanelToButtons = 6;
constexpr int kHintValueWidth = 100;

enum Column { NameColumn = 0, ValueColumn = 1, DescriptionColumn = 2 };

QString noPictureNotice() {
    return QLatin1Char(' ') + QCoreApplication::translate("frmmain", "No picture!", "message06");
}

QString saveQuestion() {
    return QCoreApplication::translate("frmmain", "Do you want to save your work?", "message01");
}

QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString cellText(const QTableWidget* grid, int row) {
    const QTableWidgetItem* item = grid->item(row, ValueColumn);
    return item ? item->text() : QString();
}

// A grid whose Tab key walks the value cells, row by row, and leaves the grid after the last one
// (Shift+Tab before the first) instead of wrapping round, so the keyboard reaches the controls
// after it. Coming in by the keyboard lands on a value cell, so typing starts editing at once.
class WorksheetGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action != MoveNext && action != MovePrevious)
            return QTableWidget::moveCursor(action, modifiers);
        const QModelIndex from = currentIndex();
        const int row = from.isValid() ? from.row() + (action == MoveNext ? 1 : -1) : 0;
        if (row < 0 || row >= rowCount()) return {};
        return model()->index(row, ValueColumn);
    }

    // Tab out of an editor in the last row (Shift+Tab in the first) leaves the grid too.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const bool leaving =
            (hint == QAbstractItemDelegate::EditNextItem && currentRow() == rowCount() - 1) ||
            (hint == QAbstractItemDelegate::EditPreviousItem && currentRow() == 0);
        QTableWidget::closeEditor(editor, hint);
        if (leaving) focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    }

    void focusInEvent(QFocusEvent* event) override {
        const QModelIndex current = currentIndex();
        if (rowCount() > 0 && (!current.isValid() || current.column() != ValueColumn)) {
            const bool backwards = event->reason() == Qt::BacktabFocusReason;
            const int row = current.isValid() ? current.row() : (backwards ? rowCount() - 1 : 0);
            setCurrentCell(row, ValueColumn);
        }
        QTableWidget::focusInEvent(event);
    }
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("Reactonomix [Penniware series]", "TForm1.Caption"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/reactonomix.png")));
    CreateMenus();
    CreateStatusBar();
    CreateWorksheet();

    resize(kWindowWidth, kWindowHeight);
    setMinimumSize(kWindowWidth, kWindowHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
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
    // A menu's icons are set the first time it opens: the style reads each standard icon from
    // several image files, which cost more than building the rest of the window.
    auto setIcon = [this](QMenu* menu, QAction* action, QStyle::StandardPixmap standard) {
        connect(
            menu, &QMenu::aboutToShow, action,
            [this, action, standard] { action->setIcon(style()->standardIcon(standard)); },
            Qt::SingleShotConnection);
    };

    MenuFile = menuBar()->addMenu(tr("&File", "MenuItem1"));
    MenuItem14 = entry(MenuFile, tr("&Save to file..", "MenuItem14"), &TForm1::MenuItem14Click);
    MenuItem14->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    setIcon(MenuFile, MenuItem14, QStyle::SP_DialogSaveButton);
    MenuFile->addSeparator();
    MenuItem9 = entry(MenuFile, tr("&Quit", "MenuItem9"), &TForm1::MenuItem9Click);
    setIcon(MenuFile, MenuItem9, QStyle::SP_DialogCloseButton);

    MenuOperation = menuBar()->addMenu(tr("&Operation", "MenuItem16"));
    MenuItem17 =
        entry(MenuOperation, tr("Reset &initial values", "MenuItem17"), &TForm1::MenuItem17Click);
    MenuItem17->setShortcut(QKeySequence(Qt::Key_F2));
    setIcon(MenuOperation, MenuItem17, QStyle::SP_BrowserReload);
    MenuItem18 = entry(MenuOperation, tr("&Calculate!", "MenuItem18"), &TForm1::MenuItem18Click);
    MenuItem18->setShortcut(QKeySequence(Qt::Key_F3));

    MenuConfiguration = menuBar()->addMenu(tr("&Configuration", "MenuItem11"));
    MenuItem12 =
        entry(MenuConfiguration, tr("Se&ttings..", "MenuItem12"), &TForm1::MenuItem12Click);
    setIcon(MenuConfiguration, MenuItem12, QStyle::SP_FileDialogDetailedView);
    MenuItem19 =
        entry(MenuConfiguration, tr("Save settin&gs", "MenuItem19"), &TForm1::MenuItem19Click);

    MenuHelp = menuBar()->addMenu(tr("&Help", "MenuItem5"));
    MenuItem2 = entry(MenuHelp, tr("&Index", "MenuItem2"), &TForm1::MenuItem2Click);
    MenuItem2->setShortcut(QKeySequence(Qt::Key_F1));
    setIcon(MenuHelp, MenuItem2, QStyle::SP_DialogHelpButton);
    MenuHelp->addSeparator();
    MenuItem15 = entry(MenuHelp, tr("Search &new version", "MenuItem15"), &TForm1::MenuItem15Click);
    setIcon(MenuHelp, MenuItem15, QStyle::SP_ArrowUp);
    MenuItem7 = entry(MenuHelp, tr("On-line &bugreport", "MenuItem7"), &TForm1::MenuItem7Click);
    setIcon(MenuHelp, MenuItem7, QStyle::SP_MessageBoxWarning);
    MenuHelp->addSeparator();
    MenuItem6 = entry(MenuHelp, tr("&About..", "MenuItem6"), &TForm1::MenuItem6Click);
    setIcon(MenuHelp, MenuItem6, QStyle::SP_MessageBoxInformation);
}

void TForm1::CreateStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    StatusMode = new QLabel(this);
    StatusMode->setFixedWidth(80);
    StatusNotice = new QLabel(this);
    statusBar()->addWidget(StatusMode);
    statusBar()->addWidget(StatusNotice, 1);
    statusBar()->setFixedHeight(20);
}

void TForm1::CreateWorksheet() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    central->installEventFilter(this);

    ComboBox1 = new QComboBox(central);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setAccessibleName(tr("Module", "ComboBox1"));
    // Only a user's choice of another entry counts; the first selection at start-up is made
    // explicitly, and choosing the entry already shown changes nothing.
    connect(ComboBox1, &QComboBox::activated, this, [this](int entry) {
        if (entry != chosenEntry_) ComboBox1Change();
    });

    PairSplitter1 = new QSplitter(Qt::Vertical, central);
    PairSplitter1->setObjectName(QStringLiteral("PairSplitter1"));
    PairSplitter1->setChildrenCollapsible(false);

    auto makeGrid = [this](const QString& name, const QString& accessibleName) {
        auto* grid = new WorksheetGrid(0, 3);
        grid->setObjectName(name);
        grid->setAccessibleName(accessibleName);
        grid->setHorizontalHeaderLabels(
            {QCoreApplication::translate("frmmain", "Name [unit]", "message12"),
             QCoreApplication::translate("frmmain", "Value", "message13"),
             QCoreApplication::translate("frmmain", "Description", "message14")});
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        grid->horizontalHeader()->setHighlightSections(false);
        grid->horizontalHeader()->setStyleSheet(QStringLiteral(
            "QHeaderView::section { background-color: rgb(184, 191, 228); padding: 2px;"
            " border: none; border-right: 1px solid gray; border-bottom: 1px solid gray; }"));
        grid->setShowGrid(true);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        grid->setTabKeyNavigation(true);
        grid->setWordWrap(false);
        grid->viewport()->installEventFilter(this);
        return grid;
    };

    auto makePart = [this](QLabel*& label, const QString& labelName, const QString& caption,
                           QCheckBox*& box, const QString& boxName, const QString& boxCaption,
                           QTableWidget* grid) {
        auto* part = new QWidget(PairSplitter1);
        label = new QLabel(caption, part);
        label->setObjectName(labelName);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        box = new QCheckBox(boxCaption, part);
        box->setObjectName(boxName);
        box->setLayoutDirection(Qt::RightToLeft);  // caption left of the box
        grid->setParent(part);
        auto* layout = new QGridLayout(part);
        layout->setContentsMargins(kGap, 6, kGap, kGap);
        layout->setSpacing(2);
        layout->addWidget(label, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(box, 0, 1, Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
        layout->setColumnStretch(0, 1);
        layout->addWidget(grid, 1, 0, 1, 2);
        layout->setRowStretch(1, 1);
        PairSplitter1->addWidget(part);
    };

    StringGrid1 = makeGrid(QStringLiteral("StringGrid1"), tr("Initial values", "StringGrid1"));
    // Typing into a value cell starts editing it; F2 belongs to the window's reset.
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::SelectedClicked);
    connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            &TForm1::StringGrid1EditingDone);
    StringGrid2 = makeGrid(QStringLiteral("StringGrid2"), tr("Calculated values", "StringGrid2"));
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);

    makePart(Label3, QStringLiteral("Label3"), tr("Initial values", "Label3"), CheckBox2,
             QStringLiteral("CheckBox2"), tr("Hi&nt", "CheckBox2"), StringGrid1);
    makePart(Label2, QStringLiteral("Label2"), tr("Calculated values", "Label2"), CheckBox1,
             QStringLiteral("CheckBox1"), tr("Hin&t", "CheckBox1"), StringGrid2);
    PairSplitter1->setStretchFactor(0, 0);
    PairSplitter1->setStretchFactor(1, 1);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Change);

    Panel3 = new QFrame(central);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Panel3->setAutoFillBackground(true);
    QPalette white = Panel3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel3->setPalette(white);
    Panel3->installEventFilter(this);
    Image1 = new QLabel(Panel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);

    Button3 = new QPushButton(tr("Reset data (F2)", "Button3"), central);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button3, &QPushButton::clicked, this, &TForm1::MenuItem17Click);
    Button1 = new QPushButton(tr("Calculate! (F3)", "Button1"), central);
    Button1->setObjectName(QStringLiteral("Button1"));
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    connect(Button1, &QPushButton::clicked, this, &TForm1::MenuItem18Click);

    setTabOrder(ComboBox1, StringGrid1);
    setTabOrder(StringGrid1, StringGrid2);
    setTabOrder(StringGrid2, Button3);
    setTabOrder(Button3, Button1);
    setTabOrder(Button1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox1);
}

// Places the worksheet's controls in the central area (between menu and status bar).
void TForm1::ArrangeControls() {
    const QWidget* area = centralWidget();
    const int width = area->width();
    const int height = area->height();
    const int top = kGap + kListHeight + kGap;
    const int buttonTop = height - kGap - kButtonHeight;
    const int panelLeft = kColumnWidth + kGap;

    ComboBox1->setGeometry(kGap, kGap, width - 2 * kGap, kListHeight);
    const bool firstTime =
        PairSplitter1->height() <= 0 || !PairSplitter1->property("placed").toBool();
    PairSplitter1->setGeometry(0, top, kColumnWidth, height - top - kGap);
    if (firstTime) {
        PairSplitter1->setProperty("placed", true);
        PairSplitter1->setSizes(
            {kDividerAt, PairSplitter1->height() - kDividerAt - PairSplitter1->handleWidth()});
    }
    Panel3->setGeometry(panelLeft, top, width - panelLeft - kGap,
                        buttonTop - kPanelToButtons - top);
    Button3->setGeometry(panelLeft, buttonTop, kButtonWidth, kButtonHeight);
    Button1->setGeometry(width - kGap - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The network library is first touched after the window's first paint, so the check
    // costs the start-up nothing; queued, it starts once the paint has gone out.
    if (versionCheckDue_ && event->type() == QEvent::Paint && watched == centralWidget()) {
        versionCheckDue_ = false;
        QMetaObject::invokeMethod(this, &TForm1::StartVersionCheck, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::Resize) {
        if (watched == centralWidget())
            ArrangeControls();
        else if (watched == Panel3)
            ShowDrawing();
        else if (watched == StringGrid1->viewport())
            SetHintColumns(StringGrid1, CheckBox2->isChecked());
        else if (watched == StringGrid2->viewport())
            SetHintColumns(StringGrid2, CheckBox1->isChecked());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::ApplyOfflineState(const QString& offlineText, const QString& onlineText) {
    const bool offline = UserSettings.OfflineMode;
    StatusMode->setText(QLatin1Char(' ') + (offline ? offlineText : onlineText));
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
    ApplyOfflineState(QCoreApplication::translate("frmmain", "Off-line", "message03"),
                      QCoreApplication::translate("frmmain", "On-line", "message04"));
    CheckBox2->setChecked(UserSettings.InputHints);
    CheckBox1->setChecked(UserSettings.OutputHints);
    versionCheckDue_ = !UserSettings.OfflineMode;  // started once the window is painted
    PrepareWorksheet();
}

void TForm1::PrepareWorksheet() {
    LoadModuleTable();
    QStringList names;
    for (const QString& name : ModuleNames)
        if (!name.isEmpty()) names << name;
    ComboBox1->clear();
    ComboBox1->addItems(sortedNames(names));
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
    ClearModified();
}

// --- modification state -------------------------------------------------------------------

void TForm1::MarkModified() {
    if (WorkModified) return;
    WorkModified = true;
    setWindowTitle(windowTitle() + QLatin1Char('*'));
}

void TForm1::ClearModified() {
    if (WorkModified && windowTitle().endsWith(QLatin1Char('*')))
        setWindowTitle(windowTitle().chopped(1));
    WorkModified = false;
}

void TForm1::StringGrid1EditingDone() {
    MarkModified();
}

// A cell still being edited is taken over before its grid is read or rebuilt.
void TForm1::FinishCellEdit() {
    QWidget* editor = StringGrid1->indexWidget(StringGrid1->currentIndex());
    if (!editor) return;
    QAbstractItemDelegate* delegate = StringGrid1->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TForm1::OfferSave() {
    if (WorkModified && AskYesNo(saveQuestion())) MenuItem14Click();
}

// --- worksheet ----------------------------------------------------------------------------

void TForm1::ComboBox1Change() {
    FinishCellEdit();
    OfferSave();
    ClearModified();
    chosenEntry_ = ComboBox1->currentIndex();
    CurrentModule =
        static_cast<ModuleIndex>(moduleIndexOf(ComboBox1->currentText(), ModuleNames, kTableRows));
    LoadDrawing();
    FillGrid(StringGrid1, InputDescriptors[CurrentModule]);
    SizeGridColumns(StringGrid1, CheckBox2->isChecked());
    CheckBox2Change();
    FillGrid(StringGrid2, OutputDescriptors[CurrentModule]);
    SizeGridColumns(StringGrid2, CheckBox1->isChecked());
    CheckBox1Change();
}

void TForm1::LoadDrawing() {
    const QString notice = noPictureNotice();
    QImage picture;
    if (picture.load(ProgramFolder + QStringLiteral("figures/") + drawingFileName(CurrentModule))) {
        picture_ = picture;
        if (StatusNotice->text() == notice) StatusNotice->setText(SavedNotice);
    } else {
        if (StatusNotice->text() != notice) SavedNotice = StatusNotice->text();
        StatusNotice->setText(notice);
        picture_ = QImage();
    }
    ShowDrawing();
}

// Fits the drawing into its panel less a pixel on each side, keeping its proportions.
void TForm1::ShowDrawing() {
    Image1->setGeometry(Panel3->rect().adjusted(1, 1, -1, -1));
    if (picture_.isNull()) {
        Image1->clear();
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(
        picture_.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TForm1::FillGrid(QTableWidget* grid, const QString* descriptors) {
    const bool editable = grid == StringGrid1;
    grid->setRowCount(0);
    for (int slot = 0; slot < kSlots; ++slot) {
        const QString& descriptor = descriptors[slot];
        if (descriptor.isEmpty()) continue;
        const int row = grid->rowCount();
        grid->insertRow(row);
        grid->setItem(row, NameColumn, fixedItem(DescriptorField(descriptor, 4)));
        QTableWidgetItem* value = fixedItem(QStringLiteral("0"));
        if (editable) value->setFlags(value->flags() | Qt::ItemIsEditable);
        grid->setItem(row, ValueColumn, value);
        grid->setItem(row, DescriptionColumn, fixedItem(DescriptorField(descriptor, 3)));
    }
}

// The name column fits its widest text; the others take the rest as the hint box says.
void TForm1::SizeGridColumns(QTableWidget* grid, bool hints) {
    grid->resizeColumnsToContents();
    grid->setColumnWidth(DescriptionColumn, 0);
    grid->setColumnWidth(ValueColumn,
                         std::max(0, grid->viewport()->width() - grid->columnWidth(NameColumn)));
    SetHintColumns(grid, hints);
}

void TForm1::SetHintColumns(QTableWidget* grid, bool hints) {
    const int rest = grid->viewport()->width() - grid->columnWidth(NameColumn);
    if (hints) {
        grid->setColumnWidth(ValueColumn, kHintValueWidth);
        grid->setColumnWidth(DescriptionColumn, std::max(0, rest - kHintValueWidth));
        grid->setColumnHidden(DescriptionColumn, false);
    } else {
        grid->setColumnHidden(DescriptionColumn, true);
        grid->setColumnWidth(ValueColumn, std::max(0, rest));
    }
}

void TForm1::CheckBox2Change() {
    UserSettings.InputHints = CheckBox2->isChecked();
    SetHintColumns(StringGrid1, UserSettings.InputHints);
}

void TForm1::CheckBox1Change() {
    UserSettings.OutputHints = CheckBox1->isChecked();
    SetHintColumns(StringGrid2, UserSettings.OutputHints);
}

void TForm1::MenuItem18Click() {
    FinishCellEdit();
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        const std::optional<double> number = parseValue(cellText(StringGrid1, row));
        const double value = number.value_or(0.0);
        StringGrid1->item(row, ValueColumn)
            ->setText(value == 0.0 ? QStringLiteral("0") : formatValue(value));
        if (!number) {
            ShowInformation(
                QCoreApplication::translate("frmmain", "Bad value, fix it", "message15") +
                QStringLiteral(": ") + DescriptorField(InputDescriptors[CurrentModule][row], 1));
            StringGrid1->item(row, ValueColumn)->setText(QStringLiteral("0"));
            return;
        }
        SetModuleInput(CurrentModule, static_cast<Slot>(row), value);
    }
    if (!CalculateModule(CurrentModule))
        ShowInformation(QCoreApplication::translate(
            "frmmain", "Warning! Calculating error, the result can be wrong.", "message02"));
    for (int row = 0; row < StringGrid2->rowCount() && row < kSlots; ++row) {
        const QString text = formatValue(GetModuleOutput(CurrentModule, static_cast<Slot>(row)));
        StringGrid2->item(row, ValueColumn)->setText(text.isEmpty() ? QStringLiteral("0") : text);
    }
}

void TForm1::MenuItem17Click() {
    FinishCellEdit();
    OfferSave();
    ClearModified();
    for (int slot = 0; slot < kSlots; ++slot)
        SetModuleInput(CurrentModule, static_cast<Slot>(slot), 0.0);
    for (QTableWidget* grid : {StringGrid1, StringGrid2})
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->item(row, ValueColumn)->setText(QStringLiteral("0"));
}

// --- sizing report ------------------------------------------------------------------------

void TForm1::MenuItem14Click() {
    FinishCellEdit();
    QFileDialog dialog(this,
                       QCoreApplication::translate("frmmain", "Save result to file", "message10"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = dialogFilters(QCoreApplication::translate(
        "frmmain", "text files (*.txt)|*.txt| all files (*.*)|*.*|", "message11"));
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    dialog.setDirectory(UserFolder);
    dialog.selectFile(QStringLiteral("result.txt"));
    if (dialog.exec() != QDialog::Accepted) return;
    const QString fileName = dialog.selectedFiles().value(0);
    if (fileName.isEmpty()) return;
    if (QFileInfo::exists(fileName) &&
        !AskYesNo(QCoreApplication::translate("frmmain", "File exists, overwrite?", "message07")))
        return;

    ReportContent content;
    content.heading = QCoreApplication::translate("frmmain", "Sizing report", "message09");
    content.moduleName = ModuleNames[CurrentModule];
    content.inputsLabel = Label3->text();
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        content.inputs << ReportRow{InputDescriptors[CurrentModule][row],
                                    cellText(StringGrid1, row)};
    content.outputsLabel = Label2->text();
    for (int row = 0; row < StringGrid2->rowCount(); ++row)
        content.outputs << ReportRow{OutputDescriptors[CurrentModule][row],
                                     cellText(StringGrid2, row)};
    content.footer =
        QString::fromLatin1(kTitleLine) + QLatin1Char(' ') +
        QCoreApplication::translate("frmmain", "A Penniware program - http://%1/", "message17")
            .arg(ServerHost);
    const QByteArray bytes = reportBytes(reportLines(content));

    // Written whole or not at all: a failed write leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowError(QCoreApplication::translate("frmmain", "Write error", "message08"));
        return;
    }
    ClearModified();
}

// --- frame --------------------------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* event) {
    FinishCellEdit();
    OfferSave();  // closing is never refused, whatever the save did
    event->accept();
}

void TForm1::MenuItem9Click() {
    close();
}

void TForm1::MenuItem12Click() {
    if (!preferences_) return;
    preferences_->show();
    preferences_->raise();
    preferences_->activateWindow();
}

void TForm1::MenuItem19Click() {
    SaveSettings();
}

void TForm1::MenuItem6Click() {
    if (about_) about_->exec();
}

void TForm1::ShowInformation(const QString& text) {
    QMessageBox::information(this, QString(), text, QMessageBox::Ok);
}

bool TForm1::AskYesNo(const QString& text) {
    return QMessageBox::question(this, QString(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void TForm1::ShowError(const QString& text) {
    QMessageBox::critical(this, QString(), text, QMessageBox::Ok);
}
