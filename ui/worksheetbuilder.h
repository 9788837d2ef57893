#pragma once

class DrawingPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class WorksheetArea;
class WorksheetGrid;
class QWidget;

// The worksheet's controls, made and placed but not yet connected to anything.
struct WorksheetWidgets {
    WorksheetArea* area = nullptr;  // the window's central widget, parent of everything below
    QComboBox* moduleList = nullptr;
    QSplitter* splitter = nullptr;  // inputs above, outputs below
    QLabel* inputsLabel = nullptr;
    QCheckBox* inputHints = nullptr;
    WorksheetGrid* inputs = nullptr;
    QLabel* outputsLabel = nullptr;
    QCheckBox* outputHints = nullptr;
    WorksheetGrid* outputs = nullptr;
    DrawingPanel* drawing = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* calculateButton = nullptr;
};

// Builds the worksheet under `parent` with the object names, captions, fonts and tab order of
// the main window.
WorksheetWidgets BuildWorksheet(QWidget* parent);
