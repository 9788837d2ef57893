#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <vector>

#include "analysis.h"
#include "designmodel.h"
#include "partsoverlay.h"

class QLabel;
class QStackedLayout;
class ResponseChart;

// The frequency response of the model's design, as the circuit is drawn. The plot and its
// library are loaded the first time the view is shown, so the window starts without them.
class ResponseView : public QWidget {
    Q_OBJECT

public:
#ifdef Q_OS_WIN
    static constexpr char kChartLibrary[] = "reactonomix_chart.dll";
#else
    static constexpr char kChartLibrary[] = "reactonomix_chart.so";
#endif

    // Follows `model`; the plot is drawn by `chartLibrary`, found beside the binary this view
    // is linked into.
    explicit ResponseView(const DesignModel* model, QWidget* parent = nullptr,
                          const char* chartLibrary = kChartLibrary);

    // Why there is no curve (empty while there is one). The view shows it instead of the plot;
    // if the plot's library is missing, it says that instead.
    QString noticeText() const;
    // Why the model holds no design, in the words the tab and the exports use.
    static QString noCurveText(DesignModel::Missing why);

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

    // --- Real parts: worked out by the Parts tab, drawn over the ideal curves -----------------
    const PartsOverlay& partsOverlay() const {
        return overlay_;
    }

public slots:
    // Replaces the overlay; it is dropped with every change of the model.
    void setPartsOverlay(const PartsOverlay& overlay);

signals:
    // The tab was shown or hidden: the Parts tab works out the overlay while it is on screen.
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;  // the pointer over the plot

private:
    void follow();  // the model changed
    void ensurePlot();
    void refresh();
    void showNotice(const QString& text);

    const DesignModel* model_;
    QByteArray chartLibrary_;
    PartsOverlay overlay_;

    bool pointsDue_ = false;  // the curves of the model's design are still to be computed
    std::vector<circuit::ResponsePoint> points_;

    QStackedLayout* stack_ = nullptr;
    QLabel* notice_ = nullptr;
    QWidget* plotPage_ = nullptr;
    ResponseChart* chart_ = nullptr;  // its widget's parent, plotPage_, owns it
    bool chartMissing_ = false;       // the library could not be loaded: no more tries
    QLabel* readout_ = nullptr;
};
