// The circuit descriptions and their analysis: the parts each drawing shows, the figures known
// from the textbooks and from simulation, degenerate designs, and every module's netlist run by
// ngspice against the library's own figures.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "analysis.h"
#include "calcfixtures.h"
#include "circuit.h"
#include "exports.h"
#include "moduletable.h"

using namespace circuit;
using Values = QList<double>;

namespace {

std::array<double, kSlots> toSlots(const Values& v) {
    std::array<double, kSlots> out{};
    for (int i = 0; i < v.size(); ++i) out[i] = v[i];
    return out;
}

ResponsePoint at(const Design& d, double hz) {
    return analyse(d, {hz}).front();
}

double phaseDeg(Complex c) {
    return std::arg(c) * 180.0 / std::numbers::pi;
}

double angleDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::abs(d);
}

bool allFinite(const std::vector<ResponsePoint>& points) {
    for (const ResponsePoint& p : points)
        for (double v : {p.s21Db, p.returnLossDb, p.zinOhms, p.tweeterDb, p.wooferDb, p.sumDb,
                         p.s21.real(), p.s21.imag(), p.zin.real(), p.zin.imag()})
            if (!std::isfinite(v)) return false;
    return true;
}

QString unit(int index) {
    return QString("module_%1").arg(index + 1, 2, 10, QChar('0'));
}

}  // namespace

class CircuitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { commonproc::LoadModuleTable(); }
    void partsAsDrawn_data();
    void partsAsDrawn();
    void elementsMatchOutputs();
    void unitScales_data();
    void unitScales();
    void simulatedFigures_data();
    void simulatedFigures();
    void textbookFigures();
    void driverPolarity_data();
    void driverPolarity();
    void degenerateDesigns_data();
    void degenerateDesigns();
    void plotRangeAndMarkers_data();
    void plotRangeAndMarkers();
    void csvColumns();
    void jsonDescribesEveryModule();
    void ngspiceAgrees_data();
    void ngspiceAgrees();
};

void CircuitTest::partsAsDrawn_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("parts");
    // How many copies of each output the drawing shows, as the arrangements were simulated.
    const char* expected[] = {"C1×1 C2×1 L×1",
                              "C×1 L×2",
                              "C×1 L×1",
                              "C×1 L×1",
                              "C×1 L1×1 L2×1",
                              "C×2 L×4",
                              "C1×1 C2×1 C3×1 L1×1 L2×1 L3×1",
                              "C1×1 C2×1 C3×1 L1×1 L2×1 L3×1",
                              "C×1 L×1",
                              "C×2 L×1",
                              "C×1 L×2",
                              "C×1 L×4",
                              "C×2 L×2",
                              "C×1 L×1",
                              "C×2 L×1",
                              "C×1 L×2",
                              "C×4 L×1",
                              "C×2 L×2",
                              "C1×1 C2×1 L1×1 L2×1",
                              "C1×2 C2×1 L1×2 L2×1",
                              "C1×1 C2×2 L1×1 L2×2",
                              "C1×4 C2×1 L1×4 L2×1",
                              "C1×1 C2×1 L1×1 L2×1",
                              "C1×1 C2×2 L1×1 L2×2",
                              "C1×4 C2×2 L1×4 L2×2",
                              "C1×1 C2×4 L1×1 L2×4"};
    for (int i = 0; i < 26; ++i) QTest::newRow(qPrintable(unit(i))) << i << QString(expected[i]);
}

void CircuitTest::partsAsDrawn() {
    QFETCH(int, index);
    QFETCH(QString, parts);
    QStringList got;
    for (const PartCount& p : partList(*circuitOf(ModuleIndex(index))))
        got << QString("%1×%2").arg(p.symbol).arg(p.count);
    QCOMPARE(got.join(' '), parts);
}

