// Capacitors as ordered: the rating class, the RF current worked by hand and its largest value
// against ngspice, and the dielectric hint.
#include <QTranslator>
#include <QtTest>
#include <cmath>

#include "calcfixtures.h"
#include "capacitors.h"
#include "exports.h"
#include "spicerun.h"

using circuit::Design;

class CapacitorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { commonproc::LoadModuleTable(); }
    void ratingClass_data();
    void ratingClass();
    void currentWorkedByHand_data();
    void currentWorkedByHand();
    void largestCurrentAgainstNgspice();
    void dielectricHint();
};

void CapacitorsTest::ratingClass_data() {
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("dc");
    QTest::addColumn<double>("rating");  // NaN: none
    // The L-section's 89.4 V peak (tst_parts) × 1.5 = 134 V: the next rating is 160 V.
    QTest::newRow("89.4 V RF") << std::sqrt(8000.0) << 1.5 << 0.0 << 160.0;
    QTest::newRow("exactly 100 V") << 100 / 1.5 << 1.5 << 0.0 << 100.0;
    QTest::newRow("just above 100 V") << 100 / 1.5 * 1.001 << 1.5 << 0.0 << 160.0;
    QTest::newRow("small signal") << 1.0 << 1.5 << 0.0 << 16.0;
    QTest::newRow("no voltage") << 0.0 << 1.5 << 0.0 << 16.0;
    // A valve's 600 V anode supply across a tank capacitor with 200 V RF: 900 V, a 1 kV part.
    QTest::newRow("anode 600 V + 200 V RF") << 200.0 << 1.5 << 600.0 << 1000.0;
    QTest::newRow("3 kV anode") << 1000.0 << 1.5 << 3000.0 << 5000.0;
    QTest::newRow("beyond 15 kV") << 11000.0 << 1.5 << 0.0 << qQNaN();
    QTest::newRow("negative") << -1.0 << 1.5 << 0.0 << qQNaN();
    QTest::newRow("NaN") << qQNaN() << 1.5 << 0.0 << qQNaN();
    QTest::newRow("negative DC") << 10.0 << 1.5 << -5.0 << qQNaN();
}

void CapacitorsTest::ratingClass() {
    QFETCH(double, peak);
    QFETCH(double, margin);
    QFETCH(double, dc);
    QFETCH(double, rating);
    const auto got = parts::voltageRating(peak, margin, dc);
    if (std::isnan(rating)) {
        QVERIFY(!got);
        return;
    }
    QVERIFY(got);
    QCOMPARE(*got, rating);
    const auto list = parts::voltageRatings();
    QVERIFY(std::is_sorted(list.begin(), list.end()));
    QVERIFY(std::find(list.begin(), list.end(), *got) != list.end());
}

// At f = 1 kHz, P = 100 W (the stress cases of tst_parts, worked the same way).
// L-section low-pass (module_09), Z = 50 Ω, XL = XC = 50 Ω: C sees 63.25 V RMS, so it carries
// 63.25 / 50 = 1.265 A RMS. First-order parallel crossover (module_03), Z = 8 Ω, XC = 8 Ω: the
// tweeter branch draws 28.28 / |8 − j8| = 2.5 A through C.
void CapacitorsTest::currentWorkedByHand_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("ohms");
    QTest::addColumn<double>("capacitorScale");
    QTest::addColumn<double>("inductorScale");
    QTest::addColumn<double>("amperes");
    QTest::newRow("L-section 50 Ω") << 8 << 50.0 << 1e-9 << 1e-6 << std::sqrt(4000.0) / 50;
    QTest::newRow("crossover 8 Ω") << 2 << 8.0 << 1e-6 << 1e-6 << 2.5;
}

void CapacitorsTest::currentWorkedByHand() {
    QFETCH(int, index);
    QFETCH(double, ohms);
    QFETCH(double, capacitorScale);
    QFETCH(double, inductorScale);
    QFETCH(double, amperes);
    const double w = 2 * M_PI * 1000;
    std::array<double, kSlots> in{}, out{};
    in[0] = 1;
    in[1] = ohms;
    out[0] = 1 / (ohms * w) / capacitorScale;
    out[1] = ohms / w / inductorScale;
    const Design d = circuit::designOf(ModuleIndex(index), in, out);
    QVERIFY(d.valid);
    const auto i = parts::capacitorCurrents(d, 100);
    QVERIFY(i[0].computed);
    QVERIFY2(qAbs(i[0].atDesign / amperes - 1) < 1e-9, qPrintable(QString::number(i[0].atDesign)));
    QVERIFY(i[0].maximum >= i[0].atDesign);
    QVERIFY(!i[1].computed);  // an inductor's slot
    // Current goes with √P.
    QVERIFY(qAbs(parts::capacitorCurrents(d, 25)[0].atDesign * 2 / amperes - 1) < 1e-9);
}

