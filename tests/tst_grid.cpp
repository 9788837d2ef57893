// The engine under the design check and the ratings: the frequency grid that follows the
// circuit, the arm-by-arm analysis held to the nodal one, and the searches that refine peaks
// and crossings.
#include <QtTest>
#include <cmath>

#include "calcfixtures.h"
#include "designcheck.h"
#include "exports.h"
#include "grid.h"
#include "ladder.h"
#include "refine.h"

using namespace circuit;
using Values = QList<double>;

namespace {

QString unit(int index) {
    return QString("module_%1").arg(index + 1, 2, 10, QChar('0'));
}

bool onGrid(const std::vector<double>& hz, double f) {
    return std::find(hz.begin(), hz.end(), f) != hz.end();
}

// On the grid, or sharing a point with a typed frequency (or a range end) closer than 1e-5.
bool nearGrid(const std::vector<double>& hz, double f) {
    return std::any_of(hz.begin(), hz.end(), [&](double g) { return std::abs(g / f - 1) <= 1e-5; });
}

int inside(const std::vector<double>& hz, double low, double high) {
    return int(std::count_if(hz.begin(), hz.end(), [&](double f) { return low < f && f < high; }));
}

void designs() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    for (int i = 0; i < 26; ++i)
        QTest::addRow("%s worked", qPrintable(unit(i))) << i << calc::GoodInputs(i);
    QTest::newRow("module_22 7.0-7.3 MHz") << 21 << Values{7000, 7300, 50};
    QTest::newRow("module_20 9-11 kHz") << 19 << Values{9, 11, 600};
    QTest::newRow("module_24 10.10-10.15 MHz") << 23 << Values{10100, 10150, 600};
    QTest::newRow("module_25 0.3-3 kHz") << 24 << Values{0.3, 3, 600};
    QTest::newRow("module_01 2k to 1k") << 0 << Values{2, 1, 7, 0};
    QTest::newRow("module_07 1 kHz 4 ohm") << 6 << Values{1, 4};
}

}  // namespace

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { commonproc::LoadModuleTable(); }
    void gridFollowsTheCircuit_data() { designs(); }
    void gridFollowsTheCircuit();
    void sweepsStayClearOfRounding_data() { designs(); }
    void sweepsStayClearOfRounding();
    void ladderAgreesWithNodal_data() { designs(); }
    void ladderAgreesWithNodal();
    void searchesFindWhatSamplesMiss_data();
    void searchesFindWhatSamplesMiss();
};

// The exported grid runs from the range's lower end to its upper end exactly, never coarser
// than 50 points a decade, never finer than the seven printed digits tell apart; the typed
// frequencies lie on it and every edge, notch, peak, crossing and best match found; every band
// found, and a band section's typed band, hold at least 64 points however narrow.
void GridTest::gridFollowsTheCircuit() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    const Design d = calc::Designed(index, inputs);
    const DesignCheck check = checkDesign(d);
    QVERIFY(check.computed);
    const std::vector<double> hz = exportFrequencies(d);
    const Range r = plotRange(d);
    QCOMPARE(hz.front(), r.lowHz);
    QCOMPARE(hz.back(), r.highHz);
    for (std::size_t k = 1; k < hz.size(); ++k) {
        const double step = std::log(hz[k] / hz[k - 1]);
        QVERIFY2(step >= kFinestStep * (1 - 1e-6), qPrintable(QString::number(hz[k], 'g', 12)));
        QVERIFY2(step <= std::log(10.0) / kBasePointsPerDecade * (1 + 1e-9),
                 qPrintable(QString::number(hz[k], 'g', 12)));
    }
    for (double f : markerFrequencies(d)) QVERIFY(onGrid(hz, f));
    for (double f : check.landmarks) QVERIFY2(nearGrid(hz, f), qPrintable(QString::number(f)));
    std::optional<double> lower, upper;
    for (const CheckItem& i : check.items) {
        if (i.kind == CheckKind::LowerEdge && i.found) lower = i.value;
        if (i.kind == CheckKind::UpperEdge && i.found) upper = i.value;
    }
    if (lower && upper)
        QVERIFY2(inside(hz, *lower, *upper) >= 64 - 1,
                 qPrintable(QString::number(inside(hz, *lower, *upper))));
    const auto typed = markerFrequencies(d);
    if (typed.size() == 2) QVERIFY(inside(hz, typed[0], typed[1]) >= 64 - 1);
    // The exports say the same frequencies: the CSV's first column is the grid.
    const QStringList csv = responseCsv(d, analyse(d, hz)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(csv.size(), int(hz.size()) + 1);
    QCOMPARE(csv[1].section(',', 0, 0).toDouble(), r.lowHz);
    QCOMPARE(csv.last().section(',', 0, 0).toDouble(), r.highHz);
}

