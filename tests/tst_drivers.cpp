// Crossovers with real drivers: the driver models against the textbook relations and their
// R/L/C equivalents against ngspice; the six crossovers and |Zin| with real drivers against
// ngspice; the Zobel and the L-pad; measured files as drivers; the acoustic response; and what
// a bad setup gives.
#include <QFile>
#include <QtTest>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <tuple>

#include "analysis.h"
#include "calcfixtures.h"
#include "circuit.h"
#include "driver.h"
#include "exports.h"
#include "moduletable.h"
#include "parts.h"
#include "spicerun.h"

using namespace circuit;
using drivers::Model;
using drivers::ModelKind;
using drivers::Position;
using drivers::Setup;

Q_DECLARE_METATYPE(circuit::Complex)
Q_DECLARE_METATYPE(drivers::Model)
Q_DECLARE_METATYPE(drivers::Setup)
Q_DECLARE_METATYPE(drivers::ModelField)
Q_DECLARE_METATYPE(drivers::Position)

namespace {

constexpr double kPi = std::numbers::pi;

Model voiceCoil(double re, double le) {
    Model m;
    m.kind = ModelKind::VoiceCoil;
    m.re = re;
    m.le = le;
    return m;
}
Model semiInductance(double re, double le, double r2, double l2) {
    Model m = voiceCoil(re, le);
    m.kind = ModelKind::SemiInductance;
    m.r2 = r2;
    m.l2 = l2;
    return m;
}
Model thieleSmall(double re, double le, double fs, double qms, double qes) {
    Model m = voiceCoil(re, le);
    m.kind = ModelKind::ThieleSmall;
    m.fs = fs;
    m.qms = qms;
    m.qes = qes;
    return m;
}

// The drivers of the tests: a voice-coil woofer, a Thiele-Small tweeter with its impedance
// peak below the crossover, and a woofer with the voice coil's eddy-current losses.
Model woofer() {
    return voiceCoil(6, 0.8e-3);
}
Model tweeter() {
    return thieleSmall(6, 0.05e-3, 800, 2, 1.2);
}
Model semiWoofer() {
    return semiInductance(6, 0.5e-3, 8, 1e-3);
}

Setup setupOf(const Model& t, const Model& w, bool zobel = false, double lpadDb = 0) {
    Setup s;
    s.tweeter.model = t;
    s.woofer.model = w;
    s.zobel = zobel;
    s.lpadDb = lpadDb;
    return s;
}

// Module `index` sized for f = 3 kHz and Z = 6 Ω, with `setup` as its drivers.
Design designWith(int index, const Setup& setup) {
    Design d = calc::Designed(index, {3, 6});
    d.loudspeakers = setup;
    return d;
}

QString unit(int index) {
    return QString("module_%1").arg(index + 1, 2, 10, QChar('0'));
}

QString examplePath(const char* name) {
    return QString(TESTS_SOURCE_DIR "/../docs/examples/") + name;
}

std::shared_ptr<const drivers::Measured> example(const char* name) {
    const QString path = examplePath(name);
    const drivers::ReadResult r = drivers::readMeasuredFile(path, drivers::kindOfPath(path));
    if (!r.ok()) qFatal("%s: %s", name, qPrintable(drivers::problemText(r.problem)));
    return r.data;
}

Model measuredImpedance(const char* name) {
    Model m;
    m.kind = ModelKind::ImpedanceFile;
    m.impedance = example(name);
    return m;
}

double dbOf(Complex c) {
    return 20 * std::log10(std::abs(c));
}
double phaseDeg(Complex c) {
    return std::arg(c) * 180.0 / kPi;
}
double angleDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::abs(d);
}

// Within `db` in level and `degrees` in phase; both below −60 dB count as agreeing.
bool agrees(const char* what, double hz, Complex reference, Complex ours, double db = 0.01,
            double degrees = 0.1) {
    const double a = dbOf(reference), b = dbOf(ours);
    if (a < -60 && b < -60) return true;
    if (std::abs(a - b) <= db && angleDiff(phaseDeg(reference), phaseDeg(ours)) <= degrees)
        return true;
    qWarning("%s at %g Hz: reference %.6f dB %.4f°, ours %.6f dB %.4f°", what, hz, a,
             phaseDeg(reference), b, phaseDeg(ours));
    return false;
}

