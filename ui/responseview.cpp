#include "responseview.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "moduletable.h"
#include "worksheetrules.h"

using namespace circuit;

namespace {

constexpr int kPointsPerDecade = 200;  // smooth enough for the sharp band-stop notches
constexpr double kFloorDb = -80;       // levels below this are not worth the plot's height

QString number(double v) {
    return QLocale().toString(v, 'g', 4);
}
// Levels to a hundredth of a dB, without a "-0.00".
QString decibels(double v) {
    return QLocale().toString(std::round(v * 100) / 100 + 0.0, 'f', 2);
}

// A level for the plot: a gap where the point cannot be computed.
double plotted(const ResponsePoint& p, double v) {
    return p.computed ? v : qQNaN();
}

}  // namespace

ResponseView::ResponseView(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("ResponseNotice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setMargin(12);
    stack_->addWidget(notice_);
    plotPage_ = new QWidget(this);
    stack_->addWidget(plotPage_);
    showNotice(noticeText());
}

QString ResponseView::noticeText() const {
    if (hasDesign_) {
        const bool any = std::any_of(points_.begin(), points_.end(),
                                     [](const ResponsePoint& p) { return p.computed; });
        if (stale_ || any) return {};
        return tr("The response of these values cannot be computed.");
    }
    switch (why_) {
        case NoCurve::NotCalculated:
            return tr("No response yet: the curves appear after Calculate! (F3).");
        case NoCurve::CalculationFailed:
            return tr("No response: the last calculation failed.");
        case NoCurve::Reset:
            return tr("No response: the values were reset (F2). Calculate! (F3) draws it again.");
        case NoCurve::ModuleChanged:
            return tr("No response: another circuit was chosen. Calculate! (F3) draws its curves.");
    }
    return {};
}

void ResponseView::setDesign(const Design& design) {
    design_ = design;
    hasDesign_ = true;
    stale_ = true;
    points_.clear();
    overlay_ = {};
    if (isVisible()) refresh();
    emit designChanged();
}

void ResponseView::clearCurve(NoCurve why) {
    if (why == NoCurve::ModuleChanged && !hasDesign_ && why_ == NoCurve::NotCalculated)
        why = NoCurve::NotCalculated;
    hasDesign_ = false;
    why_ = why;
    points_.clear();
    stale_ = false;
    if (plot_) {
        plot_->clearGraphs();
        plot_->clearItems();
    }
    overlay_ = {};
    showNotice(noticeText());
    emit designChanged();
}

void ResponseView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ensurePlot();
    if (hasDesign_ && stale_) refresh();
}

void ResponseView::showNotice(const QString& text) {
    notice_->setText(text);
    stack_->setCurrentWidget(notice_);
}

void ResponseView::ensurePlot() {
    if (plot_) return;
    auto* layout = new QVBoxLayout(plotPage_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    plot_ = new QCustomPlot(plotPage_);
    plot_->setObjectName(QStringLiteral("ResponsePlot"));
    readout_ = new QLabel(plotPage_);
    readout_->setObjectName(QStringLiteral("ResponseReadout"));
    readout_->setWordWrap(true);
    readout_->setMinimumHeight(2 * readout_->fontMetrics().height());
    layout->addWidget(plot_, 1);
    layout->addWidget(readout_);

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    plot_->xAxis->setScaleType(QCPAxis::stLogarithmic);
    plot_->xAxis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
    plot_->xAxis->setNumberFormat(QStringLiteral("gb"));
    plot_->yAxis2->setVisible(true);
    plot_->yAxis2->setScaleType(QCPAxis::stLogarithmic);
    plot_->yAxis2->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
    plot_->yAxis2->setNumberFormat(QStringLiteral("gb"));
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis, plot_->yAxis2}) {
        axis->setTickLabelFont(small);
        axis->setLabelFont(small);
    }
    plot_->legend->setVisible(true);
    plot_->legend->setFont(small);
    plot_->legend->setBrush(QColor(255, 255, 255, 210));
    plot_->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignLeft);
    connect(plot_, &QCustomPlot::mouseMove, this, &ResponseView::mouseMoved);
}

