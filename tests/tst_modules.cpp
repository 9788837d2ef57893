// The calculators one by one: the worked values of the design tables, every failure rule, the
// Collins filter's input test and its choice of inductor formula.
#include <QtTest>

#include "calcfixtures.h"
#include "moduletable.h"

using namespace commonproc;
using calc::kInf;
using calc::kNaN;
using calc::Result;

class ModulesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LoadModuleTable(); }
    void workedValues_data();
    void workedValues();
    void arithmeticFailure_data();
    void arithmeticFailure();
    void overflowAnywhere_data();
    void overflowAnywhere();
    void collinsRefusesUpwardMatch_data();
    void collinsRefusesUpwardMatch();
    void collinsFormulaChoice_data();
    void collinsFormulaChoice();
    void collinsDefaultQualityFactor_data();
    void collinsDefaultQualityFactor();
};

namespace {
using Values = QList<double>;

// The design tables' worked values, to three decimals.
struct Worked {
    int index;
    Values inputs;
    Values outputs;
};

const Worked kWorked[] = {
    // Collins filter: Q = 0 means 12; formula A for a large ratio at high Q, B otherwise.
    {0, {5, 0.05, 3.5, 0}, {114.286, 11.429, 20.542}},
    {0, {5, 0.05, 3.5, 5}, {114.286, 11.429, 0.154}},
    {0, {2, 1, 7, 0}, {142.857, 101.015, 1.397}},
    // Seefried transformer, 50 Ω to 200 Ω at 7 MHz.
    {1, {50, 200, 7}, {227.364, 2.274}},
    // Crossovers at 3 kHz into 8 Ω.
    {2, {3, 8}, {6.631, 424.413}},
    {3, {3, 8}, {6.631, 424.413}},
    {4, {3, 8}, {9.378, 424.413, 300.105}},
    {5, {3, 8}, {4.689, 300.105}},
    {6, {3, 8}, {13.263, 4.145, 6.631, 679.061, 424.413, 212.207}},
    {7, {3, 8}, {6.631, 3.316, 10.610, 424.413, 848.826, 265.258}},
    // Low-pass sections.
    {8, {1, 50}, {3183.099, 7957.747}},
    {8, {10, 600}, {26.526, 9549.297}},
    {8, {100, 75}, {21.221, 119.366}},
    {8, {-1, 50}, {-3183.099, -7957.747}},
    {9, {1, 50}, {3183.099, 15915.494}},
    {9, {10, 600}, {26.526, 19098.593}},
    {9, {100, 75}, {21.221, 238.732}},
    {10, {1, 50}, {6366.198, 7957.747}},
    {10, {10, 600}, {53.052, 9549.297}},
    {10, {100, 75}, {42.441, 119.366}},
    {11, {1, 50}, {6366.198, 3978.874}},
    {11, {10, 600}, {53.052, 4774.648}},
    {11, {100, 75}, {42.441, 59.683}},
    {12, {1, 50}, {3183.099, 7957.747}},
    {12, {10, 600}, {26.526, 9549.297}},
    {12, {100, 75}, {21.221, 119.366}},
    // High-pass sections.
    {13, {1, 50}, {3183.099, 7957.747}},
    {13, {10, 600}, {26.526, 9549.297}},
    {13, {100, 75}, {21.221, 119.366}},
    {14, {1, 50}, {3183.099, 3978.874}},
    {14, {10, 600}, {26.526, 4774.648}},
    {14, {100, 75}, {21.221, 59.683}},
    {15, {1, 50}, {1591.549, 7957.747}},
    {15, {10, 600}, {13.263, 9549.297}},
    {15, {100, 75}, {10.610, 119.366}},
    {15, {1, -50}, {-1591.549, -7957.747}},
    {16, {1, 50}, {6366.198, 3978.874}},
    {16, {10, 600}, {53.052, 4774.648}},
    {16, {100, 75}, {42.441, 59.683}},
    {17, {1, 50}, {3183.099, 7957.747}},
    {17, {10, 600}, {26.526, 9549.297}},
    {17, {100, 75}, {21.221, 119.366}},
    // Band-pass sections.
    {18, {9, 11, 600}, {5.305, 132.629, 47746.483, 1909.859}},
    {18, {100, 200, 50}, {14.147, 31.831, 79.577, 35.368}},
    {18, {0, 2, 50}, {6366.198, 1591.549, 3978.874, 15915.494}},
    {19, {9, 11, 600}, {5.305, 265.258, 47746.483, 954.930}},
    {19, {100, 200, 50}, {14.147, 63.662, 79.577, 17.684}},
    {20, {9, 11, 600}, {2.653, 132.629, 95492.966, 1909.859}},
    {20, {100, 200, 50}, {7.074, 31.831, 159.155, 35.368}},
    {21, {9, 11, 600}, {10.610, 265.258, 23873.241, 954.930}},
    {21, {100, 200, 50}, {28.294, 63.662, 39.789, 17.684}},
    // Band-stop sections.
    {22, {9, 11, 600}, {5.305, 132.629, 47746.483, 1909.859}},
    {22, {100, 200, 50}, {14.147, 31.831, 79.577, 35.368}},
    {22, {0, 2, 50}, {6366.198, 1591.549, 3978.874, 15915.494}},
    {23, {9, 11, 600}, {10.610, 132.629, 23873.241, 1909.859}},
    {23, {100, 200, 50}, {28.294, 31.831, 39.789, 35.368}},
    {24, {9, 11, 600}, {2.653, 132.629, 95492.966, 1909.859}},
    {24, {100, 200, 50}, {7.074, 31.831, 159.155, 35.368}},
    {25, {9, 11, 600}, {10.610, 265.258, 23873.241, 954.930}},
    {25, {100, 200, 50}, {28.294, 63.662, 39.789, 17.684}},
};

QByteArray unitName(int index) {
    return QByteArray("module_") + QByteArray::number(index + 1).rightJustified(2, '0');
}

// Calculates with the module's good inputs; the outputs are then all non-zero.
Result primed(int index) {
    const Result r = calc::Run(index, calc::GoodInputs(index));
    for (int s = 0; s < calc::ShapeOf(index).outputs; ++s)
        if (r.out[s] == 0.0) qFatal("good inputs of %s give a zero output", unitName(index).data());
    return r;
}
}  // namespace

