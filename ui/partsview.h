#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <optional>
#include <stop_token>
#include <vector>

#include "designmodel.h"
#include "parts.h"
#include "partsoverlay.h"
#include "partssettings.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;

// The Parts tab: the series, tolerance, power and coil choices, and a table with one row per
// part of the drawn circuit. It follows the model's design and works out the curves with
// standard values and the tolerance band, which the Response tab draws. The controls are made
// the first time it is shown.
// What the Response tab's overlay takes long to work out, for one design and one choice:
// pure, so it runs on a worker thread.
struct OverlayFigures {
    bool hasCurve = false;  // the design has standard values and a range to draw them over
    std::vector<circuit::ResponsePoint> standard;
    parts::Band band;
    std::optional<double> shift;  // the key frequency's move in percent, if it was found
    int job = 0;                  // which request these answer
    bool stopped = false;         // a stop was requested: incomplete, not to be shown
};
OverlayFigures overlayFigures(const circuit::Design& ideal, const parts::Choice& choice,
                              const std::stop_token& stop = {});

class PartsView : public QWidget {
    Q_OBJECT

public:
    explicit PartsView(const DesignModel* model, QWidget* parent = nullptr);
    ~PartsView() override;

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

public slots:
    // The tab that draws the overlay was shown or hidden: while it is on screen, the overlay is
    // worked out as soon as the design or the choices change.
    void setOverlayShown(bool shown);

signals:
    // A new overlay for the model's design (an empty one drops the old).
    void overlayChanged(const PartsOverlay& overlay);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void takeControls();             // controls → settings, saved, then recomputed
    void tell(const QString& text);  // a message box, once the current event is done
    // A new design or new choices. What a showing tab needs is computed at once, the rest
    // when its tab is shown (or the rows are asked for): F3 pays only for what is on screen.
    void follow();
    void refresh();
    // The overlay's jobs: the standard-value curve, band and note, on a worker thread. At most
    // one runs and one waits: a newer design stops the running job's work and takes the
    // waiting place, so a run of F3 presses costs one job at a time, not one each.
    struct OverlayRequest {
        circuit::Design ideal;
        parts::Choice choice;
        int job = 0;
    };
    void startOverlay();                             // the design shown now
    void runOverlay(const OverlayRequest& request);  // on the worker thread
    void stopOverlay();                              // the running job stopped, none waiting
    void takeOverlay();                              // a job's end: its figures, the next job
    void showOverlay(const OverlayFigures& figures);
    void computeRows();  // the table's rows
    void fillTable();
    void appendAddedParts();
    parts::Choice choice() const;
    parts::Winding winding() const;
    QString shiftNote(const std::optional<double>& shift) const;

    const DesignModel* model_;
    bool overlayShown_ = false;
    PartsSettings settings_;
    bool loaded_ = false;
    bool saveFailing_ = false;  // the last save failed and was reported
    std::vector<parts::PartRow> rows_;
    QString noteText_;
    PartsOverlay overlay_;  // as last handed to the Response tab
    QFutureWatcher<OverlayFigures> overlayWatcher_;
    int overlayJob_ = 0;            // the newest request
    bool overlayRunning_ = false;   // a job runs; its end comes through the watcher
    std::stop_source overlayStop_;  // the running job's
    std::optional<OverlayRequest> overlayWaiting_;
    bool overlayStale_ = true;
    bool rowsStale_ = true;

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
