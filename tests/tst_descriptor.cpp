// DescriptorField: splitting "symbol|unit|description" into the worksheet's fields.
#include <QtTest>

#include "worksheetrules.h"

class DescriptorTest : public QObject {
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
};

void DescriptorTest::fields_data() {
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("heading");
    // One row per line reads as a table.
    // clang-format off
    QTest::newRow("full") << "C1|nF|capacitor" << "C1" << "nF" << "capacitor" << "C1 [nF]";
    QTest::newRow("cutoff") << "f|kHz|cutoff frequency" << "f" << "kHz" << "cutoff frequency"
                            << "f [kHz]";
    QTest::newRow("blank unit") << "Q| |quality factor" << "Q" << " " << "quality factor"
                                << "Q [ ]";
    QTest::newRow("multi-byte unit") << "Z1|kΩ|input impedance" << "Z1" << "kΩ"
                                     << "input impedance" << "Z1 [kΩ]";
    QTest::newRow("micro") << "L|µH|inductors" << "L" << "µH" << "inductors" << "L [µH]";
    QTest::newRow("symbol only") << "Z" << "Z" << "" << "" << "Z []";
    QTest::newRow("no description") << "Z|Ω" << "Z" << "Ω" << "" << "Z [Ω]";
    QTest::newRow("empty description") << "Z|Ω|" << "Z" << "Ω" << "" << "Z [Ω]";
    QTest::newRow("empty") << "" << "" << "" << "" << " []";
    QTest::newRow("empty fields") << "||" << "" << "" << "" << " []";
    QTest::newRow("fourth field ignored") << "a|b|c|d" << "a" << "b" << "c" << "a [b]";
    // clang-format on
}

void DescriptorTest::fields() {
    QFETCH(QString, descriptor);
    QFETCH(QString, symbol);
    QFETCH(QString, unit);
    QFETCH(QString, description);
    QFETCH(QString, heading);
    QCOMPARE(DescriptorField(descriptor, 1), symbol);
    QCOMPARE(DescriptorField(descriptor, 2), unit);
    QCOMPARE(DescriptorField(descriptor, 3), description);
    QCOMPARE(DescriptorField(descriptor, 4), heading);
}

QTEST_GUILESS_MAIN(DescriptorTest)
#include "tst_descriptor.moc"
