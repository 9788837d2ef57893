// The Parts tab's choices in their own INI file: defaults, a round trip, bad entries, values
// the controls could not show, and the file's other entries kept.
#include <QtTest>

#include "partssettings.h"

using eseries::Series;

Q_DECLARE_METATYPE(PartsSettings)

namespace {

PartsSettings with(const std::function<void(PartsSettings&)>& change) {
    PartsSettings s;
    change(s);
    return s;
}

QString describe(const PartsSettings& s) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(eseries::seriesName(s.capacitorSeries), eseries::seriesName(s.inductorSeries))
        .arg(s.capacitorTolerance)
        .arg(s.inductorTolerance)
        .arg(s.power)
        .arg(s.onCore)
        .arg(s.formerDiameter)
        .arg(s.wireDiameter)
        .arg(s.al);
}

}  // namespace

class PartsSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesDefaults();
    void roundTrip();
    void badEntriesTakeTheirDefaults();
    void unwritableFileIsReported();
    void readerTakesWhatTheControlsTake_data();
    void readerTakesWhatTheControlsTake();
    void writerKeepsTheFilesOtherEntries();
    void writerRewritesOnlyAChangedCoil();
};

void PartsSettingsTest::missingFileGivesDefaults() {
    QTemporaryDir dir;
    QCOMPARE(LoadPartsSettings(dir.filePath("none.ini")), PartsSettings{});
}

void PartsSettingsTest::roundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath("parts.ini");
    PartsSettings s;
    s.capacitorSeries = Series::E192;
    s.inductorSeries = Series::Exact;
    s.capacitorTolerance = 1;
    s.inductorTolerance = 2.5;
    s.power = 1500;
    s.onCore = true;
    s.formerDiameter = 12.7;
    s.wireDiameter = 0.45;
    s.al = 57.3;
    s.windInductors = true;
    s.dcVolts = 350;
    s.coilLossInResponse = true;
    s.snapAndRetune = true;
    parts::CoilSettings toroid = parts::defaultCoilSettings(0);
    toroid.form = parts::CoilForm::Core;
    toroid.core = "T-68-2";
    toroid.gauge = wire::Gauge::Awg;
    toroid.wireSize = 24;
    s.coils[0] = toroid;
    parts::CoilSettings bobbin = parts::defaultCoilSettings(2);
    bobbin.bobbinMm = 31.5;
    bobbin.enamel = wire::Enamel::Grade2;
    s.coils[2] = bobbin;
    QVERIFY(SavePartsSettings(path, s));
    QCOMPARE(LoadPartsSettings(path), s);
}

void PartsSettingsTest::badEntriesTakeTheirDefaults() {
    QTemporaryDir dir;
    const QString path = dir.filePath("parts.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "[Capacitors]\nSeries=E5\nTolerance=-3\n[Inductors]\nSeries=E96\nTolerance=abc\n"
        "[Power]\nWatts=nan\n[Coil]\nFormerDiameter=0\nWireDiameter=1e308\nAL=25\n");
    file.close();
    const PartsSettings s = LoadPartsSettings(path);
    const PartsSettings d;
    QCOMPARE(s.capacitorSeries, d.capacitorSeries);
    QCOMPARE(s.capacitorTolerance, d.capacitorTolerance);
    QCOMPARE(s.inductorSeries, Series::E96);
    QCOMPARE(s.inductorTolerance, d.inductorTolerance);
    QCOMPARE(s.power, d.power);
    QCOMPARE(s.formerDiameter, d.formerDiameter);
    QCOMPARE(s.wireDiameter, d.wireDiameter);
    QCOMPARE(s.al, 25.0);
}

void PartsSettingsTest::unwritableFileIsReported() {
    // A plain file where the folder should be: QSettings cannot create the folder.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!SavePartsSettings(dir.filePath("blocked/parts.ini"), PartsSettings{}));
}