// The largest value of f over [lo, hi]: the best point of 200 per decade, refined by a
// golden-section search in log-frequency between its neighbours.
double maximumOver(const std::function<double(double)>& f, double lo, double hi) {
    const std::vector<double> grid = logFrequencies({lo, hi}, 200);
    std::size_t best = 0;
    for (std::size_t k = 1; k < grid.size(); ++k)
        if (f(grid[k]) > f(grid[best])) best = k;
    double a = std::log(grid[best > 0 ? best - 1 : 0]);
    double b = std::log(grid[std::min(best + 1, grid.size() - 1)]);
    const double golden = (std::sqrt(5.0) - 1) / 2;
    while (b - a > 1e-10) {
        const double c = b - golden * (b - a), d = a + golden * (b - a);
        if (f(std::exp(c)) >= f(std::exp(d)))
            b = d;
        else
            a = c;
    }
    return std::max({f(std::exp((a + b) / 2)), f(grid[best]), f(lo), f(hi)});
}

// Where a Thiele-Small driver's motional impedance has fallen to a tenth of Re above its
// resonance: |Zmot| = Res/√(1 + Qms²(x − 1/x)²) with x = f/fs and Res = Re·Qms/Qes.
double aboveResonance(const Model& m) {
    const double res = m.re * m.qms / m.qes;
    const double a = std::sqrt(std::pow(res / (0.1 * m.re), 2) - 1) / m.qms;  // x − 1/x
    return m.fs * (a + std::sqrt(a * a + 4)) / 2;
}

}  // namespace

class DriversTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { commonproc::LoadModuleTable(); }
    void textbookImpedance_data();
    void textbookImpedance();
    void driverImpedanceAgreesWithNgspice_data();
    void driverImpedanceAgreesWithNgspice();
    void zobelMakesDriverResistive_data();
    void zobelMakesDriverResistive();
    void lpadKeepsImpedance_data();
    void lpadKeepsImpedance();
    void compensationRestoresTheDesignedResponse();
    void crossoversAgreeWithNgspice_data();
    void crossoversAgreeWithNgspice();
    void impedanceMinimumIsRefined_data();
    void impedanceMinimumIsRefined();
    void measuredDriversFollowTheirModels();
    void acousticResponse();
    void toleranceBandUsesTheDrivers();
    void addedPartsAreInTheNetwork();
    void badSetupComputesNothing_data();
    void badSetupComputesNothing();
};

void DriversTest::textbookImpedance_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<double>("hz");
    QTest::addColumn<Complex>("expected");
    QTest::addColumn<double>("tolerance");  // relative

    const Model t = tweeter();  // Res = 6·2/1.2 = 10 Ω
    const double jwLe = 2 * kPi * 800 * 0.05e-3;
    QTest::newRow("resistor: the crossover's Z") << Model{} << 1000.0 << Complex(6, 0) << 1e-15;
    QTest::newRow("voice coil at 1 kHz")
        << woofer() << 1000.0 << Complex(6, 2 * kPi * 1000 * 0.8e-3) << 1e-15;
    // At fs the motional branch is Res alone: the impedance peak Re + Res.
    QTest::newRow("Thiele-Small at fs") << t << 800.0 << Complex(16, jwLe) << 1e-12;
    // Where Qms(f/fs − fs/f) = ±1 the motional branch is Res/(1 ± j): 5 ∓ 5j. These are the
    // resonance's −3 dB points, fs·(√(1 + 1/4Qms²) ± 1/2Qms), whose spacing is fs/Qms.
    const double root = std::sqrt(1 + 1 / 16.0), half = 1 / 4.0;
    QTest::newRow("Thiele-Small above fs, Zmot = Res/(1 + j)")
        << t << 800 * (root + half) << Complex(11, -5 + jwLe * (root + half)) << 1e-12;
    QTest::newRow("Thiele-Small below fs, Zmot = Res/(1 − j)")
        << t << 800 * (root - half) << Complex(11, 5 + jwLe * (root - half)) << 1e-12;
    // Semi-inductance: at low frequencies R2 is shorted by L2, at high ones L2 is open.
    const Model s = semiWoofer();
    QTest::newRow("semi-inductance far below R2/L2")
        << s << 1.0 << Complex(6, 2 * kPi * 1.0 * (0.5e-3 + 1e-3)) << 1e-6;
    QTest::newRow("semi-inductance far above R2/L2")
        << s << 1e7 << Complex(6 + 8, 2 * kPi * 1e7 * 0.5e-3) << 1e-6;
}

