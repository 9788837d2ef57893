#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QSplitter;

// The main window's central area with its controls at fixed places: the module list across the
// top, the grids' splitter in a column on the left, the drawing panel right of it and the two
// buttons under the panel. Everything but the column width follows the area's size.
class WorksheetArea : public QWidget {
public:
    using QWidget::QWidget;

    void setControls(QComboBox* list, QSplitter* grids, QWidget* panel, QPushButton* reset,
                     QPushButton* calculate);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QComboBox* list_ = nullptr;
    QSplitter* grids_ = nullptr;
    QWidget* panel_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* calculate_ = nullptr;
    bool dividerPlaced_ = false;  // the splitter's divider starts at a fixed height, once
};