// Every drawn element takes its value from the output of the same symbol and kind.
void CircuitTest::elementsMatchOutputs() {
    for (int i = 0; i < 26; ++i) {
        const auto parts = partList(*circuitOf(ModuleIndex(i)));
        QCOMPARE(int(parts.size()), calc::ShapeOf(i).outputs);
        for (const PartCount& p : parts) {
            const QString symbol =
                commonproc::ModuleAt(ModuleIndex(i))->Output(p.slot).symbolText();
            QVERIFY2(symbol == p.symbol, qPrintable(unit(i) + " " + symbol));
            QCOMPARE(p.type == ElementType::Capacitor, calc::IsCapacitor(i, p.slot));
        }
    }
    QVERIFY(circuitOf(26) == nullptr);
}

void CircuitTest::unitScales_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < 26; ++i) QTest::newRow(qPrintable(unit(i))) << i;
}

// Every input and output is converted to SI by the scale its unit's prefix names; the design
// carries the frequency unit the module declares.
void CircuitTest::unitScales() {
    QFETCH(int, index);
    static const std::map<QString, double> prefixes{
        {"p", 1e-12}, {"n", 1e-9}, {"µ", 1e-6}, {"m", 1e-3}, {"", 1.0}, {"k", 1e3}, {"M", 1e6}};
    auto expectedScale = [](const QString& sign) -> std::optional<double> {
        if (sign == " ") return 1.0;  // a number without unit
        for (const QString base : {"Hz", "Ω", "F", "H"}) {
            if (!sign.endsWith(base)) continue;
            const auto it = prefixes.find(sign.chopped(base.size()));
            if (it != prefixes.end()) return it->second;
        }
        return std::nullopt;
    };
    const CircuitModule& module = *commonproc::ModuleAt(ModuleIndex(index));
    for (bool input : {true, false}) {
        const int count = input ? module.InputCount() : module.OutputCount();
        for (int s = 0; s < count; ++s) {
            const Parameter& p = input ? module.Input(Slot(s)) : module.Output(Slot(s));
            const auto scale = expectedScale(p.unitText());
            QVERIFY2(scale, qPrintable(p.symbolText() + " " + p.unitText()));
            QCOMPARE(p.unit.si, *scale);
        }
    }
    // The design takes the frequencies and terminations in hertz and ohms.
    const Circuit& c = *circuitOf(ModuleIndex(index));
    const QList<double> in = calc::GoodInputs(index);
    const Design d = calc::Worked(index);
    const Parameter& f = module.Input(c.frequencySlots.front());
    QCOMPARE(d.frequencyUnit, f.unitText());
    QCOMPARE(d.frequencyScale, *expectedScale(f.unitText()));
    for (std::size_t k = 0; k < c.frequencySlots.size(); ++k)
        QCOMPARE(d.designHz[k], in[c.frequencySlots[k]] * d.frequencyScale);
    QCOMPARE(d.sourceOhms,
             in[c.source.slot] * *expectedScale(module.Input(c.source.slot).unitText()));
    QCOMPARE(d.loadOhms, in[c.load.slot] * *expectedScale(module.Input(c.load.slot).unitText()));
}

