#include "responsechartplan.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "moduletable.h"
#include "parts.h"
#include "phase.h"
#include "sitext.h"

using namespace circuit;

namespace {

// The texts are the Response tab's own, translated with it.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ResponseView)
};

constexpr double kFloorDb = -80;  // levels below this are not worth the plot's height
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The ideal curves' colours: tweeter, woofer, sum, or S21 and return loss; and |Zin|.
const QColor kTweeter(200, 40, 40), kWoofer(30, 80, 200), kSum(Qt::black);
const QColor kS21(30, 80, 200), kReturnLoss(200, 40, 40), kZin(40, 150, 60);

// A level for the plot: a gap where the point cannot be computed.
double plotted(const ResponsePoint& p, double v) {
    return p.computed ? v : kNoValue;
}

template <typename Value>
ChartSeries idealCurve(const QString& name, const QColor& color, const QVector<double>& x,
                       const std::vector<ResponsePoint>& points, Value value) {
    ChartSeries s;
    s.name = name;
    s.color = color;
    s.x = x;
    for (const ResponsePoint& p : points) s.y << plotted(p, value(p));
    return s;
}

// The tolerance band around each level the parts list redraws (one legend entry for all), then
// the curves with standard values, dashed in the ideal curves' colours.
void addPartsOverlay(ChartPlan& plan, const Design& design, const PartsOverlay& overlay) {
    const double scale = design.frequencyScale;
    const std::vector<QColor> colours = isCrossover(*design.circuit)
                                            ? std::vector<QColor>{kTweeter, kWoofer, kSum}
                                            : std::vector<QColor>{kS21};
    const parts::Band& band = overlay.band;
    QVector<double> bx;
    for (double hz : band.hz) bx << hz / scale;
    for (std::size_t t = 0; t < band.low.size() && t < colours.size(); ++t) {
        QColor fill = colours[t];
        fill.setAlpha(45);
        ChartSeries lower, upper;
        for (ChartSeries* edge : {&lower, &upper}) {
            edge->color = fill;
            edge->width = 1;
            edge->x = bx;
            edge->aboveMarkers = true;
        }
        for (std::size_t k = 0; k < band.hz.size(); ++k) {
            lower.y << (band.computed[k] ? band.low[t][k] : kNoValue);
            upper.y << (band.computed[k] ? band.high[t][k] : kNoValue);
        }
        lower.inLegend = false;
        upper.name = Texts::tr("tolerance band");
        upper.inLegend = t == 0;
        upper.fillToward = int(plan.series.size());
        upper.fill = fill;
        plan.series.push_back(std::move(lower));
        plan.series.push_back(std::move(upper));
    }

    QVector<double> sx;
    for (const ResponsePoint& p : overlay.standard) sx << p.hz / scale;
    for (std::size_t t = 0; t < colours.size() && !overlay.standard.empty(); ++t) {
        ChartSeries s;
        s.name = Texts::tr("standard values");
        s.color = colours[t];
        s.width = 1.3;
        s.style = Qt::DashLine;
        s.inLegend = t == 0;
        s.aboveMarkers = true;
        s.x = sx;
        for (const ResponsePoint& p : overlay.standard)
            s.y << (p.computed ? parts::levels(design, p)[t] : kNoValue);
        plan.series.push_back(std::move(s));
    }
    plan.note = overlay.note;
}

}  // namespace