void DriversTest::textbookImpedance() {
    QFETCH(Model, model);
    QFETCH(double, hz);
    QFETCH(Complex, expected);
    QFETCH(double, tolerance);
    const drivers::Impedance z = drivers::impedanceAt(model, hz, 6);
    QVERIFY(z.inside);
    QVERIFY2(std::abs(z.ohms - expected) <= tolerance * std::abs(expected),
             qPrintable(QString("%1%2j, expected %3%4j")
                            .arg(z.ohms.real())
                            .arg(z.ohms.imag(), 0, 'g', 10, QChar('+'))
                            .arg(expected.real())
                            .arg(expected.imag(), 0, 'g', 10, QChar('+'))));
}

void DriversTest::driverImpedanceAgreesWithNgspice_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<bool>("zobel");
    for (bool zobel : {false, true}) {
        const char* with = zobel ? " with Zobel" : "";
        QTest::addRow("voice coil%s", with) << woofer() << zobel;
        QTest::addRow("semi-inductance%s", with) << semiWoofer() << zobel;
        QTest::addRow("Thiele-Small%s", with) << tweeter() << zobel;
        QTest::addRow("Thiele-Small woofer%s", with)
            << thieleSmall(5.6, 1.2e-3, 38, 3.5, 0.45) << zobel;
    }
}

// Each model's R/L/C equivalent (and Zobel), simulated alone by ngspice, has the impedance the
// model's formula gives, from 10 Hz to 40 kHz.
void DriversTest::driverImpedanceAgreesWithNgspice() {
    QFETCH(Model, model);
    QFETCH(bool, zobel);
    QStringList lines{"driver impedance", "VS p 0 DC 0 AC 1"};
    auto place = [&](const drivers::Subnetwork& sub, const QString& tag) {
        QStringList nodes{"p", "0"};
        for (int k = 0; k < sub.internalNodes; ++k) nodes << tag + QString::number(k);
        for (const drivers::Element& e : sub.elements)
            lines << QString("%1_%2 %3 %4 %5")
                         .arg(e.name, tag, nodes[e.a], nodes[e.b])
                         .arg(e.value, 0, 'g', 15);
    };
    place(drivers::subnetworkOf(model, 6), "d");
    if (zobel) {
        QVERIFY(!drivers::zobelOf(model).elements.empty());
        place(drivers::zobelOf(model), "z");
    }
    lines << ".ac dec 50 10 40000"
          << ".print ac real(i(VS)) imag(i(VS))"
          << ".end";
    const spice::Run run = spice::runTable(lines.join('\n') + '\n', 4);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.rows.size() >= 100, qPrintable(run.output.left(3000)));
    Setup setup;
    setup.woofer.model = model;
    setup.zobel = zobel;
    for (const auto& r : run.rows) {
        const Complex spiceOhms = -1.0 / Complex(r[2], r[3]);
        const drivers::Terminal t = drivers::terminalAt(setup, Position::Woofer, r[1], 6);
        QVERIFY(t.inside);
        QCOMPARE(t.ratio, Complex(1));
        QVERIFY(agrees("|Z|", r[1], spiceOhms, t.ohms, 1e-4, 1e-3));
    }
}

void DriversTest::zobelMakesDriverResistive_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<double>("fromHz");
    QTest::addColumn<double>("tolerance");  // of |Z|/Re − 1
    QTest::newRow("voice-coil woofer, everywhere") << woofer() << 20.0 << 1e-9;
    QTest::newRow("semi-inductance woofer, everywhere") << semiWoofer() << 20.0 << 1e-9;
    const Model tsWoofer = thieleSmall(5.6, 1.2e-3, 38, 3.5, 0.45);
    QTest::newRow("Thiele-Small woofer, above resonance")
        << tsWoofer << aboveResonance(tsWoofer) << 0.10;
    QTest::newRow("Thiele-Small tweeter, above resonance")
        << tweeter() << aboveResonance(tweeter()) << 0.10;
}

