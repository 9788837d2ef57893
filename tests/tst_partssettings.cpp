// The Parts tab's choices in their own INI file: defaults, a round trip, and bad entries.
#include <QtTest>

#include "partssettings.h"

using eseries::Series;

class PartsSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesDefaults();
    void roundTrip();
    void badEntriesTakeTheirDefaults();
    void unwritableFileIsReported();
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

QTEST_APPLESS_MAIN(PartsSettingsTest)
#include "tst_partssettings.moc"
