#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "analysis.h"
#include "partsoverlay.h"

class QLabel;
class QStackedLayout;
class ResponseChart;

// The frequency response of the last successful calculation, as the circuit is drawn. The
// plot and its library are loaded the first time the view is shown, so the window starts
// without them.
class ResponseView : public QWidget {
    Q_OBJECT

public:
    // Why there is no curve.
    enum class NoCurve { NotCalculated, CalculationFailed, Reset, ModuleChanged };

#ifdef Q_OS_WIN
    static constexpr char kChartLibrary[] = "reactonomix_chart.dll";
#else
    static constexpr char kChartLibrary[] = "reactonomix_chart.so";
#endif

    // The plot is drawn by `chartLibrary`, found beside the binary this view is linked into.
    explicit ResponseView(QWidget* parent = nullptr, const char* chartLibrary = kChartLibrary);

    // Shows the response of `design` (taken right after a successful calculation).
    void setDesign(const circuit::Design& design);
    // Drops the curve and says why. A change of module before any calculation still says
    // that nothing was calculated.
    void clearCurve(NoCurve why);

    bool hasDesign() const {
        return hasDesign_;
    }
    const circuit::Design& design() const {
        return design_;
    }
    // While new designs keep coming (F3 held down) the curves are drawn with the newest design
    // at most once a display frame (this many milliseconds), and no sooner than three times as
    // long as the last drawing took after it: drawing then takes at most a quarter of the
    // window's time, however slow the machine. A design after a pause is drawn at once.
    static constexpr int kFrameMs = 16;
    // A design or overlay waits for its frame to be drawn.
    bool refreshPending() const {
        return refreshTimer_.isActive();
    }

    // Why there is no curve (empty while there is one). The view shows it instead of the plot;
    // if the plot's library is missing, it says that instead.
    QString noticeText() const;

    // The plot's widget (a QCustomPlot), made on first show; nullptr before, or without its
    // library.
    QWidget* plot() const;
    QLabel* readout() const {
        return readout_;
    }
    // The computed points behind the curves (empty without a design, until shown).
    const std::vector<circuit::ResponsePoint>& points() const {
        return points_;
    }

    // The readout for the point nearest to `hz` (frequency in the module's unit and the values).
    QString readoutAt(double hz) const;

    // --- Real parts: drawn by the Parts tab over the ideal curves -----------------------------
    // Replaces the overlay; it is dropped with every new design or cleared curve.
    void setPartsOverlay(const PartsOverlay& overlay);
    const PartsOverlay& partsOverlay() const {
        return overlay_;
    }

signals:
    // After setDesign and clearCurve, so the Parts tab follows the calculation.
    void designChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;  // the pointer over the plot

private:
    void ensurePlot();
    void requestRefresh();  // now, or when the frame is due
    void refresh();
    void showNotice(const QString& text);

    QByteArray chartLibrary_;
    PartsOverlay overlay_;

    circuit::Design design_;
    bool hasDesign_ = false;
    bool stale_ = true;
    NoCurve why_ = NoCurve::NotCalculated;
    std::vector<circuit::ResponsePoint> points_;
    QTimer refreshTimer_;     // a frame that is due
    QElapsedTimer lastDraw_;  // since the curves were last drawn
    qint64 drawMs_ = 0;       // how long that took

    QStackedLayout* stack_ = nullptr;
    QLabel* notice_ = nullptr;
    QWidget* plotPage_ = nullptr;
    ResponseChart* chart_ = nullptr;  // its widget's parent, plotPage_, owns it
    bool chartMissing_ = false;       // the library could not be loaded: no more tries
    QLabel* readout_ = nullptr;
};