// With the Zobel the driver stays within ±10 % of Re up to 20 kHz (the voice coil exactly);
// without it the voice coil's inductance takes it far outside. Both found by refinement.
void DriversTest::zobelMakesDriverResistive() {
    QFETCH(Model, model);
    QFETCH(double, fromHz);
    QFETCH(double, tolerance);
    QVERIFY(fromHz < 20000);
    Setup with;
    with.woofer.model = model;
    with.zobel = true;
    Setup without = with;
    without.zobel = false;
    auto deviation = [&](const Setup& s) {
        return [&](double hz) {
            return std::abs(
                std::abs(drivers::terminalAt(s, Position::Woofer, hz, 6).ohms) / model.re - 1);
        };
    };
    const double worst = maximumOver(deviation(with), fromHz, 20000);
    QVERIFY2(worst <= tolerance, qPrintable(QString("%1 from %2 Hz").arg(worst).arg(fromHz)));
    QVERIFY(maximumOver(deviation(without), fromHz, 20000) > 0.3);
}

void DriversTest::lpadKeepsImpedance_data() {
    QTest::addColumn<double>("db");
    QTest::addColumn<double>("ohms");
    for (double ohms : {4.0, 6.0, 8.0})
        for (double db : {0.5, 3.0, 6.0, 10.0, 20.0})
            QTest::addRow("%g dB, %g ohm", db, ohms) << db << ohms;
}

// The L-pad into a load of Z presents Z and passes 10^(−A/20) of the voltage: by its two
// resistors, and through the terminal the analysis uses.
void DriversTest::lpadKeepsImpedance() {
    QFETCH(double, db);
    QFETCH(double, ohms);
    const drivers::LPad pad = drivers::lpadOf(db, ohms);
    const double k = std::pow(10.0, -db / 20);
    const double across = pad.shunt * ohms / (pad.shunt + ohms);
    QVERIFY(std::abs(pad.series + across - ohms) < 1e-12 * ohms);
    QVERIFY(std::abs(across / ohms - k) < 1e-12);
    Setup s;
    s.lpadDb = db;
    const drivers::Terminal t = drivers::terminalAt(s, Position::Tweeter, 1000, ohms);
    QVERIFY(std::abs(t.ohms - ohms) < 1e-12 * ohms);
    QVERIFY(std::abs(t.ratio - k) < 1e-12);
    // The woofer has none.
    QCOMPARE(drivers::terminalAt(s, Position::Woofer, 1000, ohms).ratio, Complex(1));
}

// A crossover sized for Z drives voice coils of Re = Z, each with its Zobel, exactly as it drives
// resistors of Z; and an L-pad, which keeps Z, scales the tweeter's voltage by 10^(−A/20) and
// changes nothing else.
void DriversTest::compensationRestoresTheDesignedResponse() {
    const auto hz = logFrequencies({20, 20000}, 20);
    const double k = std::pow(10.0, -4.5 / 20);
    for (int index = 2; index <= 7; ++index) {
        const auto designed = analyse(designWith(index, Setup{}), hz);
        const auto zobels =
            analyse(designWith(index, setupOf(voiceCoil(6, 0.05e-3), semiWoofer(), true)), hz);
        Setup padded;
        padded.lpadDb = 4.5;
        const auto pad = analyse(designWith(index, padded), hz);
        for (std::size_t n = 0; n < hz.size(); ++n) {
            const QString where = QString("%1 at %2 Hz").arg(unit(index)).arg(hz[n]);
            // Relative, down to rounding noise deep in a stop band (−240 dB).
            auto same = [](Complex a, Complex b) {
                return std::abs(a - b) <= 1e-9 * std::abs(b) + 1e-12;
            };
            QVERIFY2(same(zobels[n].tweeter, designed[n].tweeter), qPrintable(where));
            QVERIFY2(same(zobels[n].woofer, designed[n].woofer), qPrintable(where));
            QVERIFY2(same(zobels[n].zin, designed[n].zin), qPrintable(where));
            QVERIFY2(same(pad[n].tweeter, k * designed[n].tweeter), qPrintable(where));
            QVERIFY2(same(pad[n].woofer, designed[n].woofer), qPrintable(where));
            QVERIFY2(same(pad[n].zin, designed[n].zin), qPrintable(where));
        }
    }
}

void DriversTest::crossoversAgreeWithNgspice_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Setup>("setup");
    for (int i = 2; i <= 7; ++i) {
        QTest::addRow("%s, voice-coil woofer, Thiele-Small tweeter", qPrintable(unit(i)))
            << i << setupOf(tweeter(), woofer());
        QTest::addRow("%s, with Zobel and a 3 dB L-pad", qPrintable(unit(i)))
            << i << setupOf(tweeter(), woofer(), true, 3);
        QTest::addRow("%s, semi-inductance woofer with Zobel", qPrintable(unit(i)))
            << i << setupOf(tweeter(), semiWoofer(), true);
    }
}