// Figures known from circuit simulation of these arrangements between resistive terminations.
void CircuitTest::simulatedFigures_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("db");  // S21, or both drivers of a crossover

    for (int i : {9, 10, 11, 12})  // low-pass Pi, T and the balanced ones
        QTest::addRow("%s at f", qPrintable(unit(i))) << i << Values{3, 600} << 3000.0 << -3.01;
    for (int i : {14, 15, 16, 17})  // high-pass T, Pi and the balanced ones
        QTest::addRow("%s at f", qPrintable(unit(i))) << i << Values{3, 600} << 3000.0 << -3.01;
    for (int i : {8, 13})  // half sections
        QTest::addRow("%s at f", qPrintable(unit(i))) << i << Values{3, 600} << 3000.0 << -0.97;
    QTest::newRow("module_09 at 2f") << 8 << Values{3, 600} << 6000.0 << -7.0;
    QTest::newRow("module_10 at 2f") << 9 << Values{3, 600} << 6000.0 << -18.0;
    QTest::newRow("module_15 at f/2") << 14 << Values{3, 600} << 1500.0 << -18.0;
    for (int i = 18; i <= 21; ++i)  // band-pass sections pass f0
        QTest::addRow("%s at f0", qPrintable(unit(i))) << i << Values{9, 11, 600} << 10000.0 << 0.0;
    for (int i : {19, 20, 21})  // and the T and Pi are 3 dB down 50 Hz inside each edge
        for (double hz : {9050.0, 11050.0})
            QTest::addRow("%s at %g Hz", qPrintable(unit(i)), hz)
                << i << Values{9, 11, 600} << hz << -3.0;
    for (int i : {23, 24, 25})  // band-stop T, Pi, balanced T stop 9.05 … 11.05 kHz
        for (double hz : {9050.0, 11050.0})
            QTest::addRow("%s at %g Hz", qPrintable(unit(i)), hz)
                << i << Values{9, 11, 600} << hz << -3.0;
    QTest::newRow("module_02 at f") << 1 << Values{50, 200, 7} << 7e6 << 0.0;
    QTest::newRow("module_03 at f") << 2 << Values{3, 8} << 3000.0 << -3.01;
    QTest::newRow("module_04 at f") << 3 << Values{3, 8} << 3000.0 << -3.01;
    QTest::newRow("module_06 at f") << 5 << Values{3, 8} << 3000.0 << -3.01;
}

void CircuitTest::simulatedFigures() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    QFETCH(double, hz);
    QFETCH(double, db);
    const Design d = calc::Designed(index, inputs);
    QVERIFY(d.valid);
    const ResponsePoint p = at(d, hz);
    QVERIFY(p.computed);
    // The simulated figures are given to two decimals (whole dB for the rough ones).
    const double tolerance = std::abs(db - std::round(db)) > 0 ? 0.01 : 0.6;
    if (isCrossover(*d.circuit)) {
        QVERIFY2(std::abs(p.tweeterDb - db) <= tolerance, qPrintable(QString::number(p.tweeterDb)));
        QVERIFY2(std::abs(p.wooferDb - db) <= tolerance, qPrintable(QString::number(p.wooferDb)));
        if (index != 5)
            QVERIFY2(std::abs(p.zinOhms - 8.0) < 1e-9, qPrintable(QString::number(p.zinOhms)));
    } else {
        QVERIFY2(std::abs(p.s21Db - db) <= tolerance, qPrintable(QString::number(p.s21Db)));
    }
}

// Closed forms: the first-order crossover's drivers are ωτ/√(1+(ωτ)²) and 1/√(1+(ωτ)²), its
// input stays Z at every frequency; the Seefried line presents Z1 + j0 at f; the L half section
// at f is a divider with |S21|² = 0.8 (−0.969 dB).
void CircuitTest::textbookFigures() {
    const Design first = calc::Designed(2, {3, 8});
    for (double ratio : {0.1, 0.5, 2.0, 7.0}) {
        const ResponsePoint p = at(first, 3000.0 * ratio);
        const double t = 20 * std::log10(ratio / std::sqrt(1 + ratio * ratio));
        const double w = 20 * std::log10(1 / std::sqrt(1 + ratio * ratio));
        QVERIFY(std::abs(p.tweeterDb - t) < 1e-9);
        QVERIFY(std::abs(p.wooferDb - w) < 1e-9);
        QVERIFY(std::abs(p.sumDb) < 1e-9);
        QVERIFY(std::abs(p.zinOhms - 8.0) < 1e-9);
    }
    const ResponsePoint seefried = at(calc::Designed(1, {50, 200, 7}), 7e6);
    QVERIFY2(std::abs(seefried.zin - Complex(50, 0)) < 1e-3,
             qPrintable(QString("%1%2j").arg(seefried.zin.real()).arg(seefried.zin.imag())));
    QVERIFY(seefried.returnLossDb > 60);
    const ResponsePoint half = at(calc::Designed(8, {3, 600}), 3000.0);
    QVERIFY(std::abs(half.s21Db - 10 * std::log10(0.8)) < 1e-9);
}

