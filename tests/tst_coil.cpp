// Coil winding: Wheeler's single-layer formula against the handbook's worked examples, the
// close-wound turns as its inverse, and turns on a core from AL.
#include <QtTest>

#include "coil.h"

class CoilTest : public QObject {
    Q_OBJECT

private slots:
    void wheelerHandbookExamples();
    void closeWoundTurnsInvertWheeler_data();
    void closeWoundTurnsInvertWheeler();
    void coreTurns_data();
    void coreTurns();
    void refusesUnusableInput();
};

namespace {
constexpr double kInch = 25.4;
}

// ARRL Handbook, "Inductors", air-core inductance (Wheeler's formula in inches):
// 48 turns wound at 32 turns per inch on a 3/4 inch diameter: l = 48/32 = 1.5 in,
// L = 0.75² × 48² / (18 × 0.75 + 40 × 1.5) = 1296 / 73.5 = 17.6 µH.
// And the other way: a 10.0 µH coil 1 inch in diameter and 1.25 inch long needs
// n = √(10 × (18 × 1 + 40 × 1.25)) / 1 = √680 = 26.08 turns.
void CoilTest::wheelerHandbookExamples() {
    QCOMPARE(coil::wheelerMicrohenry(0.75 * kInch, 1.5 * kInch, 48), 1296.0 / 73.5);
    QVERIFY(qAbs(coil::wheelerMicrohenry(0.75 * kInch, 1.5 * kInch, 48) - 17.6) < 0.05);
    QVERIFY(qAbs(coil::wheelerMicrohenry(1 * kInch, 1.25 * kInch, 26.08) - 10.0) < 0.01);
    // The first example is close wound with 1/32 inch wire: the turns come back as 48.
    const double wire = kInch / 32;
    const std::optional<double> n = coil::closeWoundTurns(1296.0 / 73.5, 0.75 * kInch - wire, wire);
    QVERIFY(n.has_value());
    QVERIFY(qAbs(*n - 48) < 1e-9);
}

// For any inductance: the turns found, wound close (l = n·w) on diameter former + wire, give
// that inductance back by Wheeler's formula.
void CoilTest::closeWoundTurnsInvertWheeler_data() {
    QTest::addColumn<double>("microhenry");
    QTest::addColumn<double>("formerMm");
    QTest::addColumn<double>("wireMm");
    QTest::newRow("0.1 µH, 6 mm, 1 mm") << 0.1 << 6.0 << 1.0;
    QTest::newRow("2.2 µH, 10 mm, 0.8 mm") << 2.2 << 10.0 << 0.8;
    QTest::newRow("9549 µH, 30 mm, 0.2 mm") << 9549.297 << 30.0 << 0.2;
    QTest::newRow("1 nH, 3 mm, 1.5 mm") << 0.001 << 3.0 << 1.5;
}

void CoilTest::closeWoundTurnsInvertWheeler() {
    QFETCH(double, microhenry);
    QFETCH(double, formerMm);
    QFETCH(double, wireMm);
    const std::optional<double> n = coil::closeWoundTurns(microhenry, formerMm, wireMm);
    QVERIFY(n.has_value());
    QVERIFY(*n > 0);
    const double back = coil::wheelerMicrohenry(formerMm + wireMm, *n * wireMm, *n);
    QVERIFY2(qAbs(back / microhenry - 1) < 1e-12, qPrintable(QString::number(back)));
}

void CoilTest::coreTurns_data() {
    QTest::addColumn<double>("microhenry");
    QTest::addColumn<double>("al");
    QTest::addColumn<double>("turns");
    // N = √(L/AL): 10 µH = 10000 nH on AL 100 nH/t² is √100 = 10 turns.
    QTest::newRow("10 µH on AL 100") << 10.0 << 100.0 << 10.0;
    QTest::newRow("1 µH on AL 25") << 1.0 << 25.0 << std::sqrt(40.0);
    QTest::newRow("2.5 mH on AL 250") << 2500.0 << 250.0 << 100.0;
}

void CoilTest::coreTurns() {
    QFETCH(double, microhenry);
    QFETCH(double, al);
    QFETCH(double, turns);
    QCOMPARE(coil::coreTurns(microhenry, al).value(), turns);
}

void CoilTest::refusesUnusableInput() {
    for (const double bad : {0.0, -1.0, qInf(), qQNaN()}) {
        QVERIFY(!coil::closeWoundTurns(bad, 10, 1).has_value());
        QVERIFY(!coil::closeWoundTurns(1, bad, 1).has_value());
        QVERIFY(!coil::closeWoundTurns(1, 10, bad).has_value());
        QVERIFY(!coil::coreTurns(bad, 100).has_value());
        QVERIFY(!coil::coreTurns(1, bad).has_value());
    }
}

QTEST_APPLESS_MAIN(CoilTest)
#include "tst_coil.moc"
