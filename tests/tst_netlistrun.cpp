// Every exported netlist runs in ngspice (ngspice -b) without a word on standard error, and what
// it prints gives, by the formulas its comments state, the response CSV's figures.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "calcfixtures.h"
#include "exports.h"
#include "spicerun.h"

using namespace circuit;
using Values = QList<double>;

namespace {

struct NgspiceRun {
    bool ran = false;
    QString out, err;
};

NgspiceRun ngspice(const QString& netlist) {
    NgspiceRun r;
    QTemporaryDir dir;
    QFile file(dir.filePath("circuit.cir"));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) return r;
    file.write(netlist.toUtf8());
    file.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start("ngspice", {"-b", file.fileName()});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.ran = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

double db(double re, double im) {
    return 20 * std::log10(std::hypot(re, im));
}

// Levels below this are ngspice's rounding as much as the circuit's: not compared.
constexpr double kFloorDb = -100;

}  // namespace

class NetlistRunTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { commonproc::LoadModuleTable(); }
    void runsCleanAndAgrees_data();
    void runsCleanAndAgrees();
};

void NetlistRunTest::runsCleanAndAgrees_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    QTest::addColumn<double>("fromHz");
    QTest::addColumn<double>("toHz");
    for (int i = 0; i < 26; ++i)
        QTest::addRow("module_%02d worked", i + 1) << i << calc::GoodInputs(i) << 0.0 << 0.0;
    QTest::newRow("module_22 7.0-7.3 MHz shown 6.5-7.8")
        << 21 << Values{7000, 7300, 50} << 6.5e6 << 7.8e6;
    QTest::newRow("module_01 2k to 1k") << 0 << Values{2, 1, 7, 0} << 0.0 << 0.0;
}

void NetlistRunTest::runsCleanAndAgrees() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    QFETCH(double, fromHz);
    QFETCH(double, toHz);
    Design d = calc::Designed(index, inputs);
    d.chosenLowHz = fromHz;
    d.chosenHighHz = toHz;
    const QString netlist = spiceNetlist(d, "* test");
    QVERIFY(!netlist.isEmpty());
    const NgspiceRun run = ngspice(netlist);
    QVERIFY2(run.ran, qPrintable(run.err));
    QVERIFY2(run.err.trimmed().isEmpty(), qPrintable(run.err.left(400)));

    const std::vector<double> hz = exportFrequencies(d);
    const std::vector<ResponsePoint> points = analyse(d, hz);
    const bool crossover = isCrossover(*d.circuit);
    const auto rows = spice::rows(run.out, crossover ? 2 + 6 : 2 + 8);
    QCOMPARE(rows.size(), hz.size());
    const double gainDb = crossover ? 0 : 20 * std::log10(2 * std::sqrt(d.sourceOhms / d.loadOhms));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::vector<double>& r = rows[k];
        const ResponsePoint& p = points[k];
        QVERIFY(std::abs(r[1] / p.hz - 1) < 1e-6);
        if (!p.computed) continue;
        const QString at = QString(" at %1 Hz").arg(p.hz);
        if (crossover) {
            const double tweeter = db(r[2], r[3]), woofer = db(r[4], r[5]);
            if (p.tweeterDb > kFloorDb)
                QVERIFY2(std::abs(tweeter - p.tweeterDb) <= 0.01, qPrintable("tweeter" + at));
            if (p.wooferDb > kFloorDb)
                QVERIFY2(std::abs(woofer - p.wooferDb) <= 0.01, qPrintable("woofer" + at));
            if (p.sumDb > kFloorDb)
                QVERIFY2(std::abs(db(r[2] + r[4], r[3] + r[5]) - p.sumDb) <= 0.01,
                         qPrintable("sum" + at));
            continue;
        }
        // S21 = vdb(out) + 20·log10(2·√(RS/RL)), as the netlist's comment says.
        QVERIFY(netlist.contains(QString::number(std::abs(gainDb), 'f', 4)));
        if (p.s21Db > kFloorDb)
            QVERIFY2(std::abs(r[2] + gainDb - p.s21Db) <= 0.01,
                     qPrintable(QString("S21 %1, CSV %2").arg(r[2] + gainDb).arg(p.s21Db) + at));
        // Return loss = −20·log10|2·v(in) − 1| (the source is 1 V), compared where the match
        // is not so close that the printed digits decide it.
        const double returnLoss = -db(2 * r[6] - 1, 2 * r[7]);
        if (p.returnLossDb < 40)
            QVERIFY2(std::abs(returnLoss - p.returnLossDb) <= 0.01,
                     qPrintable(QString("RL %1, CSV %2").arg(returnLoss).arg(p.returnLossDb) + at));
    }
}

QTEST_GUILESS_MAIN(NetlistRunTest)
#include "tst_netlistrun.moc"