// module_20 (band-pass T, 9 … 11 kHz, 600 Ω) at 100 W: C1 in the series arms carries the most
// at the top of the pass band (11.08 kHz: the sized circuit's band reaches a little past the
// typed 11 kHz), between two points of any plain grid. The refined figure is
// checked against ngspice swept densely around it: the current is ωC·|V| from ngspice's own
// node voltages across each copy of C1.
void CapacitorsTest::largestCurrentAgainstNgspice() {
    const Design d = calc::Designed(19, {9, 11, 600});
    QVERIFY(d.valid);
    const auto i = parts::capacitorCurrents(d, 100);
    const parts::Stress c1 = i[0];
    QVERIFY2(c1.computed && c1.maximumHz > 8.5e3 && c1.maximumHz < 11.5e3,
             qPrintable(QString("%1 A at %2 Hz").arg(c1.maximum).arg(c1.maximumHz)));
    const circuit::Network net = circuit::network(d);
    // Never below the current at any point of a fine plain grid: the refinement finds the top.
    const double drive = parts::driveVolts(d, 100);
    for (double f : circuit::logFrequencies(circuit::plotRange(d), 500)) {
        const auto across = circuit::branchVoltages(net, f);
        for (std::size_t b = 0; b < across.size(); ++b)
            if (net.branches[b].name.startsWith("C1_"))
                QVERIFY(c1.maximum >= std::abs(across[b]) * 2 * M_PI * f * net.branches[b].value *
                                          drive * (1 - 1e-9));
    }

    QStringList print;
    std::vector<double> farads;
    for (const auto& b : net.branches) {
        if (!b.name.startsWith("C1_")) continue;
        const QString across = QString("%1,%2").arg(net.nodeNames[b.a], net.nodeNames[b.b]);
        print << "vr(" + across + ")"
              << "vi(" + across + ")";
        farads.push_back(b.value);
    }
    QCOMPARE(farads.size(), std::size_t(2));  // C1 ×2 in the drawing
    const QString netlist = spice::withAnalysis(
        circuit::spiceNetlist(d, "module_20 C1 current"),
        QString(".ac lin 4001 %1 %2").arg(c1.maximumHz * 0.98).arg(c1.maximumHz * 1.02),
        print.join(' '));
    QString log;
    const auto rows = spice::printed(netlist, int(print.size()), &log);
    QVERIFY2(rows.size() > 4000, qPrintable(log.left(2000)));
    const double volts = parts::driveVolts(d, 100);
    double spiceMax = 0, spiceHz = 0;
    for (const auto& r : rows)
        for (std::size_t k = 0; k < farads.size(); ++k) {
            const double a =
                std::hypot(r[2 + 2 * k], r[3 + 2 * k]) * 2 * M_PI * r[1] * farads[k] * volts;
            if (a > spiceMax) spiceMax = a, spiceHz = r[1];
        }
    QVERIFY2(qAbs(c1.maximum / spiceMax - 1) < 1e-5,
             qPrintable(QString("%1 A at %2 Hz, ngspice %3 A at %4 Hz")
                            .arg(c1.maximum)
                            .arg(c1.maximumHz)
                            .arg(spiceMax)
                            .arg(spiceHz)));
    QVERIFY(qAbs(c1.maximumHz / spiceHz - 1) < 1e-4);
}

void CapacitorsTest::dielectricHint() {
    using parts::Dielectric;
    QCOMPARE(parts::dielectricFor(calc::Worked(0)), Dielectric::CeramicOrMica);  // Collins, MHz
    QCOMPARE(parts::dielectricFor(calc::Worked(1)), Dielectric::CeramicOrMica);  // Seefried
    QCOMPARE(parts::dielectricFor(calc::Worked(2)), Dielectric::Film);           // crossover
    QCOMPARE(parts::dielectricFor(calc::Designed(10, {10, 600})), Dielectric::Film);
    QCOMPARE(parts::dielectricFor(calc::Designed(19, {100, 200, 50})), Dielectric::CeramicOrMica);
    QCOMPARE(parts::dielectricFor(calc::Designed(19, {9, 11, 600})), Dielectric::Film);

    QTranslator hungarian;
    QVERIFY(hungarian.load(REACTONOMIX_PROGRAM_DIR "/languages/reactonomix_hu.qm"));
    const QString en = parts::dielectricText(Dielectric::Film);
    QCoreApplication::installTranslator(&hungarian);
    const QString hu = parts::dielectricText(Dielectric::Film);
    const QString huRf = parts::dielectricText(Dielectric::CeramicOrMica);
    QCoreApplication::removeTranslator(&hungarian);
    QCOMPARE(en, QString("Polypropylene film"));
    QCOMPARE(hu, QString("Polipropilén fólia"));
    QVERIFY(huRf.contains("C0G/NP0"));
}

QTEST_GUILESS_MAIN(CapacitorsTest)
#include "tst_capacitors.moc"
