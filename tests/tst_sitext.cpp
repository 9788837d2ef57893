// Numbers as the Response tab, its readout, markers and notes write them.
#include <QtTest>
#include <cmath>
#include <limits>

#include "sitext.h"

// Data-driven checks of three formatters: withPrefix for an SI prefix and unit, decibels for a
// fixed number of decimals, and plain for axis ticks, plus a sweep over fifteen decades that
// parses its own output.
class SiTextTest : public QObject {
    Q_OBJECT

private slots:
    void withPrefix_data();
    void withPrefix();
    void decibels_data();
    void decibels();
    void plain_data();
    void plain();
    void readsBackWithinItsDigits();
};

namespace {
// U+2212, the typographic minus, which the formatters put before negative values instead of an
// ASCII hyphen; expected texts are built as kMinus followed by the digits.
const QString kMinus(QChar(0x2212));
}

// digits counts significant figures, not decimals: 47e-9 at 3 digits gives "47.0 nF". keepZeros
// decides whether trailing zeros stay: 7e6 at 4 digits gives "7.000 MHz" with them and "7 MHz"
// without.
void SiTextTest::withPrefix_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("keepZeros");
    QTest::addColumn<QString>("expected");
    // Every prefix from femto to tera, each at its low and high end.
    QTest::newRow("1e-15 F") << 1e-15 << "F" << 4 << true << "1.000 fF";
    QTest::newRow("999e-15 F") << 999e-15 << "F" << 3 << true << "999 fF";
    QTest::newRow("1e-12 F") << 1e-12 << "F" << 4 << true << "1.000 pF";
    QTest::newRow("47 nF") << 47e-9 << "F" << 3 << true << "47.0 nF";
    QTest::newRow("2.2 µH") << 2.2e-6 << "H" << 3 << true << "2.20 µH";
    // The prefix is picked so the mantissa falls in [1, 1000): 0.5e-3 H would be 0.5 mH, so it is
    // shown as 500.0 µH instead.
    QTest::newRow("0.5 mH") << 0.5e-3 << "H" << 4 << true << "500.0 µH";
    QTest::newRow("1 mH") << 1e-3 << "H" << 4 << true << "1.000 mH";
    QTest::newRow("50 ohm") << 50.0 << "Ω" << 4 << true << "50.00 Ω";
    QTest::newRow("10.47 MHz") << 10.4712e6 << "Hz" << 4 << true << "10.47 MHz";
    QTest::newRow("7 MHz, zeros kept") << 7e6 << "Hz" << 4 << true << "7.000 MHz";
    QTest::newRow("7 MHz, zeros dropped") << 7e6 << "Hz" << 4 << false << "7 MHz";
    QTest::newRow("4.43 kHz, zeros dropped") << 4432.6 << "Hz" << 3 << false << "4.43 kHz";
    QTest::newRow("1 GHz") << 1e9 << "Hz" << 4 << true << "1.000 GHz";
    QTest::newRow("1e12") << 1e12 << "Hz" << 4 << true << "1.000 THz";
    QTest::newRow("999.9e12") << 999.9e12 << "Hz" << 4 << true << "999.9 THz";
    // Rounding that carries into the next prefix.
    QTest::newRow("999.96 kHz carries") << 999.96e3 << "Hz" << 4 << true << "1.000 MHz";
    QTest::newRow("999.4 kHz stays") << 999.4e3 << "Hz" << 4 << true << "999.4 kHz";
    QTest::newRow("0.99999 pF carries") << 0.99999e-12 << "F" << 3 << true << "1.00 pF";
    // Past the prefixes: the nearest one, digits still right.
    QTest::newRow("below femto") << 2e-18 << "F" << 3 << true << "0.00200 fF";
    QTest::newRow("beyond tera") << 5e15 << "Hz" << 3 << false << "5000 THz";
    // Signs, zero, what cannot be shown.
    QTest::newRow("negative") << -3.3e-9 << "F" << 2 << true << kMinus + "3.3 nF";
    QTest::newRow("zero") << 0.0 << "Hz" << 4 << true << "0.000 Hz";
    QTest::newRow("zero, dropped") << 0.0 << "Hz" << 4 << false << "0 Hz";
    // With an empty unit the prefix letter still follows the space on its own.
    QTest::newRow("no unit") << 1500.0 << "" << 3 << true << "1.50 k";
    // Non-finite input gives the single character "?", with no unit.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "Hz" << 4 << true << "?";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Hz" << 4 << true
                              << "?";
}