void CircuitTest::driverPolarity_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<double>("inPhaseMin");
    QTest::addColumn<double>("reversedMax");
    // Spread of the summed level over f/30 … 30·f at 3 kHz and 8 Ω, as simulated.
    QTest::newRow("module_03") << 2 << false << 0.0 << 0.0;
    QTest::newRow("module_04") << 3 << false << 0.0 << 0.0;
    QTest::newRow("module_05") << 4 << true << -6.3 << 2.9;
    QTest::newRow("module_06") << 5 << true << -40.0 << 3.0;
    QTest::newRow("module_07") << 6 << true << -4.7 << 2.1;
    QTest::newRow("module_08") << 7 << true << -4.4 << 2.3;
}

void CircuitTest::driverPolarity() {
    QFETCH(int, index);
    QFETCH(bool, reversed);
    QFETCH(double, inPhaseMin);
    QFETCH(double, reversedMax);
    QCOMPARE(circuitOf(ModuleIndex(index))->tweeterReversed, reversed);
    const Design d = calc::Designed(index, {3, 8});
    std::vector<double> hz;
    for (int k = 0; k <= 300; ++k) hz.push_back(100.0 * std::pow(900.0, k / 300.0));
    double lowIn = 1e9, highRev = -1e9;
    for (const ResponsePoint& p : analyse(d, hz, false)) lowIn = std::min(lowIn, p.sumDb);
    for (const ResponsePoint& p : analyse(d, hz, true)) highRev = std::max(highRev, p.sumDb);
    if (index == 5)
        QVERIFY2(lowIn < inPhaseMin, qPrintable(QString::number(lowIn)));  // the notch at f
    else
        QVERIFY2(std::abs(lowIn - inPhaseMin) < 0.06, qPrintable(QString::number(lowIn)));
    QVERIFY2(std::abs(highRev - reversedMax) < 0.06, qPrintable(QString::number(highRev)));
}

// Designs no calculation would give, or values that short or open a part: the figures stay
// finite, and where the circuit cannot be solved the point says so.
void CircuitTest::degenerateDesigns_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    QTest::addColumn<Values>("outputs");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("anyComputed");
    QTest::newRow("zero inductor") << 10 << Values{3, 600} << Values{53, 0} << true << true;
    QTest::newRow("zero capacitor") << 10 << Values{3, 600} << Values{0, 31830} << true << true;
    QTest::newRow("infinite capacitor")
        << 9 << Values{3, 600} << Values{calc::kInf, 1} << true << true;
    QTest::newRow("NaN output") << 19 << Values{9, 11, 600} << Values{1, calc::kNaN, 1, 1} << false
                                << false;
    QTest::newRow("zero impedance") << 10 << Values{3, 0} << Values{53, 31830} << false << false;
    QTest::newRow("negative values")
        << 15 << Values{-3, 600} << Values{-4.4, -31830} << true << true;
    // Open series arms (C = 0) leave the load floating: no solution to speak of.
    QTest::newRow("all zero") << 21 << Values{9, 11, 600} << Values{0, 0, 0, 0} << true << false;
    // Both sections of a series crossover shorted: the amplifier is shorted.
    QTest::newRow("amplifier shorted")
        << 3 << Values{3, 8} << Values{calc::kInf, 0} << true << false;
    // f = 0 leaves no plotted range (so no netlist); the circuit itself still solves.
    QTest::newRow("zero frequency") << 10 << Values{0, 600} << Values{53, 31830} << true << true;
    QTest::newRow("unused slots") << 2 << Values{3, 8, calc::kNaN} << Values{6.6, 424, calc::kNaN}
                                  << true << true;
}