// The netlist of the crossover with its real drivers, run by ngspice from 20 Hz to 20 kHz:
// the voltage across each whole driver, their sum as wired and the impedance the amplifier
// sees agree with the analysis within 0.01 dB and 0.1° at every one of 151 frequencies.
void DriversTest::crossoversAgreeWithNgspice() {
    QFETCH(int, index);
    QFETCH(Setup, setup);
    const Design d = designWith(index, setup);
    const QString netlist = spiceNetlist(d, "test " + unit(index));
    QVERIFY(!netlist.isEmpty());
    QVERIFY(netlist.contains("\nRE_TW ") && netlist.contains("\nCMES_TW ") &&
            netlist.contains("\nLE_WF "));
    QCOMPARE(netlist.contains("\nCZ_WF "), setup.zobel);
    QCOMPARE(netlist.contains("\nRA2_TW "), setup.lpadDb > 0);

    const spice::Run run = spice::runTable(spice::withSweep(netlist, "dec 50 20 20000"), 8);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.rows.size() >= 100, qPrintable(run.output.left(3000)));
    std::vector<double> hz;
    for (const auto& r : run.rows) hz.push_back(r[1]);
    const auto points = analyse(d, hz);
    for (std::size_t k = 0; k < run.rows.size(); ++k) {
        const auto& r = run.rows[k];
        const ResponsePoint& p = points[k];
        QVERIFY(p.computed);
        const Complex t(r[2], r[3]), w(r[4], r[5]), current = -Complex(r[6], r[7]);
        QVERIFY(agrees("tweeter", r[1], t, p.tweeter));
        QVERIFY(agrees("woofer", r[1], w, p.woofer));
        QVERIFY(agrees("sum", r[1], t + w, p.sum));
        QVERIFY(agrees("Zin", r[1], 1.0 / current, p.zin));
    }
}

void DriversTest::impedanceMinimumIsRefined_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Setup>("setup");
    for (int i = 2; i <= 7; ++i)
        QTest::addRow("%s", qPrintable(unit(i))) << i << setupOf(tweeter(), woofer());
    QTest::newRow("module_05 with Zobel and L-pad") << 4 << setupOf(tweeter(), woofer(), true, 3);
    QTest::newRow("module_07, semi-inductance woofer") << 6 << setupOf(tweeter(), semiWoofer());
}

// The lowest |Zin| over 20 Hz–20 kHz is no higher than any point of a fine grid, and ngspice,
// sweeping 20 000 points per decade around it, finds nothing lower and its own lowest point
// within one of its steps.
void DriversTest::impedanceMinimumIsRefined() {
    QFETCH(int, index);
    QFETCH(Setup, setup);
    const Design d = designWith(index, setup);
    const Range audio{20, 20000};
    const auto lowest = impedanceMinimum(d, audio);
    QVERIFY(lowest.has_value());
    QVERIFY(lowest->hz >= 20 && lowest->hz <= 20000);
    for (const ResponsePoint& p : analyse(d, logFrequencies(audio, 500))) {
        QVERIFY(p.computed);
        QVERIFY(lowest->value <= p.zinOhms * (1 + 1e-12));
    }

    const double lo = std::max(20.0, lowest->hz / 1.02), hi = std::min(20000.0, lowest->hz * 1.02);
    const QString sweep = QString("dec 20000 %1 %2").arg(lo, 0, 'g', 12).arg(hi, 0, 'g', 12);
    const spice::Run run = spice::runTable(
        spice::precise(spiceNetlist(d, "minimum"), sweep, "real(i(VS)) imag(i(VS))"), 4);
    QVERIFY(run.finished);
    QVERIFY2(run.rows.size() > 100, qPrintable(run.output.left(3000)));
    double spiceLowest = std::numeric_limits<double>::infinity(), spiceHz = 0;
    for (const auto& r : run.rows) {
        const double ohms = 1 / std::abs(Complex(r[2], r[3]));
        if (ohms < spiceLowest) {
            spiceLowest = ohms;
            spiceHz = r[1];
        }
    }
    const QString figures = QString("ngspice %1 Ω at %2 Hz, ours %3 Ω at %4 Hz")
                                .arg(spiceLowest, 0, 'g', 12)
                                .arg(spiceHz, 0, 'g', 9)
                                .arg(lowest->value, 0, 'g', 12)
                                .arg(lowest->hz, 0, 'g', 9);
    QVERIFY2(spiceLowest >= lowest->value * (1 - 1e-9), qPrintable(figures));
    QVERIFY2(spiceLowest <= lowest->value * (1 + 1e-9), qPrintable(figures));
    QVERIFY2(std::abs(std::log10(spiceHz / lowest->hz)) <= 1.0 / 20000, qPrintable(figures));
    // At ngspice's lowest point the analysis finds no lower figure than its own minimum
    // (beyond the rounding of a flat bottom).
    const double there = analyse(d, {spiceHz}).front().zinOhms;
    QVERIFY2(there >= lowest->value * (1 - 1e-13),
             qPrintable(QString::number(there / lowest->value - 1, 'g', 3)));
}

