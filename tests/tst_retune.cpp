// Snap and re-tune: for every module at its worked inputs, E12 capacitors and re-tuned inductors
// keep the key frequencies within 1 % of the exact design; checked by the engine's own search,
// by the parts list's grid-based key frequency, and for five modules by ngspice.
#include <QtTest>
#include <cmath>

#include "calcfixtures.h"
#include "exports.h"
#include "parts.h"
#include "retune.h"
#include "spicerun.h"

using circuit::Complex;
using circuit::Design;
using eseries::Series;

class RetuneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { commonproc::LoadModuleTable(); }
    void keyFrequenciesOfTheExactDesign();
    void everyModuleKeepsItsFrequencies_data();
    void everyModuleKeepsItsFrequencies();
    void ngspiceAgrees_data();
    void ngspiceAgrees();
    void anotherKeyFunctionIsUsed();
};

namespace {

QString unit(int index) {
    return QString("module_%1").arg(index + 1, 2, 10, QChar('0'));
}

}  // namespace

// The exact design's key frequencies are its design frequencies: the crossing at f (both edges
// of a band). The matching networks' is their best match, which the parts list's own search
// (a grid of 801 points, then golden section) finds at the same frequency.
void RetuneTest::keyFrequenciesOfTheExactDesign() {
    for (int index = 0; index < 26; ++index) {
        const Design d = calc::Worked(index);
        const std::vector<double> f = circuit::markerFrequencies(d);
        const std::vector<double> k = parts::keyFrequencies(d, d);
        const parts::Key kind = parts::keyOf(d);
        QCOMPARE(k.size(), kind == parts::Key::Centre ? std::size_t(2) : std::size_t(1));
        if (kind == parts::Key::Match) {
            const auto grid = parts::keyFrequency(d, d);
            QVERIFY(grid);
            QVERIFY2(qAbs(k[0] / *grid - 1) < 1e-6, qPrintable(unit(index)));
            continue;
        }
        for (std::size_t j = 0; j < k.size(); ++j)
            QVERIFY2(qAbs(k[j] / f[j] - 1) < 1e-9,
                     qPrintable(QString("%1: %2 against %3").arg(unit(index)).arg(k[j]).arg(f[j])));
    }
    // Scaling every L and C by 1.1 moves every frequency by 1/1.1.
    Design scaled = calc::Worked(19);
    for (double& v : scaled.elementValue) v *= 1.1;
    const auto k = parts::keyFrequencies(calc::Worked(19), scaled);
    QCOMPARE(k.size(), std::size_t(2));
    QVERIFY(qAbs(k[0] / 9e3 - 1 / 1.1) < 1e-9 && qAbs(k[1] / 11e3 - 1 / 1.1) < 1e-9);
}

void RetuneTest::everyModuleKeepsItsFrequencies_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < 26; ++i) QTest::newRow(qPrintable(unit(i))) << i;
}

void RetuneTest::everyModuleKeepsItsFrequencies() {
    QFETCH(int, index);
    const Design ideal = calc::Worked(index);
    const parts::Retuned r = parts::snapAndRetune(ideal, Series::E12);
    QVERIFY2(r.ok, qPrintable(QString("worst %1 %").arg(r.worstPercent)));
    QVERIFY(r.worstPercent <= 1);
    QVERIFY(r.design.valid);
    // The capacitors are E12 values; the inductors moved off the exact ones.
    for (const auto& pc : circuit::partList(*ideal.circuit)) {
        const double v = r.design.elementValue[pc.slot];
        if (pc.type == circuit::ElementType::Capacitor)
            QCOMPARE(eseries::nearest(v, Series::E12).value(), v);
        else
            QVERIFY(v > 0 && std::isfinite(v));
    }
    // Snapping alone moves them further (or the capacitors were E12 already).
    const Design snapped = [&] {
        parts::Choice c;
        c.inductorSupply = parts::Supply::Wind;
        return parts::standardDesign(ideal, c);
    }();
    const auto moved = parts::keyFrequencies(ideal, snapped);
    if (moved.size() == r.exactHz.size()) {
        double worst = 0;
        for (std::size_t j = 0; j < moved.size(); ++j)
            worst = std::max(worst, std::abs(moved[j] / r.exactHz[j] - 1) * 100);
        QVERIFY(r.worstPercent <= worst + 1e-9);
    }
    // The parts list's own key frequency (a grid of 801 points with interpolation) agrees.
    const auto shift = parts::keyShiftPercent(ideal, r.design);
    QVERIFY(shift.has_value());
    QVERIFY2(qAbs(*shift) < 1, qPrintable(QString::number(*shift)));
}

void RetuneTest::ngspiceAgrees_data() {
    QTest::addColumn<int>("index");
    for (int i : {0, 2, 10, 19, 24}) QTest::newRow(qPrintable(unit(i))) << i;
}