// ngspice counts floor(decades·perDecade) steps from the two printed ends of a sweep: every
// sweep of the netlist puts that product well inside a whole step, so the rounding of its
// twelve printed digits cannot change the count, and the points it gives are the grid's.
void GridTest::sweepsStayClearOfRounding() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    const FrequencyGrid grid = designGrid(calc::Designed(index, inputs));
    std::vector<double> points;
    for (const SpiceSweep& s : spiceSweeps(grid)) {
        const double from = QString::number(s.fromHz, 'g', 12).toDouble();
        const double to = QString::number(s.toHz, 'g', 12).toDouble();
        if (s.perDecade == 0) {
            QCOMPARE(s.points, 1);
            points.push_back(from);
            continue;
        }
        const double count = std::log10(to / from) * s.perDecade;
        const double clearance = std::min(count - std::floor(count), std::ceil(count) - count);
        QVERIFY2(clearance > 0.1, qPrintable(QString::number(count, 'g', 12)));
        const int steps = int(std::floor(count));
        QCOMPARE(steps + 1, s.points);
        for (int k = 0; k <= steps; ++k)
            points.push_back(from * std::pow(to / from, double(k) / steps));
    }
    QCOMPARE(points.size(), grid.hz.size());
    for (std::size_t k = 0; k < points.size(); ++k)
        QVERIFY2(std::abs(points[k] / grid.hz[k] - 1) < 1e-11, qPrintable(QString::number(k)));
}

// The arm-by-arm analysis gives the nodal analysis's port figures and every part's largest
// voltage and current, at every point of the design's grid.
void GridTest::ladderAgreesWithNodal() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    const Design d = calc::Designed(index, inputs);
    const LadderAnalysis ladder(d);
    const Network net = network(d);
    QHash<QString, Slot> slotOf;
    for (const PartCount& pc : partList(*d.circuit)) slotOf.insert(pc.symbol, pc.slot);
    const std::vector<double> hz = exportFrequencies(d);
    const auto points = analyse(d, hz);
    auto same = [](Complex a, Complex b) { return std::abs(a - b) <= 1e-7 * std::abs(b) + 1e-12; };
    int compared = 0;
    for (std::size_t k = 0; k < hz.size(); ++k) {
        LadderAnalysis::Port port;
        std::vector<Complex> volts, amps;
        if (!ladder.port(hz[k], port) || !ladder.parts(hz[k], volts, amps)) continue;
        const ResponsePoint& p = points[k];
        QVERIFY(p.computed);
        // Deep in a notch the figures are rounding noise on both sides.
        if (isCrossover(*d.circuit)) {
            QVERIFY(same(port.tweeter, p.tweeter) && same(port.woofer, p.woofer));
        } else if (p.s21Db > -100) {
            QVERIFY2(same(port.s21, p.s21), qPrintable(QString::number(hz[k])));
            QVERIFY2(same(port.zin, p.zin), qPrintable(QString::number(hz[k])));
        } else {
            continue;
        }
        std::array<double, kSlots> fromLadder{}, fromNodal{};
        for (std::size_t c = 0; c < volts.size(); ++c) {
            const auto& copy = ladder.copies()[c];
            const double s = std::abs(copy.type == ElementType::Capacitor ? volts[c] : amps[c]);
            fromLadder[copy.slot] = std::max(fromLadder[copy.slot], s);
        }
        const std::vector<Complex> across = branchVoltages(net, hz[k]);
        for (std::size_t b = 0; b < net.branches.size(); ++b) {
            const auto& branch = net.branches[b];
            if (branch.kind == 'R') continue;
            const Slot slot = slotOf.value(branch.name.left(branch.name.lastIndexOf('_')));
            const double s = branch.kind == 'C'
                                 ? std::abs(across[b])
                                 : std::abs(across[b]) / (2 * M_PI * hz[k] * branch.value);
            fromNodal[slot] = std::max(fromNodal[slot], s);
        }
        for (int s = 0; s < kSlots; ++s)
            QVERIFY2(std::abs(fromLadder[s] - fromNodal[s]) <= 1e-7 * fromNodal[s] + 1e-15,
                     qPrintable(QString("slot %1 at %2 Hz").arg(s).arg(hz[k])));
        ++compared;
    }
    QVERIFY(compared > int(hz.size()) * 9 / 10);
}

void GridTest::searchesFindWhatSamplesMiss_data() {
    QTest::addColumn<double>("width");  // of a resonance's peak, far below the bracket
    QTest::addColumn<double>("centre");
    QTest::newRow("rounded peak") << 0.3 << 0.41;
    QTest::newRow("narrow peak") << 1e-4 << 0.5003;
    QTest::newRow("cusp") << 0.0 << 0.137;
}

// The largest value of a peak far narrower than the bracket it starts from, and of an exact
// cusp (a perfect match, an exact notch), to the tolerance asked; and a crossing of a level.
void GridTest::searchesFindWhatSamplesMiss() {
    QFETCH(double, width);
    QFETCH(double, centre);
    int calls = 0;
    auto f = [&](double x) {
        ++calls;
        return width > 0 ? 1 / (1 + std::pow((x - centre) / width, 2)) : -std::abs(x - centre);
    };
    // The bracket's middle sample is the best of three, as on a sampled curve.
    const double a = centre - 0.37, b = centre + 0.29, x = centre + 0.01;
    const Extremum e = maximise(f, a, x, f(x), b, 1e-12);
    QVERIFY2(std::abs(e.x - centre) < 1e-6, qPrintable(QString::number(e.x, 'g', 15)));
    QVERIFY(e.value >= f(centre) - 1e-9);
    QVERIFY(calls < 200);
    auto g = [&](double v) { return f(v) - f(centre + 0.2); };
    const double root = crossing(g, centre, g(centre), centre + 0.5, 1e-13);
    QVERIFY(std::abs(root - (centre + 0.2)) < 1e-12);
}

QTEST_GUILESS_MAIN(GridTest)
#include "tst_grid.moc"
