// What the Response tab draws, worked out without a window: which curves, in which order and
// on which axis, which of them the legend names, the design frequencies' markers and the side
// of their names, axis ranges that hold the computed curves and ignore points that could not be
// computed (gaps), and the real parts' band and standard-value curves.
#include <QtTest>
#include <cmath>

#include "calcfixtures.h"
#include "responsechartplan.h"

using circuit::Design;
using circuit::ResponsePoint;

namespace {

std::vector<ResponsePoint> pointsOf(const Design& d, int perDecade = 20) {
    return circuit::analyse(d, circuit::logFrequencies(circuit::viewRange(d), perDecade));
}

QStringList names(const ChartPlan& plan, bool legendOnly) {
    QStringList list;
    for (const ChartSeries& s : plan.series)
        if (s.inLegend || !legendOnly) list << s.name;
    return list;
}

// Module indices by kind.
constexpr int kCrossover = 2;     // first-order series crossover: f
constexpr int kLowPass = 8;       // L-section low-pass: f
constexpr int kBandSection = 18;  // band sections: fmin, fmax

}  // namespace

class ResponseChartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { commonproc::LoadModuleTable(); }
    void idealCurves_data();
    void idealCurves();
    void rangesHoldTheCurves_data();
    void rangesHoldTheCurves();
    void uncomputedPointsAreGaps();
    void partsOverlay_data();
    void partsOverlay();
};

void ResponseChartTest::idealCurves_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("curves");
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<QList<bool>>("leftOfLine");
    QTest::newRow("crossover") << kCrossover
                               << QStringList{"tweeter [dB]", "woofer [dB]", "sum [dB]",
                                              "|Zin| [Ω]"}
                               << QStringList{"f"} << QList<bool>{false};
    QTest::newRow("low-pass") << kLowPass
                              << QStringList{"S21 [dB]", "return loss [dB]", "|Zin| [Ω]"}
                              << QStringList{"f"} << QList<bool>{false};
    // fmin's name left of its line, fmax's right: close band edges stay readable
    QTest::newRow("band section") << kBandSection
                                  << QStringList{"S21 [dB]", "return loss [dB]", "|Zin| [Ω]"}
                                  << QStringList{"fmin", "fmax"} << QList<bool>{true, false};
}

void ResponseChartTest::idealCurves() {
    QFETCH(int, index);
    QFETCH(QStringList, curves);
    QFETCH(QStringList, markers);
    QFETCH(QList<bool>, leftOfLine);
    const Design d = calc::Worked(index);
    QVERIFY(d.valid);
    const std::vector<ResponsePoint> points = pointsOf(d);
    const ChartPlan plan = responseChartPlan(d, points, PartsOverlay{});

    QCOMPARE(names(plan, false), curves);
    QCOMPARE(names(plan, true), curves);
    for (std::size_t i = 0; i < plan.series.size(); ++i) {
        const ChartSeries& s = plan.series[i];
        const bool zin = i + 1 == plan.series.size();
        QCOMPARE(s.rightAxis, zin);  // only |Zin| on the impedance axis, dashed
        QCOMPARE(s.style, zin ? Qt::DashLine : Qt::SolidLine);
        QCOMPARE(s.fillToward, -1);
        QCOMPARE(s.x.size(), qsizetype(points.size()));
        QCOMPARE(s.y.size(), qsizetype(points.size()));
    }
    QVERIFY(plan.xLabel.contains(d.frequencyUnit));
    // the curves span the frequency axis, in the module's unit (to its last grid point)
    QCOMPARE(plan.series[0].x.first(), plan.xLow);
    QVERIFY(plan.series[0].x.last() <= plan.xHigh);
    QVERIFY(plan.series[0].x.last() > plan.xHigh / std::pow(10, 1 / 20.0) * 0.999);
    QCOMPARE(plan.xLow * d.frequencyScale, circuit::viewRange(d).lowHz);

    QStringList labels;
    QList<bool> left;
    for (const ChartMarker& m : plan.markers) {
        labels << m.label;
        left << m.labelLeftOfLine;
        QVERIFY(m.x > plan.xLow && m.x < plan.xHigh);
    }
    QCOMPARE(labels, markers);
    QCOMPARE(left, leftOfLine);
    QCOMPARE(plan.markers.back().x, std::abs(d.designHz.back()) / d.frequencyScale);
    QVERIFY(plan.note.isEmpty());
}

void ResponseChartTest::rangesHoldTheCurves_data() {
    QTest::addColumn<int>("index");
    for (int index = 0; index < 26; ++index) QTest::addRow("module %d", index) << index;
}

// Every module: the levels' axis shows 0 dB and each computed level down to the floor of
// -80 dB and up to +40 dB, with room; the |Zin| axis each impedance within six decades of the
// highest.
void ResponseChartTest::rangesHoldTheCurves() {
    QFETCH(int, index);
    const Design d = calc::Worked(index);
    const ChartPlan plan = responseChartPlan(d, pointsOf(d), PartsOverlay{});
    QVERIFY(plan.yLow <= -3 && plan.yHigh >= 3);
    QVERIFY(plan.yLow >= -83 && plan.yHigh <= 43);
    double zHigh = 0;
    for (const ChartSeries& s : plan.series)
        if (s.rightAxis)
            for (double z : s.y) zHigh = std::max(zHigh, z);
    QVERIFY(plan.hasY2Range);
    QVERIFY(plan.y2Low > 0 && plan.y2Low < plan.y2High);
    for (const ChartSeries& s : plan.series)
        for (double y : s.y) {
            if (std::isnan(y)) continue;
            const QByteArray what = s.name.toUtf8() + " " + QByteArray::number(y);
            if (s.rightAxis) {
                if (y >= zHigh * 1e-6) QVERIFY2(y >= plan.y2Low && y <= plan.y2High, what);
            } else {
                QVERIFY2(y <= plan.yHigh || y > 40, what);
                QVERIFY2(y >= plan.yLow || y < -80, what);
            }
        }
}