void CircuitTest::degenerateDesigns() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    QFETCH(Values, outputs);
    QFETCH(bool, valid);
    QFETCH(bool, anyComputed);
    const Design d = designOf(ModuleIndex(index), toSlots(inputs), toSlots(outputs));
    QCOMPARE(d.valid, valid);
    // A fixed grid around 3 kHz and 10 kHz whatever the range says, with f0 = 10 kHz on it.
    const std::vector<double> hz = logFrequencies({100.0, 1e6}, 50);
    const auto points = analyse(d, hz);
    QCOMPARE(points.size(), hz.size());
    QVERIFY(allFinite(points));
    const bool any = std::any_of(points.begin(), points.end(), [](auto& p) { return p.computed; });
    QCOMPARE(any, anyComputed);
    for (const ResponsePoint& p : points)
        if (!p.computed) QCOMPARE(p.s21Db, 0.0);
    QVERIFY(!responseCsv(d, points).contains("nan", Qt::CaseInsensitive));
    QVERIFY(!responseCsv(d, points).contains("inf", Qt::CaseInsensitive));
    if (!valid || !plotRange(d).valid()) QVERIFY(spiceNetlist(d, "x").isEmpty());
}

void CircuitTest::plotRangeAndMarkers_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<Values>("markers");
    QTest::addColumn<QString>("unit");
    QTest::newRow("low-pass T") << 10 << Values{3, 8} << 300.0 << 30000.0 << Values{3000} << "kHz";
    QTest::newRow("band-pass") << 19 << Values{9, 11, 600} << 900.0 << 110000.0
                               << Values{9000, 11000} << "kHz";
    QTest::newRow("band, reversed")
        << 19 << Values{11, 9, 600} << 900.0 << 110000.0 << Values{11000, 9000} << "kHz";
    QTest::newRow("band, fmin=0") << 18 << Values{0, 2, 50} << 200.0 << 20000.0 << Values{2000}
                                  << "kHz";
    QTest::newRow("Collins") << 0 << Values{5, 0.05, 3.5, 0} << 3.5e5 << 3.5e7 << Values{3.5e6}
                             << "MHz";
    QTest::newRow("negative f") << 8 << Values{-1, 50} << 100.0 << 10000.0 << Values{1000} << "kHz";
}

void CircuitTest::plotRangeAndMarkers() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(Values, markers);
    QFETCH(QString, unit);
    const Design d = calc::Designed(index, inputs);
    const Range r = plotRange(d);
    QVERIFY(std::abs(r.lowHz / low - 1) < 1e-12);
    QVERIFY(std::abs(r.highHz / high - 1) < 1e-12);
    const auto m = markerFrequencies(d);
    QCOMPARE(int(m.size()), markers.size());
    for (int i = 0; i < markers.size(); ++i) QVERIFY(std::abs(m[i] / markers[i] - 1) < 1e-12);
    QCOMPARE(d.frequencyUnit, unit);
    const auto grid = exportFrequencies(d);
    QVERIFY(grid.size() >= 100);
    QCOMPARE(grid.front(), r.lowHz);
    QCOMPARE(grid.back(), r.highHz);
}

void CircuitTest::csvColumns() {
    QLocale::setDefault(QLocale(QLocale::Hungarian));  // a decimal comma must not get in
    const Design section = calc::Designed(19, {9, 11, 600});
    const QStringList s = responseCsv(section, analyse(section, {9500.5, 10000})).split('\n');
    QCOMPARE(s[0], QString("frequency [Hz],S21 [dB],return loss [dB],|Zin| [ohm],"
                           "S21 phase [deg],group delay [s]"));
    QCOMPARE(s[1].split(',').size(), 6);
    QVERIFY(s[1].startsWith("9500.5,"));
    const Design crossover = calc::Designed(5, {3, 8});
    const QStringList c = responseCsv(crossover, analyse(crossover, {3000})).split('\n');
    QCOMPARE(c[0], QString("frequency [Hz],tweeter [dB],woofer [dB],sum [dB],|Zin| [ohm],"
                           "tweeter phase [deg],woofer phase [deg]"));
    const QStringList f = c[1].split(',');
    QCOMPARE(f.size(), 7);
    QVERIFY(std::abs(f[1].toDouble() + 3.0103) < 1e-3);
    QLocale::setDefault(QLocale::c());
}

