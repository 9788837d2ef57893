#include "worksheetbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include "drawingpanel.h"
#include "worksheetarea.h"
#include "worksheetgrid.h"

namespace {

constexpr int kGap = 4;

void makeBold(QWidget* widget) {
    QFont bold = widget->font();
    bold.setBold(true);
    widget->setFont(bold);
}

// One half of the splitter: a bold caption and a "Hint" box over the grid.
void addGridPart(QSplitter* splitter, QLabel*& label, const QString& labelName,
                 const QString& caption, QCheckBox*& box, const QString& boxName,
                 const QString& boxCaption, WorksheetGrid* grid) {
    auto* part = new QWidget(splitter);
    label = new QLabel(caption, part);
    label->setObjectName(labelName);
    makeBold(label);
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
    splitter->addWidget(part);
}

}  // namespace

WorksheetWidgets BuildWorksheet(QWidget* parent) {
    WorksheetWidgets w;
    w.area = new WorksheetArea(parent);

    w.moduleList = new QComboBox(w.area);
    w.moduleList->setObjectName(QStringLiteral("ComboBox1"));
    w.moduleList->setEditable(false);
    w.moduleList->setAccessibleName(QCoreApplication::translate("TForm1", "Module", "ComboBox1"));

    w.splitter = new QSplitter(Qt::Vertical, w.area);
    w.splitter->setObjectName(QStringLiteral("PairSplitter1"));
    w.splitter->setChildrenCollapsible(false);

    w.inputs =
        new WorksheetGrid(QStringLiteral("StringGrid1"),
                          QCoreApplication::translate("TForm1", "Initial values", "StringGrid1"));
    // Typing into a value cell starts editing it; F2 belongs to the window's reset.
    w.inputs->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::SelectedClicked);
    w.outputs = new WorksheetGrid(
        QStringLiteral("StringGrid2"),
        QCoreApplication::translate("TForm1", "Calculated values", "StringGrid2"));
    w.outputs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    addGridPart(w.splitter, w.inputsLabel, QStringLiteral("Label3"),
                QCoreApplication::translate("TForm1", "Initial values", "Label3"), w.inputHints,
                QStringLiteral("CheckBox2"),
                QCoreApplication::translate("TForm1", "Hi&nt", "CheckBox2"), w.inputs);
    addGridPart(w.splitter, w.outputsLabel, QStringLiteral("Label2"),
                QCoreApplication::translate("TForm1", "Calculated values", "Label2"), w.outputHints,
                QStringLiteral("CheckBox1"),
                QCoreApplication::translate("TForm1", "Hin&t", "CheckBox1"), w.outputs);
    w.splitter->setStretchFactor(0, 0);
    w.splitter->setStretchFactor(1, 1);

    w.drawing = new DrawingPanel(w.area);

    w.resetButton = new QPushButton(
        QCoreApplication::translate("TForm1", "Reset data (F2)", "Button3"), w.area);
    w.resetButton->setObjectName(QStringLiteral("Button3"));
    w.calculateButton = new QPushButton(
        QCoreApplication::translate("TForm1", "Calculate! (F3)", "Button1"), w.area);
    w.calculateButton->setObjectName(QStringLiteral("Button1"));
    makeBold(w.calculateButton);

    w.area->setControls(w.moduleList, w.splitter, w.drawing, w.resetButton, w.calculateButton);

    QWidget::setTabOrder(w.moduleList, w.inputs);
    QWidget::setTabOrder(w.inputs, w.outputs);
    QWidget::setTabOrder(w.outputs, w.resetButton);
    QWidget::setTabOrder(w.resetButton, w.calculateButton);
    QWidget::setTabOrder(w.calculateButton, w.inputHints);
    QWidget::setTabOrder(w.inputHints, w.outputHints);
    return w;
}
