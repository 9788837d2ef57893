// The main window's drawing tabs, the netlist and response exports, and copying the grids.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "frmmain.h"
#include "moduletable.h"
#include "netlist.h"
#include "responseview.h"
#include "worksheetrules.h"

using namespace commonproc;

namespace {

// "symbol<TAB>value<TAB>unit", a line per row, as a spreadsheet pastes them.
QString gridLines(const QTableWidget* grid, const QString* descriptors) {
    QString text;
    for (int row = 0; row < grid->rowCount() && row < kSlots; ++row) {
        const QTableWidgetItem* value = grid->item(row, 1);
        text += DescriptorField(descriptors[row], 1) + '\t' + (value ? value->text() : QString()) +
                '\t' + DescriptorField(descriptors[row], 2) + '\n';
    }
    return text;
}

}  // namespace

void TForm1::CreateResponseTab(QWidget* central) {
    DrawingTabs = new QTabWidget(central);
    DrawingTabs->setObjectName(QStringLiteral("DrawingTabs"));
    DrawingTabs->setDocumentMode(true);  // no frame: the drawing keeps the panel's full width
    DrawingTabs->addTab(Panel3, tr("Circuit"));
    Response = new ResponseView;
    Response->setObjectName(QStringLiteral("Response"));
    DrawingTabs->addTab(Response, tr("Response"));
    DrawingTabs->setCurrentIndex(0);

    const std::pair<QTableWidget*, const QString(*)[kSlots]> grids[] = {
        {StringGrid1, InputDescriptors}, {StringGrid2, OutputDescriptors}};
    for (const auto& [grid, descriptors] : grids) {
        auto* copy = new QAction(grid);
        copy->setShortcut(QKeySequence::Copy);
        copy->setShortcutContext(Qt::WidgetShortcut);
        grid->addAction(copy);
        connect(copy, &QAction::triggered, this, [this, grid = grid, descriptors = descriptors] {
            QApplication::clipboard()->setText(gridLines(grid, descriptors[CurrentModule]));
        });
    }
}

void TForm1::CreateExportEntries() {
    MenuFile->addSeparator();
    MenuExportNetlist = MenuFile->addAction(tr("Export netlist..."));
    connect(MenuExportNetlist, &QAction::triggered, this, &TForm1::ExportNetlistClick);
    MenuExportResponse = MenuFile->addAction(tr("Export response..."));
    connect(MenuExportResponse, &QAction::triggered, this, &TForm1::ExportResponseClick);
}

void TForm1::ExportNetlistClick() {
    if (!Response->hasDesign()) {
        ShowInformation(Response->noticeText());
        return;
    }
    const circuit::Design& design = Response->design();
    const QString text = circuit::spiceNetlist(
        design, QStringLiteral("* Reactonomix: ") + ModuleNames[design.circuit->index]);
    if (text.isEmpty()) {
        ShowInformation(tr("The response of these values cannot be computed."));
        return;
    }
    const QString fileName = ChooseSaveFile(
        tr("Export netlist"), tr("SPICE netlists (*.cir)|*.cir| all files (*.*)|*.*|"),
        QStringLiteral("circuit.cir"));
    if (!fileName.isEmpty()) WriteWholeFile(fileName, text.toUtf8());
}

void TForm1::ExportResponseClick() {
    if (!Response->hasDesign()) {
        ShowInformation(Response->noticeText());
        return;
    }
    const circuit::Design& design = Response->design();
    const auto hz = circuit::exportFrequencies(design);
    const auto points = circuit::analyse(design, hz);
    // A file of empty fields says nothing: the reason instead, and no file.
    if (std::none_of(points.begin(), points.end(),
                     [](const circuit::ResponsePoint& p) { return p.computed; })) {
        ShowInformation(tr("The response of these values cannot be computed."));
        return;
    }
    const QString fileName =
        ChooseSaveFile(tr("Export response"), tr("CSV files (*.csv)|*.csv| all files (*.*)|*.*|"),
                       QStringLiteral("response.csv"));
    if (!fileName.isEmpty())
        WriteWholeFile(fileName, circuit::responseCsv(design, points).toUtf8());
}