void CircuitTest::jsonDescribesEveryModule() {
    const QJsonArray list = circuitsJson().object()["circuits"].toArray();
    QCOMPARE(list.size(), 26);
    const QJsonObject six = list[5].toObject();
    QCOMPARE(six["module"].toString(), QString("module_06"));
    QCOMPARE(six["kind"].toString(), QString("parallel"));
    QCOMPARE(six["tweeterReversed"].toBool(), true);
    // Tweeter branch: series C, then a shunt of two L in series, then the tweeter.
    const QJsonArray tweeter = six["branches"].toArray()[0].toArray();
    QCOMPARE(tweeter.size(), 3);
    QCOMPARE(tweeter[1].toObject()["place"].toString(), QString("shunt"));
    QCOMPARE(tweeter[1].toObject()["group"].toObject()["series"].toArray().size(), 2);
    QCOMPARE(tweeter[2].toObject()["group"].toObject()["element"].toString(), QString("spk"));
    const QJsonObject twelve = list[11].toObject();
    QCOMPARE(twelve["balanced"].toBool(), true);
    QCOMPARE(twelve["ports"].toArray(), (QJsonArray{"Z", "Z"}));
    // Each port is labelled by the input that sets its impedance.
    QCOMPARE(list[0].toObject()["ports"].toArray(), (QJsonArray{"Z1", "Z2"}));
    QCOMPARE(list[1].toObject()["ports"].toArray(), (QJsonArray{"Z1", "Z2"}));
}

// ---- ngspice ------------------------------------------------------------------------------

void CircuitTest::ngspiceAgrees_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("inputs");
    // The worked inputs of the calculator tests.
    QTest::newRow("module_01 formula A") << 0 << Values{5, 0.05, 3.5, 0};
    QTest::newRow("module_01 formula B") << 0 << Values{2, 1, 7, 0};
    QTest::newRow("module_02") << 1 << Values{50, 200, 7};
    for (int i = 2; i <= 7; ++i) QTest::newRow(qPrintable(unit(i))) << i << Values{3, 8};
    for (int i = 8; i <= 17; ++i) {
        QTest::addRow("%s 1 kHz 50 ohm", qPrintable(unit(i))) << i << Values{1, 50};
        QTest::addRow("%s 10 kHz 600 ohm", qPrintable(unit(i))) << i << Values{10, 600};
    }
    for (int i = 18; i <= 25; ++i) {
        QTest::addRow("%s 9-11 kHz", qPrintable(unit(i))) << i << Values{9, 11, 600};
        QTest::addRow("%s 100-200 kHz", qPrintable(unit(i))) << i << Values{100, 200, 50};
    }
    QTest::newRow("module_19 fmin=0") << 18 << Values{0, 2, 50};
    // Impedances far from the usual ones: the analysis measures admittances against the
    // circuit's own level, so it solves these as the 50 and 600 ohm ones.
    QTest::newRow("module_01 at 1e13 ohm") << 0 << Values{5e10, 5e8, 3.5, 0};
    QTest::newRow("module_02 at 1e-8 ohm") << 1 << Values{5e-9, 2e-8, 7};
    QTest::newRow("module_06 at 1e14 ohm") << 5 << Values{3, 1e14};
    QTest::newRow("module_06 at 1e-9 ohm") << 5 << Values{3, 1e-9};
    QTest::newRow("module_11 at 1e13 ohm") << 10 << Values{10, 1e13};
    QTest::newRow("module_11 at 1e-8 ohm") << 10 << Values{10, 1e-8};
    QTest::newRow("module_21 at 1e15 ohm") << 20 << Values{9, 11, 1e15};
    QTest::newRow("module_26 at 1e-10 ohm") << 25 << Values{9, 11, 1e-10};
}

