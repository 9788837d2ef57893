#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "analysis.h"
#include "partsoverlay.h"

class QCustomPlot;
class QLabel;
class QMouseEvent;
class QStackedLayout;

// The frequency response of the last successful calculation, as the circuit is drawn. The
// plot itself is made the first time the view is shown, so the window starts without it.
class ResponseView : public QWidget {
    Q_OBJECT

public:
    // Why there is no curve.
    enum class NoCurve { NotCalculated, CalculationFailed, Reset, ModuleChanged };

    explicit ResponseView(QWidget* parent = nullptr);

    // Shows the response of `design` (taken right after a successful calculation).
    void setDesign(const circuit::Design& design);
    // Drops the curve and says why. A change of module before any calculation still says
    // that nothing was calculated.
    void clearCurve(NoCurve why);

    bool hasDesign() const { return hasDesign_; }
    const circuit::Design& design() const { return design_; }
    // The text shown instead of a curve (empty while a curve is shown).
    QString noticeText() const;

    // Made on first show; nullptr before.
    QCustomPlot* plot() const { return plot_; }
    QLabel* readout() const { return readout_; }
    // The computed points behind the curves (empty without a design, until shown).
    const std::vector<circuit::ResponsePoint>& points() const { return points_; }

    // The readout for the point nearest to `hz` (frequency in the module's unit and the values).
    QString readoutAt(double hz) const;

    // --- Real parts: drawn by the Parts tab over the ideal curves -----------------------------
    // Replaces the overlay; it is dropped with every new design or cleared curve.
    void setPartsOverlay(const PartsOverlay& overlay);
    const PartsOverlay& partsOverlay() const { return overlay_; }

signals:
    // After setDesign and clearCurve, so the Parts tab follows the calculation.
    void designChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ensurePlot();
    void refresh();
    void showNotice(const QString& text);
    void mouseMoved(QMouseEvent* event);
    void drawPartsOverlay();  // ui/responseview_parts.cpp
    PartsOverlay overlay_;

    circuit::Design design_;
    bool hasDesign_ = false;
    bool stale_ = true;
    NoCurve why_ = NoCurve::NotCalculated;
    std::vector<circuit::ResponsePoint> points_;

    QStackedLayout* stack_ = nullptr;
    QLabel* notice_ = nullptr;
    QWidget* plotPage_ = nullptr;
    QCustomPlot* plot_ = nullptr;
    QLabel* readout_ = nullptr;
};