// The sample impedance files were made from the test drivers' models: as drivers they give the
// models' response at the files' own frequencies, and between them what log-frequency
// interpolation allows. Where a file ends nothing is computed, and no netlist is written.
void DriversTest::measuredDriversFollowTheirModels() {
    const Setup models = setupOf(tweeter(), woofer());
    const Setup files =
        setupOf(measuredImpedance("tweeter-6ohm.zma"), measuredImpedance("woofer-6ohm.zma"));
    const std::vector<double>& fileHz = files.tweeter.model.impedance->hz;
    for (int index = 2; index <= 7; ++index) {
        const Design model = designWith(index, models), measured = designWith(index, files);
        QVERIFY(spiceNetlist(measured, "x").isEmpty());
        QVERIFY(!netlistCarries(network(measured)));
        std::vector<double> at, between;
        for (std::size_t k = 0; k + 1 < fileHz.size(); ++k) {
            if (fileHz[k] < 20 || fileHz[k] > 20000) continue;
            at.push_back(fileHz[k]);
            between.push_back(std::sqrt(fileHz[k] * fileHz[k + 1]));
        }
        for (const auto& [hz, db, degrees] :
             {std::tuple{at, 1e-4, 1e-3}, std::tuple{between, 0.02, 0.2}}) {
            const auto a = analyse(model, hz), b = analyse(measured, hz);
            for (std::size_t k = 0; k < hz.size(); ++k) {
                QVERIFY(b[k].computed);
                QVERIFY(agrees("tweeter", hz[k], a[k].tweeter, b[k].tweeter, db, degrees));
                QVERIFY(agrees("woofer", hz[k], a[k].woofer, b[k].woofer, db, degrees));
                QVERIFY(agrees("Zin", hz[k], a[k].zin, b[k].zin, db, degrees));
            }
        }
        const auto edge = analyse(measured, {9.9, 10.0, 40960.0, 41000.0});
        QCOMPARE(
            QList<bool>({edge[0].computed, edge[1].computed, edge[2].computed, edge[3].computed}),
            QList<bool>({false, true, true, false}));
        QVERIFY(edge[0].outsideData && edge[3].outsideData && !edge[1].outsideData);
    }
}

