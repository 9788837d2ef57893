// Relations between the calculators that must hold for any input, checked over a fixed
// pseudo-random sweep that includes failing and awkward inputs.
#include <QtTest>

#include "calcfixtures.h"
#include "moduletable.h"

using namespace commonproc;
using calc::Result;
using calc::Sweep;

class RelationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LoadModuleTable(); }
    void everyCalculationKeepsTheFrame();
    void equalModulesAgree_data();
    void equalModulesAgree();
    void bandTeesFailTogether();
    void crossoverSharedValues();
    void bandPairsResonateAtMidBand();
    void doublingImpedance_data();
    void doublingImpedance();
    void scalingFrequencies_data();
    void scalingFrequencies();
    void bandFrequencyOrderIsFree();
    void seefriedIsSymmetric();
};

namespace {
using Values = QList<double>;
constexpr int kRounds = 3000;

Values randomInputs(Sweep& sweep, int count, bool awkward) {
    Values v;
    for (int s = 0; s < count; ++s) v << (awkward ? sweep.any() : sweep.plain());
    // Band sections: now and then the two frequencies meet or mirror each other.
    if (count >= 3 && sweep.chance(0.1)) v[1] = v[0];
    if (count >= 3 && sweep.chance(0.1)) v[1] = -v[0];
    return v;
}

int slotOfZ(int index) {
    return calc::ShapeOf(index).inputs - 1;
}
}  // namespace

// For every module and any input: a success gives finite outputs and zeros past the used
// slots; a failure gives all zeros (a refused Collins input leaves the old outputs); no
// input slot changes.
void RelationsTest::everyCalculationKeepsTheFrame() {
    Sweep sweep(1);
    for (int index = 0; index < 26; ++index) {
        for (int round = 0; round < kRounds; ++round) {
            const Values in = randomInputs(sweep, kSlots, true);
            const Result before = calc::Outputs(index, true);
            const Result r = calc::Run(index, in);
            const QString where = QString("module %1 inputs %2: %3")
                                      .arg(index + 1)
                                      .arg(calc::Text(in), calc::Text(r));
            for (int s = 0; s < kSlots; ++s)
                QVERIFY2(calc::SameBits(ModuleAt(index)->GetInputValue(s), in[s]),
                         qPrintable(where));
            if (r.ok) {
                for (int s = 0; s < kSlots; ++s) {
                    QVERIFY2(std::isfinite(r.out[s]), qPrintable(where));
                    if (s >= calc::ShapeOf(index).outputs)
                        QVERIFY2(calc::SameBits(r.out[s], 0.0), qPrintable(where));
                }
            } else if (index == 0 && !(in[0] >= in[1])) {
                QVERIFY2(calc::Same(Result{true, r.out}, before), qPrintable(where));
            } else {
                QVERIFY2(calc::AllZero(r), qPrintable(where));
            }
        }
    }
}

void RelationsTest::equalModulesAgree_data() {
    QTest::addColumn<QList<int>>("indexes");
    QTest::newRow("crossovers #1 #2") << QList<int>{2, 3};
    QTest::newRow("low/high-pass L and symmetric Pi") << QList<int>{8, 12, 13, 17};
    QTest::newRow("band L-sections") << QList<int>{18, 22};
    QTest::newRow("band Pi-sections") << QList<int>{20, 24};
    QTest::newRow("band symmetric T-sections") << QList<int>{21, 25};
}

// Same values to the last bit, and the same failures.
void RelationsTest::equalModulesAgree() {
    QFETCH(QList<int>, indexes);
    Sweep sweep(2);
    for (int round = 0; round < 4 * kRounds; ++round) {
        const Values in = randomInputs(sweep, kSlots, round % 2 == 0);
        const Result first = calc::Run(indexes[0], in);
        for (int other : indexes.mid(1)) {
            const Result r = calc::Run(other, in);
            QVERIFY2(calc::Same(r, first),
                     qPrintable(QString("inputs %1: %2 / %3")
                                    .arg(calc::Text(in), calc::Text(first), calc::Text(r))));
        }
    }
}