// Only what the Parts tab's controls can show is taken: a value outside a control's range is
// refused (the default taken), one within it is rounded to the decimals the control shows, and
// a flag is "true" or "false" and nothing else.
void PartsSettingsTest::readerTakesWhatTheControlsTake_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<PartsSettings>("expected");
    QTest::newRow("the file as QSettings wrote it")
        << QByteArray(
               "[Capacitors]\nSeries=E24\nTolerance=2\n\n[Coil]\nAL=57.3\nFormerDiameter=12.7\n"
               "OnCore=true\nWireDiameter=0.45\n\n[Inductors]\nSeries=exact\nTolerance=10\n\n"
               "[Power]\nWatts=1500\n")
        << with([](PartsSettings& s) {
               s.capacitorSeries = Series::E24;
               s.capacitorTolerance = 2;
               s.al = 57.3;
               s.formerDiameter = 12.7;
               s.onCore = true;
               s.wireDiameter = 0.45;
               s.inductorSeries = Series::Exact;
               s.inductorTolerance = 10;
               s.power = 1500;
           });
    QTest::newRow("1 µW, below the power control's 1 mW")
        << QByteArray("[Power]\nWatts=0.000001\n") << PartsSettings{};
    QTest::newRow("the ends of each range")
        << QByteArray(
               "[Power]\nWatts=0.001\n[Capacitors]\nTolerance=0\n[Inductors]\nTolerance=50\n"
               "[Coil]\nFormerDiameter=1000\nWireDiameter=0.01\nAL=1e6\n")
        << with([](PartsSettings& s) {
               s.power = 0.001;
               s.capacitorTolerance = 0;
               s.inductorTolerance = 50;
               s.formerDiameter = 1000;
               s.wireDiameter = 0.01;
               s.al = 1e6;
           });
    QTest::newRow("just outside each range")
        << QByteArray(
               "[Power]\nWatts=1000000.1\n[Capacitors]\nTolerance=-0.01\n[Inductors]\n"
               "Tolerance=50.01\n[Coil]\nFormerDiameter=0.009\nWireDiameter=100.5\nAL=0.001\n")
        << PartsSettings{};
    QTest::newRow("more decimals than the control shows")
        << QByteArray(
               "[Power]\nWatts=12.3456\n[Capacitors]\nTolerance=2.46\n[Coil]\n"
               "FormerDiameter=12.346\nWireDiameter=0.454\nAL=57.006\n")
        << with([](PartsSettings& s) {
               s.power = 12.346;
               s.capacitorTolerance = 2.5;
               s.formerDiameter = 12.35;
               s.wireDiameter = 0.45;
               s.al = 57.01;
           });
    QTest::newRow("flags other than true and false")
        << QByteArray("[Coil]\nOnCore=maybe\n") << PartsSettings{};
    QTest::newRow("OnCore=1") << QByteArray("[Coil]\nOnCore=1\n") << PartsSettings{};
    QTest::newRow("OnCore=TRUE") << QByteArray("[Coil]\nOnCore=TRUE\n") << PartsSettings{};
    QTest::newRow("not numbers") << QByteArray(
                                        "[Power]\nWatts=100W\n[Coil]\nAL=inf\nWireDiameter=\n")
                                 << PartsSettings{};
    QTest::newRow("a key in the wrong section")
        << QByteArray("[Power]\nSeries=E6\n[Coil]\nWatts=5\n") << PartsSettings{};
    QTest::newRow("a quoted value")
        << QByteArray("[Inductors]\nSeries=\"E6\"\n")
        << with([](PartsSettings& s) { s.inductorSeries = Series::E6; });
    // A module's coil: its own section, each entry on its own; a bad entry keeps the module's
    // default (module_03 is a crossover: a multi-layer bobbin), not another module's choice.
    QTest::newRow("a module's coil, one entry bad")
        << QByteArray("[module_03]\nform=single\nformer_mm=-4\nwire=0.8\ngauge=mm\n")
        << with([](PartsSettings& s) {
               parts::CoilSettings c = parts::defaultCoilSettings(2);
               c.form = parts::CoilForm::SingleLayer;
               c.gauge = wire::Gauge::Metric;
               c.wireSize = 0.8;
               s.coils[2] = c;
           });
    QTest::newRow("a module's section without a coil's key")
        << QByteArray("[module_07]\nSeries=E6\n[module_27]\nform=core\n") << PartsSettings{};
    QTest::newRow("wind, DC volts and the coil's loss")
        << QByteArray(
               "[Inductors]\nSupply=wind\n[Capacitors]\nDCVolts=300\n[Coil]\n"
               "InResponse=true\n")
        << with([](PartsSettings& s) {
               s.windInductors = true;
               s.dcVolts = 300;
               s.coilLossInResponse = true;
           });
    QTest::newRow("DC volts beyond the control, supply misspelt")
        << QByteArray("[Capacitors]\nDCVolts=1e9\n[Inductors]\nSupply=Wind\n") << PartsSettings{};
    QTest::newRow("no INI at all") << QByteArray(
                                          "\x7f"
                                          "ELF\x02\x01 garbage [x")
                                   << PartsSettings{};
}

void PartsSettingsTest::readerTakesWhatTheControlsTake() {
    QFETCH(QByteArray, content);
    QFETCH(PartsSettings, expected);
    const PartsSettings s = ParsePartsSettings(content);
    QVERIFY2(s == expected, qPrintable(describe(s) + " != " + describe(expected)));
}

// Another program's version may keep more in the file (choices per module, say): a save keeps
// what it does not know, and changes only its own keys.
void PartsSettingsTest::writerKeepsTheFilesOtherEntries() {
    QTemporaryDir dir;
    const QString path = dir.filePath("parts.ini");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Power]\nWatts=5\nPeak=yes\n\n[module_07]\nSeries=E6\n");
    }
    PartsSettings s;
    s.power = 250;
    QVERIFY(SavePartsSettings(path, s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("[Power]\nWatts=250\nPeak=yes\n\n[module_07]\nSeries=E6\n\n"),
             bytes.constData());
    QCOMPARE(LoadPartsSettings(path), s);
    QCOMPARE(FormatPartsSettings(s, bytes), bytes);  // a second save changes nothing
}

// A module's coil is written when it changed; another module's section, read as the same coil,
// keeps its text as it was ("12.50", a key of its own).
void PartsSettingsTest::writerRewritesOnlyAChangedCoil() {
    const QByteArray file =
        "[module_03]\nform=single\nformer_mm=12.50\nnote=mine\n\n[module_11]\nform=core\n";
    PartsSettings s = ParsePartsSettings(file);
    QCOMPARE(s.coils.size(), std::size_t(2));
    QCOMPARE(s.coils[2].formerMm, 12.5);
    s.coils[10].core = "FT-37-43";
    const QByteArray written = FormatPartsSettings(s, file);
    QVERIFY2(written.startsWith("[module_03]\nform=single\nformer_mm=12.50\nnote=mine\n\n"),
             written.constData());
    QVERIFY2(written.contains("core=FT-37-43\n"), written.constData());
    QVERIFY(ParsePartsSettings(written) == s);
}

QTEST_APPLESS_MAIN(PartsSettingsTest)
#include "tst_partssettings.moc"
