// A module's coil settings: what each kind of module starts with, the text form for the parts
// settings file read back unchanged, and damaged entries falling back one by one.
#include <QtTest>

#include "coilsettings.h"

using parts::CoilForm;
using parts::CoilSettings;

Q_DECLARE_METATYPE(parts::CoilSettings)

class CoilSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsSuitTheModule();
    void entriesReadBack_data();
    void entriesReadBack();
    void damagedEntriesFallBack_data();
    void damagedEntriesFallBack();
    void designsTheCoilItNames();
};

namespace {

QMap<QString, QString> mapOf(const CoilSettings& s) {
    QMap<QString, QString> m;
    for (const auto& [key, value] : parts::coilSettingsEntries(s)) m.insert(key, value);
    return m;
}

}  // namespace

// The issue: a crossover's 30 mm former turned up in a 7 MHz filter. Each kind of module has its
// own start, and a crossover's is no RF coil.
void CoilSettingsTest::defaultsSuitTheModule() {
    const CoilSettings collins = parts::defaultCoilSettings(0);
    const CoilSettings crossover = parts::defaultCoilSettings(2);
    const CoilSettings section = parts::defaultCoilSettings(10);
    QCOMPARE(collins.form, CoilForm::SingleLayer);
    QCOMPARE(crossover.form, CoilForm::MultiLayer);
    QCOMPARE(crossover.gauge, wire::Gauge::Awg);
    QVERIFY(collins != crossover);
    QCOMPARE(section.form, CoilForm::MultiLayer);
    for (int i = 2; i <= 7; ++i) QCOMPARE(parts::defaultCoilSettings(i), crossover);
    QCOMPARE(parts::coilSettingsGroup(0), QString("module_01"));
    QCOMPARE(parts::coilSettingsGroup(25), QString("module_26"));
    // Every default names a wire the tables hold.
    for (int i = 0; i < 26; ++i) QVERIFY(parts::wireOf(parts::defaultCoilSettings(i)));
}

void CoilSettingsTest::entriesReadBack_data() {
    QTest::addColumn<CoilSettings>("settings");
    CoilSettings single;
    single.formerMm = 12.5;
    single.wireSize = 0.71;
    single.enamel = wire::Enamel::Grade2;
    single.pitchMm = 1.25;
    QTest::newRow("single layer, spaced") << single;
    CoilSettings multi = parts::defaultCoilSettings(4);
    multi.flangeMm = 62;
    multi.gauge = wire::Gauge::Swg;
    multi.wireSize = 16;
    QTest::newRow("multi-layer, SWG, flange") << multi;
    CoilSettings toroid;
    toroid.form = CoilForm::Core;
    toroid.core = "T-68-2";
    toroid.al = 57;
    toroid.alUnit = toroid::AlUnit::MicrohenryPer100Turns;
    QTest::newRow("ring core") << toroid;
    CoilSettings typed = toroid;
    typed.core.clear();
    typed.al = 1.234567891;
    typed.alUnit = toroid::AlUnit::MillihenryPer1000Turns;
    QTest::newRow("typed AL") << typed;
}

void CoilSettingsTest::entriesReadBack() {
    QFETCH(CoilSettings, settings);
    const auto entries = parts::coilSettingsEntries(settings);
    QCOMPARE(entries.size(), 11);
    for (const auto& entry : entries)
        QVERIFY2(!entry.second.contains(','), qPrintable(entry.first));
    // Read over a different fallback: every entry must come from the text.
    CoilSettings other = parts::defaultCoilSettings(20);
    other.form = CoilForm::Core;
    other.al = 9;
    QCOMPARE(parts::coilSettingsFrom(mapOf(settings), other), settings);
    // Numbers are written with "." whatever the locale.
    QLocale::setDefault(QLocale(QLocale::Hungarian));
    QCOMPARE(parts::coilSettingsFrom(mapOf(settings), other), settings);
    QLocale::setDefault(QLocale::c());
}