// The re-tuned circuit's netlist run by ngspice, swept densely around each key frequency: where
// its level crosses the exact design's level at f (ngspice's own figure for the exact design)
// lies within 1 % of f; for the Collins network its best return loss lies within 1 % of the
// exact design's, both found in ngspice's sweep.
void RetuneTest::ngspiceAgrees() {
    QFETCH(int, index);
    const Design ideal = calc::Worked(index);
    const parts::Retuned r = parts::snapAndRetune(ideal, Series::E12);
    QVERIFY(r.ok);
    const bool crossover = circuit::isCrossover(*ideal.circuit);
    const int printed = crossover ? 6 : 8;
    const double k2 = 2 * std::sqrt(ideal.sourceOhms / ideal.loadOhms);
    // The figure of one printed row: the key level, or the return loss.
    auto level = [&](const std::vector<double>& row) {
        if (crossover)
            return 20 * std::log10(std::abs(Complex(row[2], row[3]))) -
                   20 * std::log10(std::abs(Complex(row[4], row[5])));
        return 20 * std::log10(std::abs(k2 * Complex(row[4], row[5])));
    };
    auto returnLoss = [&](const std::vector<double>& row) {
        const Complex vin(row[6], row[7]);
        return -20 * std::log10(std::abs(2.0 * vin - 1.0));  // Γ = 2·Vin/Vs − 1
    };
    auto sweep = [&](const Design& d, double lo, double hi, int points) {
        QString log;
        const auto rows = spice::printed(
            spice::withAnalysis(
                circuit::spiceNetlist(d, unit(index)),
                QString(".ac lin %1 %2 %3").arg(points).arg(lo, 0, 'g', 12).arg(hi, 0, 'g', 12),
                {}),
            printed, &log);
        if (rows.empty()) qWarning("%s", qPrintable(log.left(2000)));
        return rows;
    };
    const std::vector<double> f = circuit::markerFrequencies(ideal);
    if (parts::keyOf(ideal) == parts::Key::Match) {
        // The best match of each, exact and re-tuned, in ngspice's dense sweep.
        auto bestMatch = [&](const Design& d) {
            const double around = r.exactHz[0];
            const auto rows = sweep(d, around * 0.95, around * 1.05, 2001);
            std::size_t best = 0;
            for (std::size_t k = 1; k < rows.size(); ++k)
                if (returnLoss(rows[k]) > returnLoss(rows[best])) best = k;
            return rows.size() == 2001 ? rows[best][1] : 0.0;
        };
        const double exact = bestMatch(ideal), retuned = bestMatch(r.design);
        QVERIFY(qAbs(exact / r.exactHz[0] - 1) < 1e-4);
        QVERIFY2(qAbs(retuned / exact - 1) < 0.01, qPrintable(QString::number(retuned)));
        return;
    }
    const std::size_t keys = parts::keyOf(ideal) == parts::Key::Centre ? 2 : 1;
    for (std::size_t j = 0; j < keys; ++j) {
        const auto exact = sweep(ideal, f[j], f[j], 1);
        QCOMPARE(exact.size(), std::size_t(1));
        const double target = level(exact[0]);
        const double slope = level(sweep(ideal, f[j] * 1.001, f[j] * 1.001, 1).at(0)) - target;
        const auto rows = sweep(r.design, f[j] * 0.97, f[j] * 1.03, 1201);
        QCOMPARE(rows.size(), std::size_t(1201));
        std::optional<double> found;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const double a = level(rows[k - 1]) - target, b = level(rows[k]) - target;
            if ((a < 0) == (b < 0) || (b - a > 0) != (slope > 0)) continue;
            const double x = rows[k - 1][1] + (rows[k][1] - rows[k - 1][1]) * a / (a - b);
            if (!found || std::abs(x - f[j]) < std::abs(*found - f[j])) found = x;
        }
        QVERIFY2(found, qPrintable(QString("no crossing near %1 Hz").arg(f[j])));
        QVERIFY2(qAbs(*found / f[j] - 1) < 0.01, qPrintable(QString::number(*found)));
        // ngspice and the engine find the same crossing.
        QVERIFY(qAbs(*found / r.achievedHz[j] - 1) < 1e-4);
    }
}

// The key frequencies come from the function handed in (the design check's, when it lands).
void RetuneTest::anotherKeyFunctionIsUsed() {
    int calls = 0;
    const parts::KeyFrequencies counting = [&](const Design& ideal, const Design& actual) {
        ++calls;
        return parts::keyFrequencies(ideal, actual);
    };
    const parts::Retuned r = parts::snapAndRetune(calc::Worked(10), Series::E12, counting);
    QVERIFY(r.ok);
    QVERIFY(calls > 2);
    // A key function that finds nothing leaves the design exact and says so.
    const parts::Retuned none =
        parts::snapAndRetune(calc::Worked(10), Series::E12,
                             [](const Design&, const Design&) { return std::vector<double>{}; });
    QVERIFY(!none.ok);
    QCOMPARE(none.design.elementValue, calc::Worked(10).elementValue);
}

QTEST_GUILESS_MAIN(RetuneTest)
#include "tst_retune.moc"
