// The main window's drawing tabs and copying the grids.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "designline.h"
#include "designmodel.h"
#include "driverpanel.h"
#include "frmmain.h"
#include "moduletable.h"
#include "responseview.h"
#include "verdictline.h"
#include "worksheetrules.h"

using namespace commonproc;

namespace {

// "symbol<TAB>value<TAB>unit", a line per row, as a spreadsheet pastes them.
QString gridLines(const QTableWidget* grid, const QString* descriptors) {
    QString text;
    for (int row = 0; row < grid->rowCount() && row < kSlots; ++row) {
        const QTableWidgetItem* value = grid->item(row, 1);
        text += DescriptorField(descriptors[row], SymbolField) + '\t' +
                (value ? value->text() : QString()) + '\t' +
                DescriptorField(descriptors[row], UnitField) + '\n';
    }
    return text;
}

}  // namespace

void TForm1::CreateResponseTab(QWidget* central) {
    // The tabs, and under them the line that says after every F3 what the design really does,
    // whichever tab is in front.
    DrawingColumn = new QWidget(central);
    auto* column = new QVBoxLayout(DrawingColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    DrawingTabs = new QTabWidget(DrawingColumn);
    DrawingTabs->setObjectName(QStringLiteral("DrawingTabs"));
    DrawingTabs->setDocumentMode(true);  // no frame: the drawing keeps the panel's full width
    DrawingTabs->addTab(Panel3, tr("Circuit"));
    Response = new ResponseView(Model);
    Response->setObjectName(QStringLiteral("Response"));
    DrawingTabs->addTab(Response, tr("Response"));
    Drivers = new DriverPanel;
    Drivers->setObjectName(QStringLiteral("Drivers"));
    Response->addBelow(Drivers);
    // A new choice of drivers redraws the design on show, if it is of that module.
    connect(Drivers, &DriverPanel::setupChanged, this,
            [this](ModuleIndex module, const drivers::Setup& setup) {
                if (Model->hasDesign() && Model->design().circuit &&
                    Model->design().circuit->index == module)
                    Model->setLoudspeakers(setup);
            });
    DrawingTabs->setCurrentIndex(0);
    column->addWidget(DrawingTabs, 1);
    CheckLine = new DesignLine(Model, DrawingColumn);
    column->addWidget(CheckLine);
    // Outputs that no longer match the inputs are greyed, their text unchanged (the report
    // prints them as shown); F3 and F2 make them current again.
    connect(Model, &DesignModel::staleChanged, StringGrid2,
            [this](bool stale) { StringGrid2->setValuesOutOfDate(stale, staleText()); });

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

Calculation TForm1::WithDrivers(Calculation calculation) const {
    if (calculation.ok && calculation.design.circuit &&
        circuit::isCrossover(*calculation.design.circuit))
        calculation.design.loudspeakers = Drivers->setupFor(calculation.module);
    return calculation;
}
