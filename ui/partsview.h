#pragma once

#include <QWidget>
#include <vector>

#include "parts.h"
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
    // The rows of the last calculated circuit; empty without one.
    const std::vector<parts::PartRow>& rows() const { return rows_; }
    // The parts list as CSV; empty without a calculated circuit.
    QString partsListCsv() const;

    // Made on first show; nullptr before.
    QComboBox* capacitorSeries() const { return capacitorSeries_; }
    QComboBox* inductorSeries() const { return inductorSeries_; }
    QTableWidget* table() const { return table_; }
    QLabel* note() const { return note_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void takeControls();  // controls → settings, saved, then recomputed
    void recompute();
    void fillTable();
    parts::Choice choice() const;
    parts::Winding winding() const;
    QString shiftNote(const circuit::Design& standard) const;

    ResponseView* response_;
    PartsSettings settings_;
    bool loaded_ = false;
    std::vector<parts::PartRow> rows_;
    QString noteText_;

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
