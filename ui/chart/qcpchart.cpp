#include "qcpchart.h"

#include <qcustomplot.h>

namespace {

// The widget is the chart: its parent deletes both.
class QcpChart : public QCustomPlot, public ResponseChart {
public:
    explicit QcpChart(QWidget* parent);

    QWidget* widget() override { return this; }
    void draw(const ChartPlan& plan) override;
    void clear() override;
    double xAtPixel(double px) const override { return xAxis->pixelToCoord(px); }

private:
    void addMarker(const ChartMarker& marker);
    void addNote(const QString& text);
};

QcpChart::QcpChart(QWidget* parent) : QCustomPlot(parent) {
    setObjectName(QStringLiteral("ResponsePlot"));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    xAxis->setScaleType(QCPAxis::stLogarithmic);
    xAxis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
    xAxis->setNumberFormat(QStringLiteral("gb"));
    yAxis2->setVisible(true);
    yAxis2->setScaleType(QCPAxis::stLogarithmic);
    yAxis2->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
    yAxis2->setNumberFormat(QStringLiteral("gb"));
    for (QCPAxis* axis : {xAxis, yAxis, yAxis2}) {
        axis->setTickLabelFont(small);
        axis->setLabelFont(small);
    }
    legend->setVisible(true);
    legend->setFont(small);
    legend->setBrush(QColor(255, 255, 255, 210));
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignLeft);
}

void QcpChart::clear() {
    clearGraphs();
    clearItems();
}

void QcpChart::draw(const ChartPlan& plan) {
    clear();
    // Graphs and items are drawn in the order they are added.
    bool markersAdded = false;
    auto addMarkers = [&] {
        if (markersAdded) return;
        for (const ChartMarker& m : plan.markers) addMarker(m);
        markersAdded = true;
    };
    std::vector<QCPGraph*> graphs;
    for (const ChartSeries& s : plan.series) {
        if (s.aboveMarkers) addMarkers();
        QCPGraph* g = addGraph(xAxis, s.rightAxis ? yAxis2 : yAxis);
        g->setName(s.name);
        g->setPen(QPen(s.color, s.width, s.style));
        g->setData(s.x, s.y, true);
        if (s.fillToward >= 0 && s.fillToward < int(graphs.size())) {
            g->setBrush(s.fill);
            g->setChannelFillGraph(graphs[s.fillToward]);
        }
        if (!s.inLegend) g->removeFromLegend();
        graphs.push_back(g);
    }
    xAxis->setLabel(plan.xLabel);
    yAxis->setLabel(plan.yLabel);
    yAxis2->setLabel(plan.y2Label);
    xAxis->setRange(plan.xLow, plan.xHigh);
    yAxis->setRange(plan.yLow, plan.yHigh);
    if (plan.hasY2Range) yAxis2->setRange(plan.y2Low, plan.y2High);
    addMarkers();
    if (!plan.note.isEmpty()) addNote(plan.note);
    replot();
}

void QcpChart::addMarker(const ChartMarker& marker) {
    auto* line = new QCPItemStraightLine(this);
    line->point1->setCoords(marker.x, 0);
    line->point2->setCoords(marker.x, 1);
    line->setPen(QPen(Qt::gray, 1, Qt::DotLine));
    auto* label = new QCPItemText(this);
    label->setPositionAlignment(Qt::AlignTop |
                                (marker.labelLeftOfLine ? Qt::AlignRight : Qt::AlignLeft));
    label->setPadding(QMargins(3, 0, 3, 0));
    label->position->setTypeX(QCPItemPosition::ptPlotCoords);
    label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    label->position->setCoords(marker.x, 0.02);
    label->setText(marker.label);
    label->setColor(Qt::darkGray);
}

void QcpChart::addNote(const QString& text) {
    auto* note = new QCPItemText(this);
    note->setObjectName(QStringLiteral("PartsNote"));
    note->setPositionAlignment(Qt::AlignBottom | Qt::AlignRight);
    note->position->setType(QCPItemPosition::ptAxisRectRatio);
    note->position->setCoords(0.98, 0.98);  // the legend is bottom left, markers on top
    note->setText(text);
    note->setBrush(QColor(255, 255, 255, 210));
    note->setPadding(QMargins(3, 2, 3, 2));
}

}  // namespace

ResponseChart* makeQcpChart(QWidget* parent) {
    return new QcpChart(parent);
}