ChartPlan responseChartPlan(const Design& design, const std::vector<ResponsePoint>& points,
                            const PartsOverlay& overlay) {
    ChartPlan plan;
    if (!design.circuit) return plan;
    const double scale = design.frequencyScale;
    QVector<double> x;
    for (const ResponsePoint& p : points) x << p.hz / scale;
    const bool crossover = isCrossover(*design.circuit);
    if (crossover) {
        plan.series.push_back(idealCurve(Texts::tr("tweeter [dB]"), kTweeter, x, points,
                                         [](const ResponsePoint& p) { return p.tweeterDb; }));
        plan.series.push_back(idealCurve(Texts::tr("woofer [dB]"), kWoofer, x, points,
                                         [](const ResponsePoint& p) { return p.wooferDb; }));
        plan.series.push_back(idealCurve(Texts::tr("sum [dB]"), kSum, x, points,
                                         [](const ResponsePoint& p) { return p.sumDb; }));
    } else {
        plan.series.push_back(idealCurve(Texts::tr("S21 [dB]"), kS21, x, points,
                                         [](const ResponsePoint& p) { return p.s21Db; }));
        plan.series.push_back(idealCurve(Texts::tr("return loss [dB]"), kReturnLoss, x, points,
                                         [](const ResponsePoint& p) { return p.returnLossDb; }));
    }
    ChartSeries zin = idealCurve(Texts::tr("|Zin| [Ω]"), kZin, x, points,
                                 [](const ResponsePoint& p) { return p.zinOhms; });
    zin.style = Qt::DashLine;
    zin.rightAxis = true;
    plan.series.push_back(std::move(zin));

    plan.xLabel = Texts::tr("frequency [%1]").arg(design.frequencyUnit);
    plan.yLabel = Texts::tr("level [dB]");
    plan.y2Label = Texts::tr("|Zin| [Ω]");
    const Range range = displayRange(design);
    plan.xLow = range.lowHz / scale;
    plan.xHigh = range.highHz / scale;
    // Levels from 0 dB down to the lowest (no lower than the floor) and up to the highest gain,
    // with a margin; |Zin| no more than six decades below its peak, so a deep null stays legible.
    double top = 0, low = 0, zLow = 1e300, zHigh = 0;
    for (const ResponsePoint& p : points) {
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
    plan.yLow = std::max(low, kFloorDb) - 3;
    plan.yHigh = std::min(top, 40.0) + 3;
    plan.hasY2Range = zHigh > 0;
    if (plan.hasY2Range) {
        plan.y2Low = std::max(zLow, zHigh * 1e-6) / 2;
        plan.y2High = std::min(zHigh, zLow * 1e8) * 2;
    }

    // The design frequencies, each named by its input's symbol.
    const CircuitModule* module = commonproc::ModuleAt(design.circuit->index);
    const auto& inputSlots = design.circuit->frequencySlots;
    for (std::size_t i = 0; i < inputSlots.size() && i < design.designHz.size(); ++i) {
        const double at = std::abs(design.designHz[i]) / scale;
        if (!(at > 0)) continue;
        // fmin's name left of its line, fmax's right of its own: close bands stay readable
        plan.markers.push_back(
            {at, module->Input(inputSlots[i]).symbolText(), i == 0 && inputSlots.size() > 1});
    }
    if (!overlay.empty()) addPartsOverlay(plan, design, overlay);
    return plan;
}

namespace {

constexpr int kCirclePoints = 181;

ChartSeries gridLine(QVector<double> x, QVector<double> y) {
    ChartSeries s;
    s.color = QColor(185, 185, 185);
    s.width = 0.8;
    s.inLegend = false;
    s.parametric = true;
    s.x = std::move(x);
    s.y = std::move(y);
    return s;
}

// Γ of a normalised impedance z.
std::complex<double> reflection(std::complex<double> z) {
    return (z - 1.0) / (z + 1.0);
}

// The design frequencies' markers, and those the check found.
void addFoundMarkers(ChartPlan& plan, const Design& design, const std::vector<double>& foundHz) {
    const double scale = design.frequencyScale;
    double logSum = 0;
    int typed = 0;
    for (const ChartMarker& m : plan.markers) {
        logSum += std::log(m.x);
        ++typed;
    }
    const double middle = typed ? std::exp(logSum / typed) : 0;
    for (double hz : foundHz) {
        const double at = hz / scale;
        if (!(at > 0) || !std::isfinite(at)) continue;
        ChartMarker m;
        m.x = at;
        m.label = sitext::frequency(hz, 4);
        m.found = true;
        // A lower edge's label left of its line, an upper edge's right: both stay clear of the
        // band between them.
        m.labelLeftOfLine = at < middle;
        plan.markers.push_back(m);
    }
}

}  // namespace

std::vector<ChartSeries> smithGrid() {
    std::vector<ChartSeries> out;
    for (double r : {0.0, 0.2, 0.5, 1.0, 2.0, 5.0}) {
        // The circle of resistance r: centre r/(1+r), radius 1/(1+r).
        const double c = r / (1 + r), radius = 1 / (1 + r);
        QVector<double> x, y;
        for (int k = 0; k < kCirclePoints; ++k) {
            const double t = 2 * std::numbers::pi * k / (kCirclePoints - 1);
            x << c + radius * std::cos(t);
            y << radius * std::sin(t);
        }
        out.push_back(gridLine(x, y));
    }
    for (double reactance : {0.2, 0.5, 1.0, 2.0, 5.0})
        for (double sign : {1.0, -1.0}) {
            // z = r + jx for r from 0 to far out: the arc inside the unit circle.
            QVector<double> x, y;
            for (int k = 0; k < kCirclePoints; ++k) {
                const double r = std::pow(10.0, -3 + 6.0 * k / (kCirclePoints - 1)) - 1e-3;
                const std::complex<double> g = reflection({r, sign * reactance});
                x << g.real();
                y << g.imag();
            }
            out.push_back(gridLine(x, y));
        }
    out.push_back(gridLine({-1, 1}, {0, 0}));  // the real axis: x = 0
    return out;
}

bool hasSmithChart(const Design& design) {
    return design.circuit && design.circuit->kind == Kind::Section;
}

ChartPlan responseChartPlan(const Design& design, const std::vector<ResponsePoint>& points,
                            const PartsOverlay& overlay, const PlotOptions& options) {
    if (!design.circuit) return {};
    if (options.smith && hasSmithChart(design)) {
        ChartPlan plan;
        plan.smith = true;
        plan.xLabel =
            Texts::tr("input reflection against the source's %1")
                .arg(sitext::withPrefix(design.sourceOhms, QStringLiteral("Ω"), 4, false));
        plan.series = smithGrid();
        ChartSeries locus;
        locus.name = Texts::tr("input reflection");
        locus.color = kReturnLoss;
        locus.parametric = true;
        auto gammaOf = [&](const ResponsePoint& p) {
            return (p.zin - design.sourceOhms) / (p.zin + design.sourceOhms);
        };
        for (const ResponsePoint& p : points) {
            if (!p.computed) continue;
            const std::complex<double> g = gammaOf(p);
            locus.x << g.real();
            locus.y << g.imag();
        }
        plan.series.push_back(std::move(locus));
        const CircuitModule* module = commonproc::ModuleAt(design.circuit->index);
        const auto& inputSlots = design.circuit->frequencySlots;
        for (std::size_t i = 0; i < inputSlots.size() && i < design.designHz.size(); ++i) {
            const double hz = std::abs(design.designHz[i]);
            if (!(hz > 0)) continue;
            const std::vector<ResponsePoint> at = analyse(design, {hz});
            if (!at.front().computed) continue;
            const std::complex<double> g = gammaOf(at.front());
            plan.points.push_back(
                {g.real(), g.imag(),
                 module->Input(inputSlots[i]).symbolText() + ' ' + sitext::frequency(hz, 4)});
        }
        plan.xLow = plan.yLow = -1.15;
        plan.xHigh = plan.yHigh = 1.15;
        return plan;
    }
    ChartPlan plan = responseChartPlan(design, points, overlay);
    addFoundMarkers(plan, design, options.foundHz);
    if (options.phase) {
        // The phase replaces |Zin| on the right axis.
        const QColor colours[] = {isCrossover(*design.circuit) ? kTweeter : kS21, kWoofer};
        const QStringList names =
            isCrossover(*design.circuit)
                ? QStringList{Texts::tr("tweeter phase [°]"), Texts::tr("woofer phase [°]")}
                : QStringList{Texts::tr("S21 phase [°]")};
        plan.series.erase(std::remove_if(plan.series.begin(), plan.series.end(),
                                         [](const ChartSeries& s) { return s.rightAxis; }),
                          plan.series.end());
        for (qsizetype k = 0; k < names.size(); ++k) {
            ChartSeries s;
            s.name = names[k];
            s.color = colours[k];
            s.width = 1.2;
            s.style = Qt::DotLine;
            s.rightAxis = true;
            for (const ResponsePoint& p : points) {
                s.x << p.hz / design.frequencyScale;
                const std::vector<double> phases = phasesDeg(design, p);
                s.y << (std::size_t(k) < phases.size() ? phases[std::size_t(k)] : kNoValue);
            }
            plan.series.push_back(std::move(s));
        }
        plan.y2Log = false;
        plan.y2Label = Texts::tr("phase [°]");
        plan.hasY2Range = true;
        plan.y2Low = -190;
        plan.y2High = 190;
    }
    return plan;
}