void ResponseView::refresh() {
    ensurePlot();
    stale_ = false;
    plot_->clearGraphs();
    plot_->clearItems();
    const Range range = plotRange(design_);
    points_ = analyse(design_, logFrequencies(range, kPointsPerDecade));
    const QString text = noticeText();
    if (!text.isEmpty() || points_.empty()) {
        showNotice(text.isEmpty() ? tr("The response of these values cannot be computed.") : text);
        return;
    }

    const double scale = design_.frequencyScale;
    QVector<double> x;
    for (const ResponsePoint& p : points_) x << p.hz / scale;
    auto addGraph = [&](const QString& name, const QColor& color, QCPAxis* valueAxis, auto value) {
        QCPGraph* g = plot_->addGraph(plot_->xAxis, valueAxis);
        g->setName(name);
        QPen pen(color);
        pen.setWidthF(1.6);
        g->setPen(pen);
        QVector<double> y;
        for (const ResponsePoint& p : points_) y << plotted(p, value(p));
        g->setData(x, y, true);
        return g;
    };
    const bool crossover = isCrossover(*design_.circuit);
    if (crossover) {
        addGraph(tr("tweeter [dB]"), QColor(200, 40, 40), plot_->yAxis,
                 [](const ResponsePoint& p) { return p.tweeterDb; });
        addGraph(tr("woofer [dB]"), QColor(30, 80, 200), plot_->yAxis,
                 [](const ResponsePoint& p) { return p.wooferDb; });
        addGraph(tr("sum [dB]"), Qt::black, plot_->yAxis,
                 [](const ResponsePoint& p) { return p.sumDb; });
    } else {
        addGraph(tr("S21 [dB]"), QColor(30, 80, 200), plot_->yAxis,
                 [](const ResponsePoint& p) { return p.s21Db; });
        addGraph(tr("return loss [dB]"), QColor(200, 40, 40), plot_->yAxis,
                 [](const ResponsePoint& p) { return p.returnLossDb; });
    }
    QCPGraph* z = addGraph(tr("|Zin| [Ω]"), QColor(40, 150, 60), plot_->yAxis2,
                           [](const ResponsePoint& p) { return p.zinOhms; });
    QPen dashed = z->pen();
    dashed.setStyle(Qt::DashLine);
    z->setPen(dashed);

    plot_->xAxis->setLabel(tr("frequency [%1]").arg(design_.frequencyUnit));
    plot_->yAxis->setLabel(tr("level [dB]"));
    plot_->yAxis2->setLabel(tr("|Zin| [Ω]"));
    plot_->xAxis->setRange(range.lowHz / scale, range.highHz / scale);
    double top = 0, low = 0, zLow = 1e300, zHigh = 0;
    for (const ResponsePoint& p : points_) {
        if (!p.computed) continue;
        const std::array<double, 3> levels =
            crossover ? std::array<double, 3>{p.tweeterDb, p.wooferDb, p.sumDb}
                      : std::array<double, 3>{p.s21Db, p.returnLossDb, p.s21Db};
        for (double v : levels) {
            top = std::max(top, v);
            low = std::min(low, v);
        }
        if (p.zinOhms > 0) {
            zLow = std::min(zLow, p.zinOhms);
            zHigh = std::max(zHigh, p.zinOhms);
        }
    }
    plot_->yAxis->setRange(std::max(low, kFloorDb) - 3, std::min(top, 40.0) + 3);
    if (zHigh > 0)
        plot_->yAxis2->setRange(std::max(zLow, zHigh * 1e-6) / 2, std::min(zHigh, zLow * 1e8) * 2);

    // The design frequencies, each named by its input's symbol.
    const CircuitModule* module = commonproc::ModuleAt(design_.circuit->index);
    const auto& inputSlots = design_.circuit->frequencySlots;
    for (std::size_t i = 0; i < inputSlots.size() && i < design_.designHz.size(); ++i) {
        const double at = std::abs(design_.designHz[i]) / scale;
        if (!(at > 0)) continue;
        auto* line = new QCPItemStraightLine(plot_);
        line->point1->setCoords(at, 0);
        line->point2->setCoords(at, 1);
        line->setPen(QPen(Qt::gray, 1, Qt::DotLine));
        auto* label = new QCPItemText(plot_);
        // fmin's name left of its line, fmax's right of its own: close bands stay readable
        const bool leftOfLine = i == 0 && inputSlots.size() > 1;
        label->setPositionAlignment(Qt::AlignTop | (leftOfLine ? Qt::AlignRight : Qt::AlignLeft));
        label->setPadding(QMargins(3, 0, 3, 0));
        label->position->setTypeX(QCPItemPosition::ptPlotCoords);
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->position->setCoords(at, 0.02);
        label->setText(DescriptorField(module->GetInputDescriptor(inputSlots[i]), 1));
        label->setColor(Qt::darkGray);
    }
    drawPartsOverlay();
    plot_->replot();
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
    QString text = QStringLiteral("f = %1 %2")
                       .arg(number(p.hz / design_.frequencyScale), design_.frequencyUnit);
    if (!p.computed) return text + QStringLiteral(": ") + tr("cannot be computed");
    if (isCrossover(*design_.circuit))
        text += tr(";  tweeter %1 dB, woofer %2 dB, sum %3 dB")
                    .arg(decibels(p.tweeterDb), decibels(p.wooferDb), decibels(p.sumDb));
    else
        text +=
            tr(";  S21 %1 dB, return loss %2 dB").arg(decibels(p.s21Db), decibels(p.returnLossDb));
    return text + tr(", |Zin| %1 Ω").arg(number(p.zinOhms));
}

void ResponseView::mouseMoved(QMouseEvent* event) {
    if (!hasDesign_ || points_.empty()) return;
    const double at = plot_->xAxis->pixelToCoord(event->position().x());
    if (at > 0) readout_->setText(readoutAt(at * design_.frequencyScale));
}