// The acoustic response is each transfer times its driver's response file, complex, and the sum
// of the two with the tweeter's polarity as wired; checked at the files' own points against
// the files as read line by line here. Outside a file only the acoustic curves stop.
void DriversTest::acousticResponse() {
    Setup setup = setupOf(tweeter(), woofer(), true);
    setup.tweeter.response = example("tweeter.frd");
    setup.woofer.response = example("woofer.frd");
    const Design d = designWith(4, setup);
    QVERIFY(d.circuit->tweeterReversed);

    auto rows = [](const char* name) {
        std::vector<std::array<double, 3>> out;
        QFile f(examplePath(name));
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (line.startsWith('*') || fields.size() != 3) continue;
            out.push_back({fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()});
        }
        return out;
    };
    const auto tweeterRows = rows("tweeter.frd"), wooferRows = rows("woofer.frd");
    QCOMPARE(tweeterRows.size(), std::size_t(577));
    for (std::size_t k = 0; k < tweeterRows.size(); ++k) {
        const auto& [hz, tweeterDb, tweeterDeg] = tweeterRows[k];
        const auto& [wooferHz, wooferDb, wooferDeg] = wooferRows[k];
        QCOMPARE(wooferHz, hz);
        const ResponsePoint p = analyse(d, {hz}).front();
        QVERIFY(p.computed && !p.outsideData);
        const ResponsePoint::Acoustic& a = p.acoustic;
        QVERIFY(a.tweeterKnown && a.wooferKnown && a.sumKnown);
        const Complex t =
            p.tweeter * std::polar(std::pow(10.0, tweeterDb / 20), tweeterDeg * kPi / 180);
        const Complex w =
            p.woofer * std::polar(std::pow(10.0, wooferDb / 20), wooferDeg * kPi / 180);
        QVERIFY(agrees("acoustic tweeter", hz, t, a.tweeter, 1e-9, 1e-7));
        QVERIFY(agrees("acoustic woofer", hz, w, a.woofer, 1e-9, 1e-7));
        QVERIFY(agrees("acoustic sum", hz, t + w, a.sum, 1e-9, 1e-7));
        QVERIFY(std::abs(a.tweeterDb - (tweeterDb + p.tweeterDb)) < 1e-9);
        QVERIFY(std::abs(a.sumDb - dbOf(t + w)) < 1e-9);
    }

    // Below the files: the electrical curves go on, the acoustic ones stop.
    const ResponsePoint below = analyse(d, {5.0}).front();
    QVERIFY(below.computed && below.outsideData);
    QVERIFY(!below.acoustic.tweeterKnown && !below.acoustic.wooferKnown &&
            !below.acoustic.sumKnown);
    // With one response file there is no acoustic sum.
    Design one = d;
    one.loudspeakers.tweeter.response.reset();
    const ResponsePoint half = analyse(one, {1000.0}).front();
    QVERIFY(half.acoustic.wooferKnown && !half.acoustic.tweeterKnown && !half.acoustic.sumKnown);
    QVERIFY(!half.outsideData);
}

// The tolerance band's arm-by-arm evaluation sees the drivers as the nodal analysis does:
// with no tolerance it is the analysed curve, for models with Zobel and L-pad and for files.
void DriversTest::toleranceBandUsesTheDrivers() {
    parts::Choice none;
    none.capacitorTolerance = none.inductorTolerance = 0;
    const Setup setups[] = {setupOf(tweeter(), semiWoofer(), true, 3),
                            setupOf(measuredImpedance("tweeter-6ohm.zma"),
                                    measuredImpedance("woofer-6ohm.zma"), false, 2)};
    for (int index = 2; index <= 7; ++index)
        for (const Setup& setup : setups) {
            const Design d = designWith(index, setup);
            const auto hz = logFrequencies({20, 20000}, 50);
            const parts::Band band = parts::toleranceBand(d, none, hz, 2);
            const auto analysed = analyse(d, hz);
            for (std::size_t k = 0; k < hz.size(); ++k) {
                QVERIFY(band.computed[k] && analysed[k].computed);
                const auto l = parts::levels(d, analysed[k]);
                for (std::size_t t = 0; t < l.size(); ++t) {
                    if (l[t] < -100) continue;
                    const QString where = QString("%1 at %2 Hz").arg(unit(index)).arg(hz[k]);
                    QVERIFY2(std::abs(band.low[t][k] - l[t]) < 1e-6, qPrintable(where));
                }
            }
        }
}

// The Zobels and the L-pad are parts of the network under their own names, with the values
// the parts list shows; the drivers' own inductors are no part of the drawing's stress.
void DriversTest::addedPartsAreInTheNetwork() {
    const Design d = designWith(4, setupOf(tweeter(), semiWoofer(), true, 3));
    const auto added = drivers::addedParts(d.loudspeakers, d.loadOhms);
    QStringList names;
    for (const auto& part : added) names << part.name;
    QCOMPARE(names, QStringList({"RA1_TW", "RA2_TW", "RZ_TW", "CZ_TW", "RZ_WF", "CZ_WF", "RZ2_WF",
                                 "CZ2_WF"}));
    const Network net = network(d);
    for (const auto& part : added) {
        const auto it = std::find_if(net.branches.begin(), net.branches.end(),
                                     [&](const Network::Branch& b) { return b.name == part.name; });
        QVERIFY2(it != net.branches.end(), qPrintable(part.name));
        QCOMPARE(it->kind, part.kind);
        QCOMPARE(it->value, part.value);
        QCOMPARE(it->slot, -1);
        QCOMPARE(part.count, 1);
    }
    // Zobel values: Re, Le/Re², Re²/R2, L2/Re² (µF for the capacitors).
    QCOMPARE(added[2].value, 6.0);
    QVERIFY(qAbs(added[3].value * 1e6 - 0.05e3 / 36) < 1e-12);
    QVERIFY(qAbs(added[7].value * 1e6 - 1e3 / 36) < 1e-12);
    QCOMPARE(added[6].value, 36.0 / 8);

    QVERIFY(drivers::addedParts(Setup{}, 6).empty());
    Setup resistors;
    resistors.zobel = true;  // nothing to compensate in a resistor
    QVERIFY(drivers::addedParts(resistors, 6).empty());

    // module_05's L2 (slot 2) carries the woofer's current; the driver's own "L2_WF" is not it.
    const auto stress = parts::stress(d, 1);
    const std::vector<Complex> v = branchVoltages(net, 3000);
    const auto l2 = std::find_if(net.branches.begin(), net.branches.end(),
                                 [](const Network::Branch& b) { return b.name == "L2_1"; });
    QVERIFY(l2 != net.branches.end());
    const double amps = std::abs(v[l2 - net.branches.begin()]) / (2 * kPi * 3000 * l2->value) *
                        parts::driveVolts(d, 1);
    QVERIFY(stress[2].computed);
    QVERIFY(qAbs(stress[2].atDesign - amps) < 1e-12 * amps);
}