// The band-pass and band-stop asymmetric T-sections give different values but fail on the
// same inputs. (Near the end of the double range they cannot: each doubles a different
// value, so one output can overflow where the other's does not.)
void RelationsTest::bandTeesFailTogether() {
    Sweep sweep(3);
    for (int round = 0; round < 4 * kRounds; ++round) {
        const Values in = randomInputs(sweep, 3, false);
        QVERIFY2(calc::Run(19, in).ok == calc::Run(23, in).ok, qPrintable(calc::Text(in)));
    }
}

// Crossovers: the first-order L recurs as L1 of #3, L2 of #5 and L1 of #6, and the
// first-order C as C3 of #5 and C1 of #6.
void RelationsTest::crossoverSharedValues() {
    Sweep sweep(4);
    for (int round = 0; round < 4 * kRounds; ++round) {
        const Values in = randomInputs(sweep, 2, false);
        const Result x1 = calc::Run(2, in), x3 = calc::Run(4, in);
        const Result x5 = calc::Run(6, in), x6 = calc::Run(7, in);
        const QString where = calc::Text(in);
        QVERIFY2(x1.ok == x3.ok && x1.ok == x5.ok && x1.ok == x6.ok, qPrintable(where));
        QVERIFY2(calc::SameBits(x3.out[1], x1.out[1]), qPrintable(where));
        QVERIFY2(calc::SameBits(x5.out[4], x1.out[1]), qPrintable(where));
        QVERIFY2(calc::SameBits(x6.out[3], x1.out[1]), qPrintable(where));
        QVERIFY2(calc::SameBits(x5.out[2], x1.out[0]), qPrintable(where));
        QVERIFY2(calc::SameBits(x6.out[0], x1.out[0]), qPrintable(where));
    }
}

// In every band section L1·C1 = L2·C2 = 1/ω0², ω0 = 2π times the arithmetic mid-band
// frequency: both pairs resonate at f0.
void RelationsTest::bandPairsResonateAtMidBand() {
    Sweep sweep(5);
    int checked = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Values in = randomInputs(sweep, 3, false);
        const double w0 = 2 * M_PI * 1000 * ((in[0] + in[1]) / 2);
        const double expected = 1e15 / (w0 * w0);  // nF·µH
        for (int index = 18; index <= 25; ++index) {
            const Result r = calc::Run(index, in);
            if (!r.ok) continue;
            ++checked;
            const QString where = QString("module %1 inputs %2: %3")
                                      .arg(index + 1)
                                      .arg(calc::Text(in), calc::Text(r));
            QVERIFY2(qAbs(r.out[0] * r.out[2] - expected) <= 1e-9 * expected, qPrintable(where));
            QVERIFY2(qAbs(r.out[1] * r.out[3] - expected) <= 1e-9 * expected, qPrintable(where));
        }
    }
    QVERIFY(checked > 8 * kRounds / 2);
    // The worked figure: 253302.959 µH·nF at 9 and 11 kHz.
    const Result r = calc::Run(18, {9, 11, 600});
    QCOMPARE(qRound64(r.out[0] * r.out[2] * 1000), qRound64(253302959.0));
}

void RelationsTest::doublingImpedance_data() {
    QTest::addColumn<int>("index");
    for (int i = 2; i <= 25; ++i) QTest::addRow("module_%02d", i + 1) << i;
}

// Twice Z: every inductor doubles, every capacitor halves, exactly.
void RelationsTest::doublingImpedance() {
    QFETCH(int, index);
    Sweep sweep(6 + index);
    const int z = slotOfZ(index);
    for (int round = 0; round < kRounds; ++round) {
        Values in = randomInputs(sweep, z + 1, false);
        const Result base = calc::Run(index, in);
        in[z] *= 2;
        const Result twice = calc::Run(index, in);
        const QString where = calc::Text(in) + ": " + calc::Text(base) + " / " + calc::Text(twice);
        QVERIFY2(twice.ok == base.ok, qPrintable(where));
        for (int s = 0; s < calc::ShapeOf(index).outputs; ++s) {
            const double expected = calc::IsCapacitor(index, s) ? base.out[s] / 2 : base.out[s] * 2;
            QVERIFY2(calc::SameBits(twice.out[s], expected), qPrintable(where));
        }
    }
}