// The exported netlist run by ngspice in batch mode sweeps exactly the frequencies of the
// response CSV, and agrees with the library at every one: levels within 0.01 dB, phases within
// 0.1°, except below −60 dB. There the circuit is at or beside an exact resonance, where the
// netlist's twelve significant digits of each value decide |Zin| as much as the circuit does.
void CircuitTest::ngspiceAgrees() {
    QFETCH(int, index);
    QFETCH(Values, inputs);
    const Design d = calc::Designed(index, inputs);
    const QString netlist = spiceNetlist(d, "test " + unit(index));
    QVERIFY(!netlist.isEmpty());

    QTemporaryDir dir;
    QFile file(dir.filePath("circuit.cir"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(netlist.toUtf8());
    file.close();
    QProcess spice;
    spice.setWorkingDirectory(dir.path());
    spice.start("ngspice", {"-b", file.fileName()});
    QVERIFY2(spice.waitForFinished(60000), "ngspice did not finish");
    QCOMPARE(spice.exitCode(), 0);
    const QString out = QString::fromUtf8(spice.readAllStandardOutput());

    const bool crossover = isCrossover(*d.circuit);
    const int columns = 2 + (crossover ? 6 : 8);
    std::vector<std::vector<double>> rows;
    for (QString line : out.split('\n')) {
        const QStringList f =
            line.replace(',', ' ').split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (f.size() != columns) continue;
        bool ok = false;
        f[0].toInt(&ok);  // data rows start with their index
        std::vector<double> row;
        for (const QString& t : f) {
            bool number = false;
            row.push_back(t.toDouble(&number));
            ok = ok && number;
        }
        if (ok) rows.push_back(row);
    }
    QVERIFY2(rows.size() >= 100, qPrintable(QString::number(rows.size()) + "\n" + out.left(3000)));

    // Point for point the CSV's frequencies (ngspice prints seven significant digits).
    const std::vector<double> hz = exportFrequencies(d);
    QCOMPARE(rows.size(), hz.size());
    for (std::size_t k = 0; k < hz.size(); ++k)
        QVERIFY2(std::abs(rows[k][1] / hz[k] - 1) < 1e-6,
                 qPrintable(QString("point %1: ngspice %2 Hz, CSV %3 Hz")
                                .arg(k)
                                .arg(rows[k][1], 0, 'g', 10)
                                .arg(hz[k], 0, 'g', 10)));
    const auto points = analyse(d, hz);
    auto dbOf = [](Complex c) { return 20 * std::log10(std::abs(c)); };
    auto check = [&](const char* what, double hzAt, Complex spice, Complex ours, bool phase) {
        const double a = dbOf(spice), b = dbOf(ours);
        if (a < -60 && b < -60) return true;
        if (std::abs(a - b) > 0.01 || (phase && angleDiff(phaseDeg(spice), phaseDeg(ours)) > 0.1)) {
            qWarning("%s at %g Hz: ngspice %.5f dB %.3f°, library %.5f dB %.3f°", what, hzAt, a,
                     phaseDeg(spice), b, phaseDeg(ours));
            return false;
        }
        return true;
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto& r = rows[k];
        const ResponsePoint& p = points[k];
        QVERIFY(p.computed);
        const Complex current = -Complex(r[columns - 2], r[columns - 1]);
        if (crossover) {
            const Complex t(r[2], r[3]), w(r[4], r[5]);
            QVERIFY(check("tweeter", r[1], t, p.tweeter, true));
            QVERIFY(check("woofer", r[1], w, p.woofer, true));
            QVERIFY(check("sum", r[1], t + w, p.sum, true));
            QVERIFY(check("|Zin|", r[1], 1.0 / current, p.zin, true));
        } else {
            const double k2 = 2 * std::sqrt(d.sourceOhms / d.loadOhms);
            const Complex v2(r[4], r[5]), vin(r[6], r[7]);
            QVERIFY(std::abs(r[2] - dbOf(v2)) < 1e-3);  // the printed vdb is the same figure
            QVERIFY(check("S21", r[1], k2 * v2, p.s21, true));
            if (dbOf(k2 * v2) > -60 || p.s21Db > -60)
                QVERIFY(check("|Zin|", r[1], vin / current, p.zin, true));
        }
    }
}

QTEST_GUILESS_MAIN(CircuitTest)
#include "tst_circuit.moc"