void CoilSettingsTest::damagedEntriesFallBack_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("form unknown") << "form"
                                  << "spiral";
    QTest::newRow("former comma") << "former_mm"
                                  << "12,5";
    QTest::newRow("former zero") << "former_mm"
                                 << "0";
    QTest::newRow("former negative") << "former_mm"
                                     << "-10";
    QTest::newRow("former huge") << "former_mm"
                                 << "1e9";
    QTest::newRow("former nan") << "former_mm"
                                << "nan";
    QTest::newRow("former inf") << "former_mm"
                                << "inf";
    QTest::newRow("former long") << "former_mm" << QString(200, '1');
    QTest::newRow("AWG not listed") << "wire"
                                    << "52";
    QTest::newRow("gauge unknown") << "gauge"
                                   << "BWG";
    QTest::newRow("enamel unknown") << "enamel"
                                    << "grade9";
    QTest::newRow("pitch negative") << "pitch_mm"
                                    << "-1";
    QTest::newRow("core unknown") << "core"
                                  << "T-51-2";
    QTest::newRow("AL zero") << "al"
                             << "0";
    QTest::newRow("AL too large") << "al"
                                  << "2e6";
    QTest::newRow("AL unit unknown") << "al_unit"
                                     << "H/t";
}

// One bad entry spoils only itself: every other entry is still read, and the bad one keeps the
// fallback's value. The gauge and wire size count as one entry: "18" means AWG 18 only with its
// gauge beside it.
void CoilSettingsTest::damagedEntriesFallBack() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    CoilSettings written;
    written.form = CoilForm::MultiLayer;
    written.formerMm = 25;
    written.gauge = wire::Gauge::Awg;
    written.wireSize = 20;
    written.enamel = wire::Enamel::Grade2;
    written.pitchMm = 2;
    written.bobbinMm = 30;
    written.core = "T-50-6";
    written.al = 40;
    written.alUnit = toroid::AlUnit::MicrohenryPer100Turns;
    const CoilSettings fallback;
    QMap<QString, QString> entries = mapOf(written);
    entries[key] = value;
    const CoilSettings read = parts::coilSettingsFrom(entries, fallback);
    const auto got = mapOf(read);
    const auto wrote = mapOf(written);
    const auto kept = mapOf(fallback);
    for (auto it = wrote.begin(); it != wrote.end(); ++it) {
        const bool spoiled = it.key() == key || (key == "gauge" && it.key() == "wire") ||
                             (key == "wire" && it.key() == "gauge");
        QCOMPARE(got[it.key()], spoiled ? kept[it.key()] : it.value());
    }
    // Missing entries keep the fallback's values.
    QCOMPARE(parts::coilSettingsFrom({}, written), written);
}

void CoilSettingsTest::designsTheCoilItNames() {
    CoilSettings s;
    s.form = CoilForm::Core;
    s.core = "T-50-2";
    s.al = 1;  // the core's own AL wins over a typed one
    QVERIFY(qAbs(parts::alNanohenry(s) - 4.9) < 1e-12);
    QVERIFY(qAbs(parts::designCoil(s, 5, {}).turns - 100 * std::sqrt(5.0 / 49)) < 1e-9);
    s.core.clear();
    s.al = 49;
    s.alUnit = toroid::AlUnit::MicrohenryPer100Turns;
    QVERIFY(qAbs(parts::designCoil(s, 5, {}).turns - 100 * std::sqrt(5.0 / 49)) < 1e-9);
    s.form = CoilForm::SingleLayer;
    s.gauge = wire::Gauge::Metric;
    s.wireSize = 1;
    s.enamel = wire::Enamel::Bare;
    s.formerMm = 10;
    QVERIFY(qAbs(parts::designCoil(s, 390, {}).turns - 3279.65) < 0.01);
    s.gauge = wire::Gauge::Awg;
    s.wireSize = 99;  // not a gauge: no coil
    QVERIFY(!parts::designCoil(s, 390, {}).valid);
}

QTEST_APPLESS_MAIN(CoilSettingsTest)
#include "tst_coilsettings.moc"