void RelationsTest::scalingFrequencies_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("factor");
    for (int i = 2; i <= 25; ++i) {
        QTest::addRow("module_%02d x2", i + 1) << i << 2.0;
        QTest::addRow("module_%02d x3", i + 1) << i << 3.0;
    }
    QTest::newRow("module_01 x2") << 0 << 2.0;
}

// Every frequency times k: every output divided by k, exactly for a power of two.
void RelationsTest::scalingFrequencies() {
    QFETCH(int, index);
    QFETCH(double, factor);
    Sweep sweep(40 + index);
    const bool exact = factor == 2.0;
    const int frequencies = index == 0 ? 0 : slotOfZ(index);  // Collins: f is slot 2
    for (int round = 0; round < kRounds; ++round) {
        Values in = randomInputs(sweep, calc::ShapeOf(index).inputs, false);
        if (index == 0 && !(in[0] >= in[1])) std::swap(in[0], in[1]);
        // Far-apart positive band edges keep the rounding of Δω and ω0 small.
        if (!exact && index >= 18) in = {qAbs(in[0]) + 1, qAbs(in[0]) * 3 + 2, in[2]};
        const Result base = calc::Run(index, in);
        if (index == 0)
            in[2] *= factor;
        else
            for (int s = 0; s < frequencies; ++s) in[s] *= factor;
        const Result scaled = calc::Run(index, in);
        const QString where = calc::Text(in) + ": " + calc::Text(base) + " / " + calc::Text(scaled);
        QVERIFY2(scaled.ok == base.ok, qPrintable(where));
        for (int s = 0; s < calc::ShapeOf(index).outputs; ++s) {
            const double expected = base.out[s] / factor;
            if (exact)
                QVERIFY2(calc::SameBits(scaled.out[s], expected), qPrintable(where));
            else
                QVERIFY2(qAbs(scaled.out[s] - expected) <= 1e-12 * qAbs(expected),
                         qPrintable(where));
        }
    }
}

// fmin and fmax may come in either order; the stored inputs stay as they were given.
void RelationsTest::bandFrequencyOrderIsFree() {
    Sweep sweep(7);
    for (int round = 0; round < kRounds; ++round) {
        const Values in = randomInputs(sweep, 3, round % 2 == 0);
        const Values swapped{in[1], in[0], in[2]};
        for (int index = 18; index <= 25; ++index) {
            const Result a = calc::Run(index, in);
            const Result b = calc::Run(index, swapped);
            QVERIFY(calc::SameBits(ModuleAt(index)->GetInputValue(0), in[1]));
            QVERIFY(calc::SameBits(ModuleAt(index)->GetInputValue(1), in[0]));
            QVERIFY2(calc::Same(a, b),
                     qPrintable(calc::Text(in) + ": " + calc::Text(a) + " / " + calc::Text(b)));
        }
    }
    // Through the table alone: after 11, 9 a new fmin of 10 pairs with the stored fmax 9.
    calc::Run(18, {11, 9, 600});
    SetModuleInput(18, 0, 10);
    const Result partial = calc::Outputs(18, CalculateModule(18));
    QVERIFY(calc::Same(partial, calc::Run(18, {9, 10, 600})));
}

void RelationsTest::seefriedIsSymmetric() {
    Sweep sweep(8);
    for (int round = 0; round < 4 * kRounds; ++round) {
        const Values in = randomInputs(sweep, 3, round % 2 == 0);
        const Result a = calc::Run(1, in);
        const Result b = calc::Run(1, {in[1], in[0], in[2]});
        QVERIFY2(calc::Same(a, b), qPrintable(calc::Text(in)));
    }
}

QTEST_GUILESS_MAIN(RelationsTest)
#include "tst_relations.moc"
