// The Response tab's real-parts overlay: the curves with standard values, the tolerance band
// and the key frequency's shift, as the Parts tab hands them over.
#include <qcustomplot.h>

#include "responseview.h"

using namespace circuit;

void ResponseView::setPartsOverlay(const PartsOverlay& overlay) {
    overlay_ = overlay;
    if (!hasDesign_) return;
    if (plot_ && isVisible())
        refresh();
    else
        stale_ = true;
}

void ResponseView::drawPartsOverlay() {
    if (overlay_.empty() || !hasDesign_ || !design_.circuit) return;
    const double scale = design_.frequencyScale;
    const bool crossover = isCrossover(*design_.circuit);
    // The ideal curves' colours: tweeter, woofer, sum; or S21.
    const std::vector<QColor> colours =
        crossover ? std::vector<QColor>{QColor(200, 40, 40), QColor(30, 80, 200), Qt::black}
                  : std::vector<QColor>{QColor(30, 80, 200)};

    const parts::Band& band = overlay_.band;
    QVector<double> bx;
    for (double hz : band.hz) bx << hz / scale;
    for (std::size_t t = 0; t < band.low.size() && t < colours.size(); ++t) {
        QVector<double> low, high;
        for (std::size_t k = 0; k < band.hz.size(); ++k) {
            low << (band.computed[k] ? band.low[t][k] : qQNaN());
            high << (band.computed[k] ? band.high[t][k] : qQNaN());
        }
        QColor fill = colours[t];
        fill.setAlpha(45);
        QCPGraph* lower = plot_->addGraph(plot_->xAxis, plot_->yAxis);
        QCPGraph* upper = plot_->addGraph(plot_->xAxis, plot_->yAxis);
        for (QCPGraph* g : {lower, upper}) g->setPen(QPen(fill, 1));
        lower->setData(bx, low, true);
        upper->setData(bx, high, true);
        upper->setBrush(fill);
        upper->setChannelFillGraph(lower);
        lower->removeFromLegend();
        upper->setName(tr("tolerance band"));
        if (t > 0) upper->removeFromLegend();
    }

    QVector<double> sx;
    for (const ResponsePoint& p : overlay_.standard) sx << p.hz / scale;
    for (std::size_t t = 0; t < colours.size(); ++t) {
        QVector<double> y;
        for (const ResponsePoint& p : overlay_.standard)
            y << (p.computed ? parts::levels(design_, p)[t] : qQNaN());
        if (y.isEmpty()) break;
        QCPGraph* g = plot_->addGraph(plot_->xAxis, plot_->yAxis);
        QPen pen(colours[t], 1.3, Qt::DashLine);
        g->setPen(pen);
        g->setData(sx, y, true);
        g->setName(tr("standard values"));
        if (t > 0) g->removeFromLegend();
    }

    if (!overlay_.note.isEmpty()) {
        auto* note = new QCPItemText(plot_);
        note->setObjectName(QStringLiteral("PartsNote"));
        note->setPositionAlignment(Qt::AlignTop | Qt::AlignRight);
        note->position->setType(QCPItemPosition::ptAxisRectRatio);
        note->position->setCoords(0.98, 0.02);
        note->setText(overlay_.note);
        note->setBrush(QColor(255, 255, 255, 210));
        note->setPadding(QMargins(3, 2, 3, 2));
    }
}
