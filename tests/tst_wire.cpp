// Winding wire: the gauge tables and the enamel against published wire tables, copper's
// resistance and mass per metre against the copper wire tables, and the skin effect against
// the exact round-wire figures.
#include <QtTest>
#include <cmath>

#include "wire.h"

using wire::Enamel;
using wire::Gauge;

Q_DECLARE_METATYPE(wire::Gauge)
Q_DECLARE_METATYPE(wire::Enamel)

class WireTest : public QObject {
    Q_OBJECT

private slots:
    void copperResistanceAgainstTheWireTable_data();
    void copperResistanceAgainstTheWireTable();
    void copperMassAgainstTheWireTable();
    void awgFollowsItsDefinition();
    void swgAndEnamelAgainstThePublishedTable_data();
    void swgAndEnamelAgainstThePublishedTable();
    void skinEffectAgainstTheRoundWireTable_data();
    void skinEffectAgainstTheRoundWireTable();
    void skinDepthInCopper();
    void largestFittingAndNames();
    void refusesUnusableWire();
};

namespace {
constexpr double kMmPerFoot = 304.8;

double copperOf(Gauge gauge, int number) {
    return wire::wireOf(gauge, number, Enamel::Bare).value().copperMm;
}
}  // namespace

// NBS Handbook 100, "Copper Wire Tables" (1966), ohms per 1000 ft of annealed copper at 20 °C,
// as HyperPhysics reprints it ("Common Wire Gauges"). The table's resistivity is IEC 60028's;
// its diameters are the four-figure ones the gauge table holds, so they agree to 0.15 %.
void WireTest::copperResistanceAgainstTheWireTable_data() {
    QTest::addColumn<int>("awg");
    QTest::addColumn<double>("ohmsPer1000Feet");
    QTest::newRow("AWG 10") << 10 << 0.9989;
    QTest::newRow("AWG 14") << 14 << 2.525;
    QTest::newRow("AWG 18") << 18 << 6.385;
    QTest::newRow("AWG 22") << 22 << 16.14;
    QTest::newRow("AWG 26") << 26 << 40.81;
    QTest::newRow("AWG 30") << 30 << 103.2;
    QTest::newRow("AWG 40") << 40 << 1049.0;
}

void WireTest::copperResistanceAgainstTheWireTable() {
    QFETCH(int, awg);
    QFETCH(double, ohmsPer1000Feet);
    const double perMetre = wire::ohmsPerMetre(copperOf(Gauge::Awg, awg));
    const double table = ohmsPer1000Feet / (1000 * kMmPerFoot / 1000);
    QVERIFY2(qAbs(perMetre / table - 1) < 1.5e-3,
             qPrintable(QString("%1 Ω/m against %2").arg(perMetre).arg(table)));
}

// The same tables' pounds per 1000 ft (copper at 8.89 g/cm³): AWG 10 31.43, AWG 18 4.917,
// AWG 20 3.092.
void WireTest::copperMassAgainstTheWireTable() {
    const std::pair<int, double> rows[] = {{10, 31.43}, {18, 4.917}, {20, 3.092}};
    for (const auto& [awg, pounds] : rows) {
        const double gramsPerMetre = pounds * 453.59237 / kMmPerFoot;
        QVERIFY2(qAbs(wire::gramsPerMetre(copperOf(Gauge::Awg, awg)) / gramsPerMetre - 1) < 2e-3,
                 qPrintable(QString::number(awg)));
    }
}

// ASTM B258 defines the gauge: d = 0.005 in × 92^((36 − n)/39). Every tabulated diameter is that
// to its four figures, so a mistyped entry shows.
void WireTest::awgFollowsItsDefinition() {
    const auto table = wire::gaugeTable(Gauge::Awg);
    QCOMPARE(table.size(), std::size_t(31));
    for (const wire::GaugeSize& g : table) {
        const double defined = 0.127 * std::pow(92.0, (36.0 - g.number) / 39.0);
        QVERIFY2(qAbs(g.copperMm / defined - 1) < 5e-4, qPrintable(QString::number(g.number)));
    }
}

// The enamelled SWG sizes as IS 13730-0-1 (the Indian adoption of IEC 60317-0-1) tabulates them
// (Avanti Cables, "Diameters of enamelled round copper winding wires, SWG sizes"): copper
// diameter, and the largest overall diameter of grade 1 and of grade 2.
void WireTest::swgAndEnamelAgainstThePublishedTable_data() {
    QTest::addColumn<int>("swg");
    QTest::addColumn<double>("copperMm");
    QTest::addColumn<double>("grade1Mm");
    QTest::addColumn<double>("grade2Mm");
    QTest::newRow("SWG 13") << 13 << 2.337 << 2.415 << 2.455;
    QTest::newRow("SWG 16") << 16 << 1.626 << 1.698 << 1.735;
    QTest::newRow("SWG 18") << 18 << 1.219 << 1.285 << 1.318;
    QTest::newRow("SWG 20") << 20 << 0.914 << 0.976 << 1.008;
    QTest::newRow("SWG 24") << 24 << 0.559 << 0.605 << 0.629;
    QTest::newRow("SWG 26") << 26 << 0.457 << 0.501 << 0.523;
    QTest::newRow("SWG 30") << 30 << 0.315 << 0.349 << 0.367;
}