void SiTextTest::withPrefix() {
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(int, digits);
    QFETCH(bool, keepZeros);
    QFETCH(QString, expected);
    QCOMPARE(sitext::withPrefix(value, unit, digits, keepZeros), expected);
}

void SiTextTest::decibels_data() {
    QTest::addColumn<double>("db");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("-3.0103") << -3.0103 << 2 << kMinus + "3.01 dB";
    QTest::newRow("gain") << 2.904 << 1 << "2.9 dB";
    // −0.004 rounds to zero at two decimals, and the text must carry no minus sign.
    QTest::newRow("no negative zero") << -0.004 << 2 << "0.00 dB";
    QTest::newRow("deep") << -80.0 << 0 << kMinus + "80 dB";
}

void SiTextTest::decibels() {
    QFETCH(double, db);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(sitext::decibels(db, decimals), expected);
}

void SiTextTest::plain_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Axis ticks in kHz or MHz: never an exponent.
    QTest::newRow("7000") << 7000.0 << "7000";
    // The formatter rounds away floating-point noise instead of printing every digit.
    QTest::newRow("float noise") << 6999.999999999 << "7000";
    QTest::newRow("7.25") << 7.25 << "7.25";
    QTest::newRow("0.0005") << 0.0005 << "0.0005";
    QTest::newRow("1e-9") << 1e-9 << "0.000000001";
    QTest::newRow("100000") << 1e5 << "100000";
    QTest::newRow("1e12") << 1e12 << "1000000000000";
    QTest::newRow("negative") << -0.3 << kMinus + "0.3";
    QTest::newRow("zero") << 0.0 << "0";
}

void SiTextTest::plain() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(sitext::plain(value), expected);
    // The 'e' check holds every row to the no-exponent rule, beyond the exact comparison.
    QVERIFY(!expected.contains(u'e'));
}

// Across 1e-15 … 1e12 the text, read back with its prefix, is the value to half a unit of its
// last digit, whatever the prefix chosen.
void SiTextTest::readsBackWithinItsDigits() {
    // Index i of this string stands for a factor of 1000^(i−5): 'f' at 0 is 1e-15, 'T' at 9 is
    // 1e12, and the space at 5 is no prefix.
    const QString prefixes = QStringLiteral("fpnµm kMGT");
    // The step of 0.0137 in the exponent gives about 2000 samples that land on different mantissas
    // in each decade instead of repeating the same ones.
    for (double exponent = -15; exponent <= 12.5; exponent += 0.0137) {
        const double value = std::pow(10.0, exponent);
        const QString text = sitext::withPrefix(value, QStringLiteral("X"), 4);
        const QStringList parts = text.split(u' ');
        QCOMPARE(parts.size(), 2);
        const QString suffix = parts[1];
        // A two-character suffix is a prefix letter before "X"; a bare "X" means no prefix, so
        // step 5. An unknown letter makes indexOf return −1, which the next check reports.
        const int step = suffix.size() == 2 ? int(prefixes.indexOf(suffix[0])) : 5;
        QVERIFY2(step >= 0, qPrintable(text));
        bool ok = false;
        const double mantissa = parts[0].toDouble(&ok);
        QVERIFY2(ok, qPrintable(text));
        QVERIFY2(mantissa >= 1 && mantissa < 1000, qPrintable(text));
        // Removing the point must leave exactly four digits, e.g. "10.47" becomes "1047", so the
        // fourth digit is never dropped.
        QCOMPARE(QString(parts[0]).remove(u'.').size(), 4);
        // Example: "47.00 nX" has 'n' at index 2, so back = 47.00 × 1000^−3 = 4.7e-8.
        const double back = mantissa * std::pow(1000.0, step - 5);
        // 5e-4 is half a unit of the last digit when the mantissa is 1.000. Larger mantissas have
        // a smaller relative half-unit, so this is the widest bound the claim allows.
        QVERIFY2(std::abs(back / value - 1) <= 5e-4, qPrintable(text));
    }
}

// No QApplication is created, since the formatters need none.
QTEST_APPLESS_MAIN(SiTextTest)
#include "tst_sitext.moc"
