// The two-port as S-parameters and as a Touchstone file, read back by an independent reader
// (scikit-rf, Debian's python3-scikit-rf).
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "calcfixtures.h"
#include "exports.h"
#include "touchstone.h"

using namespace circuit;
using Values = QList<double>;

namespace {

// Debian's interpreter, where python3-scikit-rf installs (not a user's own Python).
constexpr char kPython[] = "/usr/bin/python3";

// Reads `path` with scikit-rf: per frequency "f |S11| dB |S21| dB |S12| dB |S22| dB z0".
constexpr char kReader[] = R"(
import sys, warnings
warnings.filterwarnings('ignore')
import skrf
n = skrf.Network(sys.argv[1])
for k in range(len(n.f)):
    s = n.s_db[k]
    print('%.12g %.12g %.12g %.12g %.12g %.12g' % (n.f[k], s[0, 0], s[1, 0], s[0, 1], s[1, 1],
                                                   n.z0[k, 0].real))
)";

double db(const Complex& s) {
    return levelDb(std::abs(s));
}

}  // namespace

class TouchstoneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { commonproc::LoadModuleTable(); }
    void readBackBySciKitRf_data();
    void readBackBySciKitRf();
    void reciprocalAndLossless_data() { readBackBySciKitRf_data(); }
    void reciprocalAndLossless();
    void noFileForACrossover();
};

void TouchstoneTest::readBackBySciKitRf_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    QTest::addColumn<double>("fromHz");  // a chosen range; 0 for the module's own
    QTest::addColumn<double>("toHz");
    QTest::newRow("module_01 Collins 5k to 50") << 0 << calc::GoodInputs(0) << 0.0 << 0.0;
    QTest::newRow("module_02 Seefried 50 to 200") << 1 << calc::GoodInputs(1) << 0.0 << 0.0;
    QTest::newRow("module_01 Collins 2k to 1k") << 0 << Values{2, 1, 7, 0} << 0.0 << 0.0;
    QTest::newRow("module_10 low-pass T") << 9 << calc::GoodInputs(9) << 0.0 << 0.0;
    QTest::newRow("module_12 balanced low-pass") << 11 << calc::GoodInputs(11) << 0.0 << 0.0;
    QTest::newRow("module_22 band-pass 7.0-7.3 MHz, 6.5-7.8")
        << 21 << Values{7000, 7300, 50} << 6.5e6 << 7.8e6;
    QTest::newRow("module_20 band-pass 9-11 kHz") << 19 << Values{9, 11, 600} << 0.0 << 0.0;
    QTest::newRow("module_26 balanced band-stop") << 25 << Values{14000, 14350, 50} << 0.0 << 0.0;
}

// The file as scikit-rf reads it holds the exported frequencies and, within 0.01 dB at every
// point, the S21 and return loss the response shows; its reference is the source termination.
void TouchstoneTest::readBackBySciKitRf() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    QFETCH(double, fromHz);
    QFETCH(double, toHz);
    Design d = calc::Designed(index, inputs);
    d.chosenLowHz = fromHz;
    d.chosenHighHz = toHz;
    const QString file = touchstone(d, "Reactonomix test\nsecond line");
    QVERIFY(!file.isEmpty());
    QVERIFY(file.startsWith("! Reactonomix test\n! second line\n"));
    QVERIFY(file.contains(QString("\n# HZ S DB R %1\n").arg(d.sourceOhms, 0, 'g', 10)));
    QCOMPARE(file.contains("ideal transformer"), d.sourceOhms != d.loadOhms);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile out(dir.filePath("circuit.s2p"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file.toUtf8());
    out.close();
    QProcess python;
    python.start(kPython, {"-c", kReader, out.fileName()});
    QVERIFY(python.waitForFinished(120000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QList<QList<double>> rows;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 6) continue;  // scikit-rf's own notices
        QList<double> row;
        for (const QByteArray& f : fields) row << f.toDouble();
        rows << row;
    }
    const std::vector<double> hz = exportFrequencies(d);
    const std::vector<ResponsePoint> points = analyse(d, hz);
    QCOMPARE(rows.size(), qsizetype(hz.size()));
    QCOMPARE(hz.front(), shownRange(d).lowHz);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QList<double>& r = rows[k];
        const ResponsePoint& p = points[std::size_t(k)];
        QVERIFY(p.computed);
        QVERIFY(std::abs(r[0] / p.hz - 1) < 1e-9);
        QVERIFY2(
            std::abs(r[2] - p.s21Db) <= 0.01,
            qPrintable(QString("S21 at %1 Hz: %2, shown %3").arg(p.hz).arg(r[2]).arg(p.s21Db)));
        // Below −250 dB a match is exact either way; the level is floored there.
        if (p.returnLossDb < 250)
            QVERIFY2(std::abs(-r[1] - p.returnLossDb) <= 0.01,
                     qPrintable(QString("S11 at %1 Hz: %2, return loss %3")
                                    .arg(p.hz)
                                    .arg(r[1])
                                    .arg(p.returnLossDb)));
        QCOMPARE(r[5], d.sourceOhms);
    }
}

// Seen from either port the ideal circuit passes what it does not reflect, the same both ways:
// S12 = S21 and |S11|² + |S21|² = |S22|² + |S12|² = 1. The load side's figures come from the
// circuit driven at its output, so this holds them to the source side's.
void TouchstoneTest::reciprocalAndLossless() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    const Design d = calc::Designed(index, inputs);
    const std::vector<double> hz = exportFrequencies(d);
    const std::vector<SParameters> s = sParameters(d, hz);
    QCOMPARE(s.size(), hz.size());
    for (const SParameters& p : s) {
        const double scale = std::max(std::abs(p.s21), 1e-12);
        QVERIFY2(
            std::abs(p.s12 - p.s21) <= 1e-7 * std::max(scale, 1e-3),
            qPrintable(QString("S12 %1, S21 %2 at %3 Hz").arg(db(p.s12)).arg(db(p.s21)).arg(p.hz)));
        QVERIFY(std::abs(std::norm(p.s11) + std::norm(p.s21) - 1) < 1e-7);
        QVERIFY(std::abs(std::norm(p.s22) + std::norm(p.s12) - 1) < 1e-7);
        // And unitary: S11*·S12 + S21*·S22 = 0.
        QVERIFY(std::abs(std::conj(p.s11) * p.s12 + std::conj(p.s21) * p.s22) < 1e-7);
    }
}

void TouchstoneTest::noFileForACrossover() {
    const Design d = calc::Worked(5);
    QVERIFY(d.valid);
    QVERIFY(touchstone(d, "x").isEmpty());
    QVERIFY(sParameters(d, {3000}).empty());
    Design invalid = calc::Worked(21);
    invalid.valid = false;
    QVERIFY(touchstone(invalid, "x").isEmpty());
}

QTEST_GUILESS_MAIN(TouchstoneTest)
#include "tst_touchstone.moc"