void ModulesTest::workedValues_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    QTest::addColumn<Values>("outputs");
    for (const Worked& w : kWorked)
        QTest::addRow("%s(%s)", unitName(w.index).data(), qPrintable(calc::Text(w.inputs)))
            << w.index << w.inputs << w.outputs;
}

void ModulesTest::workedValues() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    QFETCH(Values, outputs);
    // Slots the module does not read hold garbage: they must change nothing.
    for (int s = inputs.size(); s < kSlots; ++s) SetModuleInput(index, s, kNaN);
    const Result r = calc::Run(index, inputs);
    QVERIFY(r.ok);
    for (int s = 0; s < outputs.size(); ++s)
        QVERIFY2(qAbs(r.out[s] - outputs[s]) < 0.0005,
                 qPrintable(QString("slot %1: %2").arg(s).arg(r.out[s], 0, 'f', 6)));
    for (int s = outputs.size(); s < kSlots; ++s) QCOMPARE(r.out[s], 0.0);
}

void ModulesTest::arithmeticFailure_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    QTest::newRow("module_01 f=0") << 0 << Values{5, 0.05, 0, 0};
    QTest::newRow("module_01 Z2=0") << 0 << Values{5, 0, 3.5, 0};
    QTest::newRow("module_01 Z2<0") << 0 << Values{5, -1, 3.5, 0};
    QTest::newRow("module_01 Z1=Z2=0") << 0 << Values{0, 0, 3.5, 0};
    QTest::newRow("module_02 Z1=0") << 1 << Values{0, 200, 7};
    QTest::newRow("module_02 Z2=0") << 1 << Values{50, 0, 7};
    QTest::newRow("module_02 f=0") << 1 << Values{50, 200, 0};
    QTest::newRow("module_02 Z1*Z2<0") << 1 << Values{-50, 200, 7};
    for (int i = 2; i <= 17; ++i) {
        QTest::addRow("%s f=0", unitName(i).data()) << i << Values{0, 8};
        QTest::addRow("%s Z=0", unitName(i).data()) << i << Values{3, 0};
        QTest::addRow("%s f=NaN", unitName(i).data()) << i << Values{kNaN, 8};
    }
    for (int i = 18; i <= 25; ++i) {
        QTest::addRow("%s fmin=fmax", unitName(i).data()) << i << Values{10, 10, 600};
        QTest::addRow("%s Z=0", unitName(i).data()) << i << Values{9, 11, 0};
        QTest::addRow("%s fmin=-fmax", unitName(i).data()) << i << Values{-5, 5, 600};
        QTest::addRow("%s all 0", unitName(i).data()) << i << Values{0, 0, 0};
        QTest::addRow("%s fmax=inf", unitName(i).data()) << i << Values{9, kInf, 600};
    }
}