void DriversTest::badSetupComputesNothing_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Position>("position");
    QTest::addColumn<drivers::ModelField>("field");
    QTest::addColumn<QString>("message");
    using F = drivers::ModelField;
    const Model t = tweeter(), w = woofer();
    Model m = t;
    m.qes = 0;
    QTest::newRow("tweeter Qes 0") << setupOf(m, w) << Position::Tweeter << F::Qes
                                   << "tweeter: Qes must be a positive number.";
    m = t;
    m.fs = -800;
    QTest::newRow("tweeter fs negative") << setupOf(m, w) << Position::Tweeter << F::Fs
                                         << "tweeter: fs must be a positive frequency.";
    m = w;
    m.re = 0;
    QTest::newRow("woofer Re 0") << setupOf(t, m) << Position::Woofer << F::Re
                                 << "woofer: Re must be a positive number of ohms.";
    m = w;
    m.le = std::nan("");
    QTest::newRow("woofer Le not a number")
        << setupOf(t, m) << Position::Woofer << F::Le
        << "woofer: Le must be zero or a positive number of henries.";
    m = semiWoofer();
    m.r2 = 0;
    QTest::newRow("semi-inductance R2 0") << setupOf(t, m) << Position::Woofer << F::R2
                                          << "woofer: R2 must be a positive number of ohms.";
    m = Model{};
    m.kind = ModelKind::ImpedanceFile;
    QTest::newRow("impedance file without data")
        << setupOf(t, m) << Position::Woofer << F::ImpedanceData
        << "woofer: no impedance data (a .zma file) was read.";
    Setup swapped = setupOf(t, w);
    swapped.tweeter.response = example("tweeter-6ohm.zma");
    QTest::newRow("an impedance file as the response")
        << swapped << Position::Tweeter << F::ResponseData
        << "tweeter: the response must come from a response file (.frd).";
    for (double db : {-1.0, 61.0, std::nan("")})
        QTest::addRow("L-pad %g dB", db)
            << setupOf(t, w, false, db) << Position::Tweeter << F::LpadDb
            << "The L-pad's attenuation must be from 0 to 60 dB.";
}

// A setup with a value out of range names it, and the analysis, the band and the netlist give
// nothing rather than a curve of nonsense.
void DriversTest::badSetupComputesNothing() {
    QFETCH(Setup, setup);
    QFETCH(Position, position);
    QFETCH(drivers::ModelField, field);
    QFETCH(QString, message);
    const drivers::SetupProblem problem = drivers::checkSetup(setup);
    QCOMPARE(problem.field, field);
    QCOMPARE(problem.position, position);
    QCOMPARE(drivers::setupProblemText(problem), message);
    const Design d = designWith(4, setup);
    const auto hz = logFrequencies({20, 20000}, 10);
    for (const ResponsePoint& p : analyse(d, hz)) QVERIFY(!p.computed);
    QVERIFY(spiceNetlist(d, "x").isEmpty());
    QVERIFY(!impedanceMinimum(d, {20, 20000}).has_value());
    const parts::Band band = parts::toleranceBand(d, parts::Choice{}, hz, 2);
    for (bool computed : band.computed) QVERIFY(!computed);
}

QTEST_GUILESS_MAIN(DriversTest)
#include "tst_drivers.moc"