void WireTest::swgAndEnamelAgainstThePublishedTable() {
    QFETCH(int, swg);
    QFETCH(double, copperMm);
    QFETCH(double, grade1Mm);
    QFETCH(double, grade2Mm);
    const auto g1 = wire::wireOf(Gauge::Swg, swg, Enamel::Grade1);
    const auto g2 = wire::wireOf(Gauge::Swg, swg, Enamel::Grade2);
    QVERIFY(g1 && g2);
    QVERIFY(qAbs(g1->copperMm - copperMm) < 5e-4);
    QVERIFY2(qAbs(g1->overallMm - grade1Mm) < 1.5e-3, qPrintable(QString::number(g1->overallMm)));
    QVERIFY2(qAbs(g2->overallMm - grade2Mm) < 1.5e-3, qPrintable(QString::number(g2->overallMm)));
    QCOMPARE(wire::wireOf(Gauge::Swg, swg, Enamel::Bare)->overallMm, g1->copperMm);
}

// The AC/DC resistance ratio of a straight round wire against x = d/(√2·δ), as Terman's Radio
// Engineers' Handbook (1943), section 2, tabulates it from the Bessel-function solution.
void WireTest::skinEffectAgainstTheRoundWireTable_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("ratio");
    QTest::newRow("x = 1") << 1.0 << 1.005;
    QTest::newRow("x = 2") << 2.0 << 1.078;
    QTest::newRow("x = 3") << 3.0 << 1.318;
    QTest::newRow("x = 4") << 4.0 << 1.678;
    QTest::newRow("x = 5") << 5.0 << 2.043;
    QTest::newRow("x = 7") << 7.0 << 2.743;
    QTest::newRow("x = 10") << 10.0 << 3.799;
    QTest::newRow("x = 15") << 15.0 << 5.562;
    QTest::newRow("x = 20") << 20.0 << 7.328;
}

void WireTest::skinEffectAgainstTheRoundWireTable() {
    QFETCH(double, x);
    QFETCH(double, ratio);
    // The frequency at which 1 mm of copper has this x: δ = d/(√2·x), f = ρ/(π·µ0·δ²).
    const double delta = 1e-3 / (std::sqrt(2.0) * x);
    const double hz = wire::kCopperOhmMetre / (M_PI * 4e-7 * M_PI * delta * delta);
    const double got = wire::skinEffectRatio(1.0, hz);
    QVERIFY2(qAbs(got / ratio - 1) < 5e-4, qPrintable(QString::number(got, 'g', 8)));
    // The same wire at a thousandth of the frequency barely notices, and at DC not at all.
    QVERIFY(wire::skinEffectRatio(1.0, hz / 1e6) < 1.0001);
    QCOMPARE(wire::skinEffectRatio(1.0, 0), 1.0);
}

// Copper's skin depth: 66.1 µm at 1 MHz, 2.09 mm at 1 kHz (Terman; δ = 66.1 mm/√f).
void WireTest::skinDepthInCopper() {
    QVERIFY(qAbs(wire::skinDepthMm(1e6) - 0.0661) < 0.0002);
    QVERIFY(qAbs(wire::skinDepthMm(1e3) - 2.09) < 0.01);
    // Where the series hands over to the asymptote the ratio stays continuous.
    const double hz20 =
        wire::kCopperOhmMetre / (M_PI * 4e-7 * M_PI * std::pow(1e-3 / (std::sqrt(2.0) * 20), 2));
    QVERIFY(qAbs(wire::skinEffectRatio(1, hz20 * (1 - 1e-9)) /
                     wire::skinEffectRatio(1, hz20 * (1 + 1e-9)) -
                 1) < 1e-5);
    // Far beyond it, the exact solution: 35.6067 at x = 100 (J0/J1 of a complex argument evaluated
    // to 40 digits with mpmath).
    QVERIFY(qAbs(wire::skinEffectRatio(1, hz20 * 25) / 35.6067 - 1) < 1e-5);
}

void WireTest::largestFittingAndNames() {
    // 1.0 mm overall: AWG 18 (1.024 mm copper) is too thick; AWG 19 (0.912 mm) with grade 1
    // enamel (+0.062 mm, the standard's increase at 0.950 mm) is 0.974 mm and fits.
    const auto g = wire::largestFitting(Gauge::Awg, Enamel::Grade1, 1.0);
    QVERIFY(g);
    QCOMPARE(g->number, 19);
    QCOMPARE(wire::largestFitting(Gauge::Awg, Enamel::Bare, 1.024)->number, 18);
    QVERIFY(!wire::largestFitting(Gauge::Swg, Enamel::Grade2, 0.01));
    for (Gauge gauge : {Gauge::Metric, Gauge::Awg, Gauge::Swg})
        QCOMPARE(wire::gaugeFromName(wire::gaugeName(gauge)), std::optional(gauge));
    for (Enamel e : {Enamel::Bare, Enamel::Grade1, Enamel::Grade2})
        QCOMPARE(wire::enamelFromName(wire::enamelName(e)), std::optional(e));
    QCOMPARE(wire::gaugeFromName(" awg "), std::optional(Gauge::Awg));
    QVERIFY(!wire::gaugeFromName("BWG"));
    // A metric wire is its own copper diameter; grade 2 of 0.5 mm is the standard's 0.566 mm.
    QCOMPARE(wire::wireOf(Gauge::Metric, 0.5, Enamel::Grade2)->overallMm, 0.566);
}

void WireTest::refusesUnusableWire() {
    for (const double bad : {0.0, -1.0, qInf(), qQNaN()}) {
        QVERIFY(!wire::wireOf(Gauge::Metric, bad, Enamel::Grade1));
        QVERIFY(!wire::overallMm(bad, Enamel::Bare));
    }
    QVERIFY(!wire::wireOf(Gauge::Awg, 9, Enamel::Bare));   // not in the table
    QVERIFY(!wire::wireOf(Gauge::Swg, 41, Enamel::Bare));  // not in the table
    QVERIFY(!wire::wireOf(Gauge::Awg, 18.5, Enamel::Bare));
}

QTEST_APPLESS_MAIN(WireTest)
#include "tst_wire.moc"
