#pragma once

#include <QWidget>
#include <vector>

#include "parts.h"
#include "partsoverlay.h"
#include "partssettings.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;
class ResponseView;

// The Parts tab: the series, tolerance, power and coil choices, and a table with one row per
// part of the drawn circuit. It follows the Response tab's design and hands it the curves with
// standard values and the tolerance band. The controls are made the first time it is shown.
class PartsView : public QWidget {
    Q_OBJECT

public:
    explicit PartsView(ResponseView* response, QWidget* parent = nullptr);

    // The choices in effect (loaded from the parts settings file on first use).
    const PartsSettings& settings();
    // The rows of the last calculated circuit; empty without one. Computed when asked for if
    // neither tab has shown them since the last change.
    const std::vector<parts::PartRow>& rows();
    // The parts list as CSV; empty without a calculated circuit.
    QString partsListCsv();

    // Made on first show; nullptr before.
    QComboBox* capacitorSeries() const { return capacitorSeries_; }
    QComboBox* inductorSeries() const { return inductorSeries_; }
    QTableWidget* table() const { return table_; }
    QLabel* note() const { return note_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void takeControls();  // controls → settings, saved, then recomputed
    // A new design or new choices. What a showing tab needs is computed at once, the rest
    // when its tab is shown (or the rows are asked for): F3 pays only for what is on screen.
    void follow();
    void refresh();
    void computeCurve();  // the standard-value curve and the note, for both tabs
    void computeRows();   // the table's rows
    void fillTable();
    parts::Choice choice() const;
    parts::Winding winding() const;
    QString shiftNote(const circuit::Design& standard) const;

    ResponseView* response_;
    PartsSettings settings_;
    bool loaded_ = false;
    std::vector<parts::PartRow> rows_;
    QString noteText_;
    circuit::Design standard_;    // the design with standard values
    std::vector<double> bandHz_;  // where the band is computed; empty: no band
    PartsOverlay overlay_;        // as last handed to the Response tab
    bool curveStale_ = true;
    bool rowsStale_ = true;
    bool bandStale_ = true;

    QComboBox* capacitorSeries_ = nullptr;
    QComboBox* inductorSeries_ = nullptr;
    QDoubleSpinBox* capacitorTolerance_ = nullptr;
    QDoubleSpinBox* inductorTolerance_ = nullptr;
    QDoubleSpinBox* power_ = nullptr;
    QComboBox* winding_ = nullptr;
    QDoubleSpinBox* former_ = nullptr;
    QDoubleSpinBox* wire_ = nullptr;
    QDoubleSpinBox* al_ = nullptr;
    QLabel* note_ = nullptr;
    QTableWidget* table_ = nullptr;
};
