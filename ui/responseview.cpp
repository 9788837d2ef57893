#include "responseview.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "driverchartplan.h"
#include "responsechartplan.h"

using namespace circuit;

namespace {

constexpr int kPointsPerDecade = 200;  // smooth enough for the sharp band-stop notches

QString number(double v) {
    return QLocale().toString(v, 'g', 4);
}
// Levels to a hundredth of a dB, without a "-0.00".
QString decibels(double v) {
    return QLocale().toString(std::round(v * 100) / 100 + 0.0, 'f', 2);
}

}  // namespace

ResponseView::ResponseView(const DesignModel* model, QWidget* parent, const QString& chartPlugin)
    : QWidget(parent), model_(model), chartPlugin_(chartPlugin) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* pages = new QWidget(this);
    column_->addWidget(pages, 1);
    stack_ = new QStackedLayout(pages);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("ResponseNotice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setMargin(12);
    stack_->addWidget(notice_);
    plotPage_ = new QWidget(this);
    stack_->addWidget(plotPage_);
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        if (model_->hasDesign() && pointsDue_ && isVisible()) refresh();
    });
    connect(model_, &DesignModel::changed, this, &ResponseView::follow);
    follow();
}

QString ResponseView::noCurveText(DesignModel::Missing why) {
    switch (why) {
        case DesignModel::Missing::NotCalculated:
            return tr("No response yet: the curves appear after Calculate! (F3).");
        case DesignModel::Missing::CalculationFailed:
            return tr("No response: the last calculation failed.");
        case DesignModel::Missing::Reset:
            return tr("No response: the values were reset (F2). Calculate! (F3) draws it again.");
        case DesignModel::Missing::ModuleChanged:
            return tr("No response: another circuit was chosen. Calculate! (F3) draws its curves.");
    }
    return {};
}

QString ResponseView::noticeText() const {
    if (!model_->hasDesign()) return noCurveText(model_->missing());
    const bool any = std::any_of(points_.begin(), points_.end(),
                                 [](const ResponsePoint& p) { return p.computed; });
    if (pointsDue_ || any) return {};
    return tr("The response of these values cannot be computed.");
}

void ResponseView::follow() {
    points_.clear();
    overlay_ = {};
    pointsDue_ = model_->hasDesign();
    if (pointsDue_) {
        requestRefresh();
        return;
    }
    refreshTimer_.stop();
    if (chart_) chart_->clear();
    showNotice(noticeText());
}

void ResponseView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ensurePlot();
    if (pointsDue_) refresh();
    emit shownChanged(true);
}

void ResponseView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit shownChanged(false);
}

void ResponseView::setPartsOverlay(const PartsOverlay& overlay) {
    overlay_ = overlay;
    if (!model_->hasDesign()) return;
    pointsDue_ = true;
    if (chart_) requestRefresh();
}

void ResponseView::requestRefresh() {
    if (!isVisible() || refreshTimer_.isActive()) return;  // shown or due, the newest is drawn
    const qint64 gap = std::max<qint64>(kFrameMs, 3 * drawMs_);
    const qint64 since = lastDraw_.isValid() ? lastDraw_.elapsed() : gap;
    if (since >= gap)
        refresh();
    else
        refreshTimer_.start(int(gap - since));
}

void ResponseView::addBelow(QWidget* panel) {
    column_->addWidget(panel);
}

QWidget* ResponseView::plot() const {
    return chart_ ? chart_->widget() : nullptr;
}

void ResponseView::showNotice(const QString& text) {
    switch (chartFailure_) {
        case plugins::Failure::None:
            notice_->setText(text);
            break;
        case plugins::Failure::Missing:
            notice_->setText(tr("The plot cannot be shown: its library is missing."));
            break;
        case plugins::Failure::Refused:
            notice_->setText(tr("The plot cannot be shown: its library could not be loaded."));
            break;
    }
    stack_->setCurrentWidget(notice_);
}