// Points that could not be computed leave a gap in every curve and no trace in the ranges,
// whatever numbers they carry.
void ResponseChartTest::uncomputedPointsAreGaps() {
    const Design d = calc::Worked(kBandSection);
    std::vector<ResponsePoint> points = pointsOf(d);
    std::vector<ResponsePoint> computed;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k % 7 == 3) {
            points[k].computed = false;
            points[k].s21Db = points[k].returnLossDb = 250;
            points[k].zinOhms = 1e14;
        } else {
            computed.push_back(points[k]);
        }
    }
    const ChartPlan plan = responseChartPlan(d, points, PartsOverlay{});
    for (const ChartSeries& s : plan.series)
        for (std::size_t k = 0; k < points.size(); ++k) QCOMPARE(std::isnan(s.y[k]), k % 7 == 3);
    const ChartPlan reference = responseChartPlan(d, computed, PartsOverlay{});
    QCOMPARE(plan.yLow, reference.yLow);
    QCOMPARE(plan.yHigh, reference.yHigh);
    QCOMPARE(plan.y2Low, reference.y2Low);
    QCOMPARE(plan.y2High, reference.y2High);

    // nothing computed: no |Zin| range at all, levels around 0 dB
    for (ResponsePoint& p : points) p.computed = false;
    const ChartPlan none = responseChartPlan(d, points, PartsOverlay{});
    QVERIFY(!none.hasY2Range);
    QCOMPARE(none.yLow, -3.0);
    QCOMPARE(none.yHigh, 3.0);
    QCOMPARE(none.markers.size(), std::size_t(2));
}

void ResponseChartTest::partsOverlay_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("levels");  // curves the parts redraw: tweeter, woofer, sum; or S21
    QTest::newRow("crossover") << kCrossover << 3;
    QTest::newRow("band section") << kBandSection << 1;
}

// The band around each redrawn level filled in that level's colour between its two edges, the
// curves with standard values dashed, each kind named once in the legend; gaps where a
// frequency could not be computed.
void ResponseChartTest::partsOverlay() {
    QFETCH(int, index);
    QFETCH(int, levels);
    const Design d = calc::Worked(index);
    const std::vector<ResponsePoint> points = pointsOf(d);
    const ChartPlan ideal = responseChartPlan(d, points, PartsOverlay{});

    PartsOverlay overlay;
    overlay.standard = pointsOf(d, 5);
    overlay.standard[1].computed = false;
    for (const ResponsePoint& p : overlay.standard) overlay.band.hz.push_back(p.hz);
    const std::size_t n = overlay.band.hz.size();
    overlay.band.computed.assign(n, true);
    overlay.band.computed[2] = false;
    overlay.band.low.assign(levels, std::vector<double>(n, -10));
    overlay.band.high.assign(levels, std::vector<double>(n, -5));
    overlay.note = "f0 moves by +1.2 %";
    const ChartPlan plan = responseChartPlan(d, points, overlay);

    const std::size_t first = ideal.series.size();
    QCOMPARE(plan.series.size(), first + 3 * levels);
    const QStringList legend =
        names(ideal, true) + QStringList{"tolerance band", "standard values"};
    QCOMPARE(names(plan, true), legend);
    QCOMPARE(plan.yLow, ideal.yLow);  // the overlay does not move the axes
    QCOMPARE(plan.note, overlay.note);
    for (int t = 0; t < levels; ++t) {
        const ChartSeries& lower = plan.series[first + 2 * t];
        const ChartSeries& upper = plan.series[first + 2 * t + 1];
        const ChartSeries& standard = plan.series[first + 2 * levels + t];
        const QColor colour = ideal.series[t].color;
        QCOMPARE(upper.fillToward, int(first + 2 * t));
        QCOMPARE(upper.fill.rgb(), colour.rgb());
        QVERIFY(upper.fill.alpha() < 128);  // the curves stay visible through it
        QCOMPARE(lower.fillToward, -1);
        QCOMPARE(lower.y[0], -10.0);
        QCOMPARE(upper.y[0], -5.0);
        QVERIFY(std::isnan(lower.y[2]) && std::isnan(upper.y[2]));
        QCOMPARE(standard.color, colour);
        QCOMPARE(standard.style, Qt::DashLine);
        QVERIFY(!standard.rightAxis && !upper.rightAxis);
        QVERIFY(std::isnan(standard.y[1]) && !std::isnan(standard.y[0]));
        QCOMPARE(standard.x[0] * d.frequencyScale, overlay.standard[0].hz);
    }

    // a note alone adds no curve
    PartsOverlay noteOnly;
    noteOnly.note = "no standard values";
    const ChartPlan withNote = responseChartPlan(d, points, noteOnly);
    QCOMPARE(withNote.series.size(), first);
    QCOMPARE(withNote.note, noteOnly.note);
}

QTEST_GUILESS_MAIN(ResponseChartTest)
#include "tst_responsechart.moc"