// A failure zeroes every output, even those of an earlier success, and touches no input; the
// next good calculation gives normal values again.
void ModulesTest::arithmeticFailure() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    const Result before = primed(index);
    QVERIFY(before.ok);

    const Result failed = calc::Run(index, inputs);
    QVERIFY(!failed.ok);
    QVERIFY2(calc::AllZero(failed), qPrintable(calc::Text(failed)));
    for (int s = 0; s < inputs.size(); ++s)
        QVERIFY(calc::SameBits(ModuleAt(index)->GetInputValue(s), inputs[s]));

    QVERIFY(calc::Same(calc::Run(index, calc::GoodInputs(index)), before));
}

void ModulesTest::overflowAnywhere_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    QTest::addColumn<bool>("ok");
    // Without the guard every output would read as a clean finite number here.
    QTest::addColumn<bool>("hiddenWithoutGuard");
    for (int i = 18; i <= 25; ++i) {
        // ω0² overflows; 1/∞ would turn C1 and L2 into plausible zeros.
        QTest::addRow("%s omega0 squared", unitName(i).data())
            << i << Values{1e300, 2e300, 600} << false << true;
        // Every intermediate is finite; C1 and C2 overflow only when scaled to nF.
        QTest::addRow("%s scaled to nF", unitName(i).data())
            << i << Values{9, 11, 1e-305} << false << false;
    }
    // F = 1000·f overflows; every output of the unguarded run would read 0.
    QTest::newRow("module_10 F") << 9 << Values{1e306, 50} << false << true;
    QTest::newRow("module_09 scaled to nF") << 8 << Values{1e-300, 1e-5} << false << false;
    QTest::newRow("module_03 scaled to uF") << 2 << Values{1e-300, 1e-8} << false << false;
    // W = 2π·F is finite but 4π·F is not: only the modules that form 4π·F fail.
    QTest::newRow("module_07 4 pi F") << 6 << Values{1.5e304, 1e-5} << false << true;
    QTest::newRow("module_08 4 pi F") << 7 << Values{1.5e304, 1e-5} << false << true;
    QTest::newRow("module_03 W finite") << 2 << Values{1.5e304, 1e-5} << true << true;
    QTest::newRow("module_05 W finite") << 4 << Values{1.5e304, 1e-5} << true << true;
    QTest::newRow("module_02 Z1*Z2") << 1 << Values{1e200, 1e200, 7} << false << false;
    // 10·Z2 overflows in the choice of formula; formula A would go on with finite values.
    QTest::newRow("module_01 10*Z2") << 0 << Values{-1, -1e308, 1, 12} << false << true;
    // Formula A never forms 2π·f, so a huge f does not fail it.
    QTest::newRow("module_01 formula A, huge f") << 0 << Values{1, 0.1, 1e308, 12} << true << true;
}

void ModulesTest::overflowAnywhere() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    QFETCH(bool, ok);
    QFETCH(bool, hiddenWithoutGuard);
    primed(index);
    const Result r = calc::Run(index, inputs);
    QCOMPARE(r.ok, ok);
    if (!ok) QVERIFY2(calc::AllZero(r), qPrintable(calc::Text(r)));
    for (double v : r.out) QVERIFY(std::isfinite(v));

    CircuitModule::Values in{}, unguarded{};
    std::copy(inputs.begin(), inputs.end(), in.begin());
    ModuleAt(index)->ComputeUnguarded(in, unguarded);
    bool allFinite = true;
    for (double v : unguarded) allFinite = allFinite && std::isfinite(v);
    QCOMPARE(allFinite, hiddenWithoutGuard);
}

