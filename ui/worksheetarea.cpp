#include "worksheetarea.h"

#include <QComboBox>
#include <QPushButton>
#include <QSplitter>

namespace {
// Geometry in pixels.
constexpr int kGap = 4;
constexpr int kListHeight = 21;
constexpr int kColumnWidth = 320;
constexpr int kDividerAt = 170;
constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 25;
constexpr int kPanelToButtons = 6;
}  // namespace

void WorksheetArea::setControls(QComboBox* list, QSplitter* grids, QWidget* panel,
                                QPushButton* reset, QPushButton* calculate) {
    list_ = list;
    grids_ = grids;
    panel_ = panel;
    reset_ = reset;
    calculate_ = calculate;
    arrange();
}

void WorksheetArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void WorksheetArea::arrange() {
    if (!list_) return;
    const int top = kGap + kListHeight + kGap;
    const int buttonTop = height() - kGap - kButtonHeight;
    const int panelLeft = kColumnWidth + kGap;

    list_->setGeometry(kGap, kGap, width() - 2 * kGap, kListHeight);
    grids_->setGeometry(0, top, kColumnWidth, height() - top - kGap);
    if (!dividerPlaced_ && grids_->height() > 0) {
        dividerPlaced_ = true;
        grids_->setSizes({kDividerAt, grids_->height() - kDividerAt - grids_->handleWidth()});
    }
    panel_->setGeometry(panelLeft, top, width() - panelLeft - kGap,
                        buttonTop - kPanelToButtons - top);
    reset_->setGeometry(panelLeft, buttonTop, kButtonWidth, kButtonHeight);
    calculate_->setGeometry(width() - kGap - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
}
