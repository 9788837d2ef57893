// The INI reader and writer on bytes: what QSettings wrote reads the same, odd lines are
// skipped, and every document is written so that it reads back as itself.
#include <QtTest>

#include "inifile.h"

using ini::Document;

namespace {

// "section/key=value" for every entry, in order, to compare documents in one line.
QStringList entries(const Document& doc) {
    // Flattens a document in section order, then entry order. For example, "[A] x=1" becomes
    // "A/x=1", so every comparison also checks order.
    QStringList list;
    for (const ini::Section& s : doc.sections())
        for (const ini::Entry& e : s.entries) list << s.name + '/' + e.key + '=' + e.value;
    return list;
}

}  // namespace

class IniFileTest : public QObject {
    Q_OBJECT

private slots:
    void reader_data();
    void reader();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void setValueKeepsTheRest();
};

// Each row is raw bytes and the flat entries expected. For example, "[A]x=1 [B]y=2 [A]x=3 z=4"
// keeps A in its first place with x overwritten to 3 and z appended. That gives A/x=3, A/z=4,
// B/y=2. Lines opening with ';' or '#', lines without '=', and an empty key are all dropped. An
// unclosed quote is kept literally.
void IniFileTest::reader_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("as QSettings writes it")
        << QByteArray("[Capacitors]\nSeries=E12\nTolerance=5\n\n[Coil]\nAL=100\nOnCore=false\n")
        << QStringList{"Capacitors/Series=E12", "Capacitors/Tolerance=5", "Coil/AL=100",
                       "Coil/OnCore=false"};
    QTest::newRow("CR LF, lone CR, no final line end")
        << QByteArray("[A]\r\nx=1\ry=2\r\n[B]\nz=3") << QStringList{"A/x=1", "A/y=2", "B/z=3"};
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF[A]\nx=1\n") << QStringList{"A/x=1"};
    QTest::newRow("blanks around names, keys and values")
        << QByteArray("  [ A ]  \n\t x \t=  1 2  \n") << QStringList{"A/x=1 2"};
    QTest::newRow("comments and lines without =")
        << QByteArray("; a comment\n[A]\n# x=1\nno equals sign\n=no key\nx=2\n")
        << QStringList{"A/x=2"};
    QTest::newRow("keys before any section are General")
        << QByteArray("x=1\n[A]\ny=2\n") << QStringList{"General/x=1", "A/y=2"};
    QTest::newRow("a section twice is one, a key twice keeps the last")
        << QByteArray("[A]\nx=1\n[B]\ny=2\n[A]\nx=3\nz=4\n")
        << QStringList{"A/x=3", "A/z=4", "B/y=2"};
    QTest::newRow("quoted values and their escapes")
        << QByteArray("[A]\nx=\" padded \"\ny=\"say \\\"hi\\\"\\\\\\n\"\nz=\"unclosed\n")
        << QStringList{"A/x= padded ", "A/y=say \"hi\"\\\n", "A/z=\"unclosed"};
    QTest::newRow("= in a value, case kept")
        << QByteArray("[a]\nKey=x=y\nkey=2\n") << QStringList{"a/Key=x=y", "a/key=2"};
    QTest::newRow("UTF-8 text") << QByteArray("[Magyar]\nn\xc3\xa9v=\xc3\xa9rt\xc3\xa9k\n")
                                << QStringList{QString::fromUtf8("Magyar/név=érték")};
    // sizeof includes the terminating NUL the literal adds, hence the -1. The NUL inside stays
    // because QByteArray gets an explicit length.
    static const char binary[] = "[A]\nx=a\0b\n\xff\xfe=1\n";
    QTest::newRow("binary bytes and NUL")
        << QByteArray(binary, sizeof binary - 1)
        << QStringList{QString::fromUtf8("A/x=a\0b", 7),
                       QString::fromUtf8("A/\xef\xbf\xbd\xef\xbf\xbd=1")};
    // Empty input yields no sections at all, not an empty General section.
    QTest::newRow("empty") << QByteArray() << QStringList{};
}

void IniFileTest::reader() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QCOMPARE(entries(Document::parse(content)), expected);
}

// Values that plain "key=value" would change (blanks at an end, quotes, backslashes, line
// ends, comment and list characters) are quoted; a key that opens like a section too.
void IniFileTest::writtenValuesReadBack_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "Watts"
                           << "100" << QByteArray("Watts=100");
    QTest::newRow("empty") << "x"
                           << "" << QByteArray("x=");
    QTest::newRow("blanks at the ends") << "x"
                                        << "  a b " << QByteArray("x=\"  a b \"");
    QTest::newRow("quotes") << "x"
                            << "\"q\"" << QByteArray("x=\"\\\"q\\\"\"");
    QTest::newRow("backslash") << "x"
                               << "C:\\dir" << QByteArray("x=\"C:\\\\dir\"");
    QTest::newRow("line ends and tab") << "x"
                                       << "a\nb\r\tc" << QByteArray("x=\"a\\nb\\r\\tc\"");
    QTest::newRow("comment and list characters") << "x"
                                                 << "a;b#c,d" << QByteArray("x=\"a;b#c,d\"");
    QTest::newRow("key like a section") << "[k"
                                        << "v]" << QByteArray("[k=\"v]\"");
    QTest::newRow("UTF-8") << QString::fromUtf8("név") << QString::fromUtf8("ő")
                           << QString::fromUtf8("név=ő").toUtf8();
}

// Writes one value into section S and checks the exact bytes: the header, the line, and an empty
// line closing the section. It then reads them back, both the single value and the whole document,
// so the writer and reader must agree.
void IniFileTest::writtenValuesReadBack() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    Document doc;
    doc.setValue("S", key, value);
    const QByteArray bytes = doc.format();
    QCOMPARE(bytes, "[S]\n" + line + "\n\n");
    QCOMPARE(Document::parse(bytes).value("S", key), std::optional<QString>(value));
    QVERIFY(Document::parse(bytes) == doc);
}

// Parsing then setting shows the editing rules. An existing key is changed in place, a new key
// goes to the end of its section, and a new section goes after the last one. The "; old" comment
// does not survive format(). Asking for a missing key or section gives nullopt.
void IniFileTest::setValueKeepsTheRest() {
    Document doc = Document::parse("; old\n[B]\nb=1\n[A]\na=1\nc=3\n");
    doc.setValue("A", "a", "2");
    doc.setValue("A", "d", "4");
    doc.setValue("C", "e", "5");
    QCOMPARE(doc.format(), QByteArray("[B]\nb=1\n\n[A]\na=2\nc=3\nd=4\n\n[C]\ne=5\n\n"));
    QCOMPARE(doc.value("A", "c"), std::optional<QString>("3"));
    QCOMPARE(doc.value("A", "x"), std::nullopt);
    QCOMPARE(doc.value("Z", "a"), std::nullopt);
}

// No application object is created, since only Document is exercised.
QTEST_APPLESS_MAIN(IniFileTest)
#include "tst_inifile.moc"