void ResponseView::ensurePlot() {
    if (chart_ || chartFailure_ != plugins::Failure::None) return;
    auto* plugin = plugins::load<ResponseChartPlugin>(chartPlugin_, &chartFailure_);
    ResponseChart* chart = plugin ? plugin->makeChart(plotPage_) : nullptr;
    if (!chart || !chart->widget()) {
        delete chart;  // a chart without a widget has no owner
        if (plugin) {
            qWarning("%s: made no chart", qPrintable(chartPlugin_));
            chartFailure_ = plugins::Failure::Refused;
        }
        showNotice({});
        return;
    }
    chart_ = chart;
    auto* layout = new QVBoxLayout(plotPage_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    chart_->widget()->installEventFilter(this);
    readout_ = new QLabel(plotPage_);
    readout_->setObjectName(QStringLiteral("ResponseReadout"));
    readout_->setWordWrap(true);
    readout_->setMinimumHeight(2 * readout_->fontMetrics().height());
    layout->addWidget(chart_->widget(), 1);
    layout->addWidget(readout_);
}

void ResponseView::refresh() {
    ensurePlot();
    pointsDue_ = false;
    refreshTimer_.stop();
    QElapsedTimer drawing;
    drawing.start();
    // Measured from here, whichever way it returns.
    const auto measured = qScopeGuard([&] {
        drawMs_ = drawing.elapsed();
        lastDraw_.start();
    });
    if (chart_) chart_->clear();
    const Design& design = model_->design();
    const Range range = viewRange(design);
    // The design's points stay until the design changes; a new overlay only draws again.
    if (points_.empty()) {
        points_ = analyse(design, logFrequencies(range, kPointsPerDecade));
        // The amplifier's lowest load, refined on the exact analysis, not read off the points.
        zinMinimum_ = isCrossover(*design.circuit) ? impedanceMinimum(design, range)
                                                   : std::optional<ZinMinimum>{};
    }
    const QString text = noticeText();
    if (!text.isEmpty() || points_.empty() || !chart_) {
        showNotice(text.isEmpty() ? tr("The response of these values cannot be computed.") : text);
        return;
    }
    ChartPlan plan = responseChartPlan(design, points_, overlay_);
    addDriverCurves(plan, design, points_, zinMinimum_);
    chart_->draw(plan);
    readout_->setText(tr("Point at the curves to read them."));
    stack_->setCurrentWidget(plotPage_);
}

QString ResponseView::readoutAt(double hz) const {
    if (points_.empty()) return {};
    const auto nearest = std::min_element(
        points_.begin(), points_.end(), [hz](const ResponsePoint& a, const ResponsePoint& b) {
            return std::abs(std::log(a.hz / hz)) < std::abs(std::log(b.hz / hz));
        });
    const ResponsePoint& p = *nearest;
    const Design& design = model_->design();
    QString text =
        QStringLiteral("f = %1 %2").arg(number(p.hz / design.frequencyScale), design.frequencyUnit);
    if (!p.computed) return text + QStringLiteral(": ") + tr("cannot be computed");
    if (isCrossover(*design.circuit))
        text += tr(";  tweeter %1 dB, woofer %2 dB, sum %3 dB")
                    .arg(decibels(p.tweeterDb), decibels(p.wooferDb), decibels(p.sumDb));
    else
        text +=
            tr(";  S21 %1 dB, return loss %2 dB").arg(decibels(p.s21Db), decibels(p.returnLossDb));
    return text + tr(", |Zin| %1 Ω").arg(number(p.zinOhms));
}

bool ResponseView::eventFilter(QObject* watched, QEvent* event) {
    if (chart_ && watched == chart_->widget() && event->type() == QEvent::MouseMove &&
        model_->hasDesign() && !points_.empty()) {
        const double at = chart_->xAtPixel(static_cast<QMouseEvent*>(event)->position().x());
        if (at > 0) readout_->setText(readoutAt(at * model_->design().frequencyScale));
    }
    return QWidget::eventFilter(watched, event);
}
