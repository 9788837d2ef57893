// Values typed with a unit and prefix on the command line, converted to the module's unit.
#include <QtTest>
#include <cmath>

#include "unitvalue.h"

using unitvalue::Error;

Q_DECLARE_METATYPE(unitvalue::Error)

class TestUnitValue : public QObject {
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void refusals_data();
    void refusals();
};

void TestUnitValue::conversions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("value");

    // A bare number is the module's unit, as the worksheet reads it.
    QTest::newRow("bare kΩ") << "2000"
                             << "kΩ" << 2000.0;
    QTest::newRow("bare comma") << "1,5"
                                << "MHz" << 1.5;
    QTest::newRow("bare exponent") << "2e3"
                                   << "kHz" << 2000.0;
    QTest::newRow("bare plain") << "12"
                                << " " << 12.0;
    // A prefix alone counts as the module's quantity.
    QTest::newRow("2k for kΩ") << "2k"
                               << "kΩ" << 2.0;
    QTest::newRow("2K for kΩ") << "2K"
                               << "kΩ" << 2.0;
    QTest::newRow("7.1M for MHz") << "7.1M"
                                  << "MHz" << 7.1;
    QTest::newRow("300 for kHz, prefix none") << "300Hz"
                                              << "kHz" << 0.3;
    // Every spelling of ohm.
    QTest::newRow("kohm") << "2kohm"
                          << "kΩ" << 2.0;
    QTest::newRow("kOhms") << "2kOhms"
                           << "kΩ" << 2.0;
    QTest::newRow("Greek omega") << "2kΩ"
                                 << "kΩ" << 2.0;
    QTest::newRow("ohm sign") << QString::fromUtf8("2k\u2126") << "kΩ" << 2.0;
    QTest::newRow("ohms into kΩ") << "50ohm"
                                  << "kΩ" << 0.05;
    QTest::newRow("kΩ into Ω") << "0.6kΩ"
                               << "Ω" << 600.0;
    QTest::newRow("MΩ into kΩ") << "1.2MΩ"
                                << "kΩ" << 1200.0;
    // Frequencies, either way between prefixes; "Hz" in any case.
    QTest::newRow("MHz into MHz") << "7.1MHz"
                                  << "MHz" << 7.1;
    QTest::newRow("kHz into MHz") << "3500kHz"
                                  << "MHz" << 3.5;
    QTest::newRow("MHz into kHz") << "7.1MHz"
                                  << "kHz" << 7100.0;
    QTest::newRow("hz lower case") << "7.5mhz"
                                   << "kHz" << 7.5e-6;
    QTest::newRow("GHz") << "1.2GHz"
                         << "MHz" << 1200.0;
    QTest::newRow("blank before unit") << "7.1 MHz"
                                       << "MHz" << 7.1;
    QTest::newRow("sign and comma") << "-0,6 kΩ"
                                    << "kΩ" << -0.6;
    QTest::newRow("exponent and unit") << "1e3Hz"
                                       << "kHz" << 1.0;
    // Capacitance and inductance, all micro signs.
    QTest::newRow("nF into pF") << "4.7nF"
                                << "pF" << 4700.0;
    QTest::newRow("uF into nF") << "1uF"
                                << "nF" << 1000.0;
    QTest::newRow("micro sign") << QString::fromUtf8("1\u00b5H") << "µH" << 1.0;
    QTest::newRow("Greek mu") << QString::fromUtf8("1\u03bcH") << "µH" << 1.0;
    QTest::newRow("mH into µH") << "2.2mH"
                                << "µH" << 2200.0;
    QTest::newRow("F alone") << "1F"
                             << "µF" << 1e6;
}

void TestUnitValue::conversions() {
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(double, value);
    const unitvalue::Reading r = unitvalue::read(text, unit);
    QCOMPARE(r.error, Error::None);
    QVERIFY(r.value);
    // Powers of ten are divided by, not multiplied with their inverse: the value is the
    // correctly rounded one, not one ulp off.
    QCOMPARE(*r.value, value);
}

void TestUnitValue::refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<Error>("error");

    QTest::newRow("frequency for impedance") << "7MHz"
                                             << "kΩ" << Error::WrongKind;
    QTest::newRow("impedance for frequency") << "50ohm"
                                             << "MHz" << Error::WrongKind;
    QTest::newRow("farad for henry") << "1nF"
                                     << "µH" << Error::WrongKind;
    QTest::newRow("unit for a plain number") << "12k"
                                             << " " << Error::WrongKind;
    QTest::newRow("ohm for a plain number") << "12ohm"
                                            << " " << Error::WrongKind;
    QTest::newRow("unknown prefix") << "2xohm"
                                    << "kΩ" << Error::UnknownUnit;
    QTest::newRow("two prefixes") << "2kkΩ"
                                  << "kΩ" << Error::UnknownUnit;
    QTest::newRow("word") << "2volts"
                          << "kΩ" << Error::UnknownUnit;
    QTest::newRow("unit first") << "kΩ2"
                                << "kΩ" << Error::BadNumber;
    QTest::newRow("unit only") << "MHz"
                               << "MHz" << Error::BadNumber;
    QTest::newRow("bad number") << "1.2.3k"
                                << "kΩ" << Error::BadNumber;
    QTest::newRow("bad bare number") << "abc1"
                                     << "kΩ" << Error::BadNumber;
    QTest::newRow("overflow by prefix") << "1e300G"
                                        << "Ω" << Error::BadNumber;
    QTest::newRow("inf spelled") << "inf"
                                 << "kΩ" << Error::BadNumber;
}

void TestUnitValue::refusals() {
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(Error, error);
    const unitvalue::Reading r = unitvalue::read(text, unit);
    QCOMPARE(r.error, error);
    QVERIFY(!r.value);
}

QTEST_APPLESS_MAIN(TestUnitValue)
#include "tst_unitvalue.moc"
