// How values are shown in the grids and how typed values are read.
#include <QtTest>
#include <cmath>
#include <limits>

#include "worksheetrules.h"

class ValueTextTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void format_data();
    void format();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void formatThenParse_data();
    void formatThenParse();
    void readsBack_data();
    void readsBack();
};

void ValueTextTest::format_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const QLocale c = QLocale::c();
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("half, no zero before the point") << c << 0.5 << ".5";
    QTest::newRow("negative below one") << c << -0.25 << "-.25";
    QTest::newRow("zero is empty") << c << 0.0 << "";
    QTest::newRow("negative zero is empty") << c << -0.0 << "";
    QTest::newRow("rounds to zero") << c << 0.0004 << "";
    QTest::newRow("negative rounds to zero") << c << -0.0004 << "";
    QTest::newRow("smallest shown") << c << 0.0006 << ".001";
    QTest::newRow("rounded up to an integer") << c << 2.9996 << "3";
    QTest::newRow("all integer digits") << c << 1234567.891 << "1234567.891";
    QTest::newRow("no grouping in a grouping locale") << de << 1234567.891 << "1234567,891";
    QTest::newRow("trailing zeros dropped") << c << 1.10 << "1.1";
    QTest::newRow("integer without point") << c << 10.0 << "10";
    QTest::newRow("negative") << c << -2.5 << "-2.5";
    QTest::newRow("three decimals") << c << 53.0516477 << "53.052";
    QTest::newRow("decimal comma") << hu << 53.0516477 << "53,052";
    QTest::newRow("decimal comma below one") << hu << 0.5 << ",5";
    QTest::newRow("huge") << c << 1e20 << "100000000000000000000";
}

void ValueTextTest::format() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    QCOMPARE(formatValue(value), expected);
}

void ValueTextTest::accepted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("negative fraction") << "-3.5" << -3.5;
    QTest::newRow("comma is a point") << "1,5" << 1.5;
    QTest::newRow("no digit before the point") << ".25" << 0.25;
    QTest::newRow("no digit after the point") << "7." << 7.0;
    QTest::newRow("exponent") << "2e3" << 2000.0;
    QTest::newRow("signed upper-case exponent") << "1E-3" << 0.001;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("leading blanks") << "  47" << 47.0;
    QTest::newRow("leading tab") << "\t47" << 47.0;
    QTest::newRow("empty is zero") << "" << 0.0;
    QTest::newRow("too small for a double is zero") << "1e-400" << 0.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
    QTest::newRow("cut to 255 characters")
        << QString(255, QLatin1Char('1')) + "x" << 1.1111111111111111e254;
}

void ValueTextTest::accepted() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const std::optional<double> parsed = parseValue(text);
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, value);
}

void ValueTextTest::refused_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "abc";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("grouped thousands") << "1,234.5";
    QTest::newRow("trailing blank") << "5 ";
    QTest::newRow("no mantissa") << "e5";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone point") << ".";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("blank after the sign") << "- 5";
    QTest::newRow("two signs") << "+-5";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("other digits") << QString::fromUtf8("\xd9\xa1\xd9\xa2");  // Arabic-Indic 12
    QTest::newRow("beyond a double") << "1e400";
    QTest::newRow("beyond a double, negative") << "-1e400";
    QTest::newRow("long mantissa beyond a double") << QString(250, QLatin1Char('9')) + "e60";
    QTest::newRow("cut leaves a trailing blank") << QString(254, QLatin1Char('1')) + " 5";
}

void ValueTextTest::refused() {
    QFETCH(QString, text);
    QVERIFY(!parseValue(text).has_value());
}

// What the grid writes back must read again as the same rounded number, in either locale.
void ValueTextTest::formatThenParse_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("point") << QLocale::c();
    QTest::newRow("comma") << QLocale(QLocale::Hungarian, QLocale::Hungary);
}

void ValueTextTest::formatThenParse() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    for (double v : {0.5, -0.125, 3.0, 1234567.891, 47.1234, -9999.9996, 1e-3}) {
        const QString shown = formatValue(v);
        const std::optional<double> read = parseValue(shown);
        QVERIFY2(read.has_value(), qPrintable(shown));
        QCOMPARE(std::llround(*read * 1000), std::llround(v * 1000));
    }
}

// A value that the grid writes back must read again as the same shown value, or be refused:
// 1e300 is shown with 301 digits, which the next reading cuts to 255 (1e254).
void ValueTextTest::readsBack_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("readsBack");
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Hungarian, QLocale::Hungary)}) {
        const QByteArray name = locale == QLocale::c() ? "point: " : "comma: ";
        QTest::newRow(name + "1e300") << locale << 1e300 << false;
        QTest::newRow(name + "-1e300") << locale << -1e300 << false;
        QTest::newRow(name + "largest double")
            << locale << std::numeric_limits<double>::max() << false;
        // The shown text's length decides: 2e255 has 256 digits, 2e254 has 255.
        QTest::newRow(name + "256 digits") << locale << 2e255 << false;
        QTest::newRow(name + "255 digits") << locale << 2e254 << true;
        QTest::newRow(name + "255 with the sign") << locale << -2e253 << true;
        QTest::newRow(name + "256 with the sign") << locale << -2e254 << false;
        QTest::newRow(name + "rounded to three decimals") << locale << 1.23456 << true;
        QTest::newRow(name + "too small to show") << locale << 1e-4 << true;
        QTest::newRow(name + "zero") << locale << 0.0 << true;
        QTest::newRow(name + "ordinary") << locale << 600.0 << true;
    }
}

void ValueTextTest::readsBack() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(bool, readsBack);
    QLocale::setDefault(locale);
    QCOMPARE(readsBackAsShown(value), readsBack);
    if (!readsBack) return;
    // Shown, read, shown again: the same text, so a second F3 sends the same number.
    const QString shown = formatValue(value);
    const std::optional<double> once = parseValue(shown);
    QVERIFY(once);
    QCOMPARE(formatValue(*once), shown);
    QCOMPARE(parseValue(formatValue(*once)), once);
}

QTEST_GUILESS_MAIN(ValueTextTest)
#include "tst_valuetext.moc"
