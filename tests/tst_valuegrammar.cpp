// The value grammar checked against its definition over many random and hostile texts. The
// reference below is written from the rule alone (a regular expression of the grammar and the C
// library's strtod), not from the parser, so the two can disagree.
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "worksheetrules.h"

namespace {

// "," counts as "."; then: optional blanks or tabs, an optional sign, digits with an optional
// "." and more digits (at least one digit in all), an optional exponent "E"/"e" with an optional
// sign and at least one digit, and nothing else. Empty is 0. Too large for a double is refused;
// too small reads as 0.
std::optional<double> byGrammar(QString text) {
    text.replace(',', '.');
    if (text.isEmpty()) return 0.0;
    // PCRE matches long texts without the recursion std::regex would need for them.
    static const QRegularExpression grammar(
        QStringLiteral(R"(\A[ \t]*([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)\z)"));
    const QRegularExpressionMatch match = grammar.match(text);  // [0-9] is ASCII only here
    if (!match.hasMatch()) return std::nullopt;
    const std::string number = match.captured(1).toStdString();
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    // strtod flags both ends: infinity is past the largest double (refused); below the
    // smallest it gives 0, and a subnormal in between is still a double and kept.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

// A value is read from its first 255 characters; a longer text counts only when those already
// read as the same number as the whole text (a cut that would change it refuses it instead).
std::optional<double> reference(const QString& typed) {
    const std::optional<double> whole = byGrammar(typed);
    if (typed.size() <= 255) return whole;
    const std::optional<double> cut = byGrammar(typed.left(255));
    if (!whole || !cut || *whole != *cut) return std::nullopt;
    return whole;
}

QString randomText(QRandomGenerator& random, int maxLength, const QList<QString>& pieces) {
    QString text;
    const int length = random.bounded(maxLength + 1);
    while (text.size() < length) text += pieces[random.bounded(pieces.size())];
    return text;
}

QString describe(const std::optional<double>& value) {
    return value ? QString::number(*value, 'g', 17) : QStringLiteral("refused");
}

}  // namespace

class ValueGrammarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { std::setlocale(LC_NUMERIC, "C"); }
    void againstDefinition_data();
    void againstDefinition();
};

void ValueGrammarTest::againstDefinition_data() {
    QTest::addColumn<QStringList>("texts");
    QRandomGenerator random(20261217);  // fixed: a failure repeats

    QStringList hostile{
        "",
        " ",
        "\t",
        "1e400",
        "-1e400",
        "1e-400",
        "-1e-400",
        "1e308",
        "1.8e308",
        "2e-324",
        "4.9e-324",
        "nan",
        "NaN",
        "inf",
        "-inf",
        "infinity",
        "0x10",
        "0X1p3",
        "1_000",
        "1'000",
        "+-1",
        "--1",
        "1e+",
        "1e-",
        ".",
        "e5",
        "1.2.3",
        "1,234.5",
        "1,5",
        ",5",
        "5,",
        "\u00a05",
        "5\u00a0",
        "\uff11\uff12",
        "\u0661\u0662\u0663",
        "\u0967",
        "\u00b2",
        "\u2212"
        "5",
        "1e\u2212"
        "5",
        "1\u066b5",
        "5\n",
        "\n5",
        "\r5",
        "5\r",
        QString(QChar(0)) + "5",
        "5" + QString(QChar(0)),
        "\x01",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "0e99999999999",
        "00000000000000000000000000001",
        "+.5",
        "-.5",
        "+5.",
        "-0",
        "0.",
        "\t\t-7e+2",
        QString(254, ' ') + "5",
        QString(255, ' ') + "5",
        QString(255, '1'),
        QString(256, '1'),
        QString(254, '1') + " 5",
        QString(253, '1') + "e5",
        QString(254, '1') + "e5",
        "1" + QString(253, '0') + "e",
        "0." + QString(253, '0'),
        QString(10000, '9'),
        QString(100000, '7') + "x",
        "1e" + QString(5000, '9'),
        "." + QString(300, '0') + "1e300",
        QString(300, '9') + "e-300",
        QString::fromUtf8("\xf0\x9d\x9f\x8f"),  // math bold digit
    };
    QTest::newRow("hostile, by hand") << hostile;

    // Every character class the grammar knows, and a few it does not.
    const QList<QString> grammarPieces{"0", "1",      "5",      "9",  "0",   "7",  ".",
                                       ",", "e",      "E",      "+",  "-",   " ",  "\t",
                                       "x", "\u0661", "\uff15", "\n", "inf", "nan"};
    QStringList shaped;
    for (int i = 0; i < 60000; ++i) shaped << randomText(random, 24, grammarPieces);
    QTest::newRow("random, grammar's own characters") << shaped;

    // Texts that follow the grammar's outline, with a random flaw now and then.
    QStringList outlined;
    const QList<QString> blanks{"", " ", "\t", "  \t"}, signs{"", "+", "-"},
        flaws{"", "", "", "", "", " ", "x", "..", "e", ","};
    for (int i = 0; i < 60000; ++i) {
        const QString digits =
            randomText(random, 12, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
        const QString decimals = randomText(random, 12, {"0", "3", "6", "9"});
        QString text = blanks[random.bounded(blanks.size())] + signs[random.bounded(3)] + digits;
        if (random.bounded(2)) text += (random.bounded(2) ? "." : ",") + decimals;
        if (random.bounded(3) == 0)
            text += QString(random.bounded(2) ? "e" : "E") + signs[random.bounded(3)] +
                    QString::number(random.bounded(700));
        text.insert(random.bounded(text.size() + 1), flaws[random.bounded(flaws.size())]);
        outlined << text;
    }
    QTest::newRow("random, grammar's outline") << outlined;

    // Any UTF-16 unit at all, control characters and lone surrogates included.
    QStringList anything;
    for (int i = 0; i < 20000; ++i) {
        QString text;
        for (int n = random.bounded(20); n > 0; --n)
            text += QChar(char16_t(random.bounded(0x10000)));
        anything << text;
    }
    QTest::newRow("random UTF-16 units") << anything;

    // Lengths around the cut.
    QStringList lengths;
    for (int i = 0; i < 4000; ++i) {
        const int length = 250 + random.bounded(12);
        QString text(length - 2, '1');
        text.insert(random.bounded(text.size() + 1), random.bounded(2) ? "." : "e");
        text += random.bounded(3) == 0 ? " " : "5";
        lengths << text;
    }
    QTest::newRow("random, 250 to 262 characters") << lengths;
}

void ValueGrammarTest::againstDefinition() {
    QFETCH(QStringList, texts);
    int accepted = 0;
    for (const QString& text : texts) {
        const std::optional<double> expected = reference(text);
        const std::optional<double> actual = parseValue(text);
        const bool same =
            expected.has_value() == actual.has_value() && (!expected || *expected == *actual);
        if (!same)
            QFAIL(qPrintable(QStringLiteral("\"%1\" (%2 characters): expected %3, got %4")
                                 .arg(text.left(80))
                                 .arg(text.size())
                                 .arg(describe(expected), describe(actual))));
        accepted += expected.has_value();
    }
    qInfo("%lld texts, %d accepted", qlonglong(texts.size()), accepted);
}

QTEST_GUILESS_MAIN(ValueGrammarTest)
#include "tst_valuegrammar.moc"
