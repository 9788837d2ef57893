#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <vector>

#include "analysis.h"
#include "partsoverlay.h"
#include "pluginload.h"
#include "responsechart.h"

class QLabel;
class QStackedLayout;

// The frequency response of the last successful calculation, as the circuit is drawn. The
// plot and its library are loaded the first time the view is shown, so the window starts
// without them.
class ResponseView : public QWidget {
    Q_OBJECT

public:
    // Why there is no curve.
    enum class NoCurve { NotCalculated, CalculationFailed, Reset, ModuleChanged };

    // The plot is drawn by the plugin `chartPlugin`, a file in the plugin folder or a full path
    // (pluginload.h).
    explicit ResponseView(QWidget* parent = nullptr, const QString& chartPlugin = kChartPluginFile);

    // Shows the response of `design` (taken right after a successful calculation).
    void setDesign(const circuit::Design& design);
    // Drops the curve and says why. A change of module before any calculation still says
    // that nothing was calculated.
    void clearCurve(NoCurve why);

    bool hasDesign() const { return hasDesign_; }
    const circuit::Design& design() const { return design_; }
    // Why there is no curve (empty while there is one). The view shows it instead of the plot;
    // if the plot's plugin is missing or was refused, it says that instead.
    QString noticeText() const;

    // The plot's widget (a QCustomPlot), made on first show; nullptr before, or without its
    // plugin.
    QWidget* plot() const;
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
    bool eventFilter(QObject* watched, QEvent* event) override;  // the pointer over the plot

private:
    void ensurePlot();
    void refresh();
    void showNotice(const QString& text);

    QString chartPlugin_;
    PartsOverlay overlay_;

    circuit::Design design_;
    bool hasDesign_ = false;
    bool stale_ = true;
    NoCurve why_ = NoCurve::NotCalculated;
    std::vector<circuit::ResponsePoint> points_;

    QStackedLayout* stack_ = nullptr;
    QLabel* notice_ = nullptr;
    QWidget* plotPage_ = nullptr;
    ResponseChart* chart_ = nullptr;  // its widget's parent, plotPage_, owns it
    // Why the plugin gave no chart; once it failed, it is not tried again.
    plugins::Failure chartFailure_ = plugins::Failure::None;
    QLabel* readout_ = nullptr;
};