void ModulesTest::collinsRefusesUpwardMatch_data() {
    QTest::addColumn<Values>("inputs");
    QTest::newRow("Z1<Z2") << Values{1, 2, 7, 0};
    QTest::newRow("Z1 NaN") << Values{kNaN, 1, 7, 0};
    QTest::newRow("Z2 NaN") << Values{5, kNaN, 7, 0};
    QTest::newRow("both NaN") << Values{kNaN, kNaN, 7, 0};
    QTest::newRow("Z1<Z2 and f=0") << Values{1, 2, 0, 0};
}

// A refused input computes nothing: the previous results stay, and false reports it.
void ModulesTest::collinsRefusesUpwardMatch() {
    QFETCH(Values, inputs);
    const Result before = primed(0);
    const Result refused = calc::Run(0, inputs);
    QVERIFY(!refused.ok);
    QVERIFY2(calc::Same(Result{true, refused.out}, before), qPrintable(calc::Text(refused)));
    QVERIFY(calc::Same(calc::Run(0, calc::GoodInputs(0)), before));
}

void ModulesTest::collinsFormulaChoice_data() {
    QTest::addColumn<Values>("inputs");
    QTest::addColumn<bool>("formulaA");
    QTest::newRow("Z1=10*Z2, Q=10") << Values{10, 1, 7, 10} << true;
    QTest::newRow("Z1=10*Z2, Q=9.999") << Values{10, 1, 7, 9.999} << false;
    QTest::newRow("Z1>10*Z2, Q<10") << Values{50, 1, 7, 5} << false;
    QTest::newRow("Z1<10*Z2, Q>=10") << Values{9.99, 1, 7, 20} << false;
    QTest::newRow("Z1>10*Z2, Q=0 means 12") << Values{5, 0.05, 3.5, 0} << true;
    QTest::newRow("Z1=Z2") << Values{2, 2, 7, 0} << false;
}

// Which inductor formula ran shows in L; the two formulas are written out here as the design
// notes give them.
void ModulesTest::collinsFormulaChoice() {
    QFETCH(Values, inputs);
    QFETCH(bool, formulaA);
    const double Z1 = inputs[0], Z2 = inputs[1], f = inputs[2];
    const double Q = inputs[3] == 0 ? 12 : inputs[3];
    const double C1 = 2000 / (f * Z1);
    const double C2 = C1 / std::sqrt(Z1 / Z2);
    const double a = std::sqrt(Z1 * Z2) * C1 * Z1 / 145 + 13 * Z1 / f;
    const double twoPiF = 2 * M_PI * f;
    const double b = (twoPiF * C2 * Z1 * Z2 + Z1 * Q) / (twoPiF * (Q * Q + 1));
    QVERIFY(qAbs(a - b) > 1e-3 * qAbs(b));  // the row tells the formulas apart

    const Result r = calc::Run(0, inputs);
    QVERIFY(r.ok);
    QCOMPARE(r.out[0], C1);
    QCOMPARE(r.out[1], C2);
    const double expected = formulaA ? a : b;
    QVERIFY2(qAbs(r.out[2] - expected) <= 1e-12 * qAbs(expected),
             qPrintable(QString("L = %1, A = %2, B = %3").arg(r.out[2]).arg(a).arg(b)));
    if (Z1 == Z2) QVERIFY(calc::SameBits(r.out[1], r.out[0]));
}

void ModulesTest::collinsDefaultQualityFactor_data() {
    QTest::addColumn<Values>("inputs");
    QTest::newRow("formula A") << Values{5, 0.05, 3.5};
    QTest::newRow("formula B") << Values{2, 1, 7};
    QTest::newRow("negative f") << Values{3, 1, -2};
}

// Q = 0 computes with 12 but leaves the stored 0 alone.
void ModulesTest::collinsDefaultQualityFactor() {
    QFETCH(Values, inputs);
    const Result with12 = calc::Run(0, inputs + Values{12});
    const Result with0 = calc::Run(0, inputs + Values{0});
    QVERIFY(with0.ok);
    QVERIFY2(calc::Same(with0, with12), qPrintable(calc::Text(with0) + " / " + calc::Text(with12)));
    QVERIFY(calc::SameBits(ModuleAt(0)->GetInputValue(3), 0.0));
}

QTEST_GUILESS_MAIN(ModulesTest)
#include "tst_modules.moc"
