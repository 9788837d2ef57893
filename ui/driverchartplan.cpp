#include "driverchartplan.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace circuit;

namespace {

// The texts are the Response tab's own, translated with it.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ResponseView)
};

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
// The acoustic curves in the electrical curves' colours, paler, and their sum in purple.
const QColor kTweeterSound(235, 120, 90), kWooferSound(90, 150, 235), kSoundSum(130, 40, 160);

}  // namespace

std::optional<double> acousticReference(const std::vector<ResponsePoint>& points) {
    double top = -std::numeric_limits<double>::infinity();
    for (const ResponsePoint& p : points) {
        if (!p.computed) continue;
        const ResponsePoint::Acoustic& a = p.acoustic;
        if (a.tweeterKnown) top = std::max(top, a.tweeterDb);
        if (a.wooferKnown) top = std::max(top, a.wooferDb);
        if (a.sumKnown) top = std::max(top, a.sumDb);
    }
    if (!std::isfinite(top)) return std::nullopt;
    return std::ceil(top);
}

void addDriverCurves(ChartPlan& plan, const Design& design,
                     const std::vector<ResponsePoint>& points,
                     const std::optional<ZinMinimum>& zinMinimum) {
    if (!design.circuit || !isCrossover(*design.circuit)) return;
    const double scale = design.frequencyScale;
    if (const std::optional<double> ref = acousticReference(points)) {
        QVector<double> x;
        for (const ResponsePoint& p : points) x << p.hz / scale;
        const QString reference = QLocale().toString(*ref, 'f', 0);
        struct Curve {
            QString name;
            QColor color;
            bool ResponsePoint::Acoustic::*known;
            double ResponsePoint::Acoustic::*db;
            double width;
        };
        const Curve curves[] = {
            {Texts::tr("tweeter acoustic"), kTweeterSound, &ResponsePoint::Acoustic::tweeterKnown,
             &ResponsePoint::Acoustic::tweeterDb, 1.3},
            {Texts::tr("woofer acoustic"), kWooferSound, &ResponsePoint::Acoustic::wooferKnown,
             &ResponsePoint::Acoustic::wooferDb, 1.3},
            {Texts::tr("acoustic sum [dB re %1 dB SPL]").arg(reference), kSoundSum,
             &ResponsePoint::Acoustic::sumKnown, &ResponsePoint::Acoustic::sumDb, 2.2}};
        for (const Curve& c : curves) {
            ChartSeries s;
            s.name = c.name;
            s.color = c.color;
            s.width = c.width;
            s.style = c.width > 2 ? Qt::SolidLine : Qt::DashDotLine;
            s.x = x;
            bool any = false;
            for (const ResponsePoint& p : points) {
                const bool known = p.computed && p.acoustic.*c.known;
                any = any || known;
                const double y = known ? p.acoustic.*c.db - *ref : kNoValue;
                s.y << y;
                if (known) plan.yLow = std::min(plan.yLow, std::max(y, -80.0) - 3);
            }
            if (any) plan.series.push_back(std::move(s));
        }
        if (std::any_of(points.begin(), points.end(),
                        [](const ResponsePoint& p) { return p.outsideData; })) {
            const QString gap =
                Texts::tr("The measured files do not cover the whole range: no curve there.");
            plan.note = plan.note.isEmpty() ? gap : plan.note + QLatin1Char('\n') + gap;
        }
    }
    if (zinMinimum && zinMinimum->hz / scale > plan.xLow && zinMinimum->hz / scale < plan.xHigh)
        plan.markers.push_back(
            {zinMinimum->hz / scale,
             Texts::tr("|Zin| min %1 Ω").arg(QLocale().toString(zinMinimum->value, 'f', 2)),
             false});
}
