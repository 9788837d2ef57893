// The command line's pure rules: the arguments, the MODULE argument, SYMBOL=VALUE inputs, CSV
// fields, the line reader that bounds what one batch row may take, and a batch row read in
// place against the same row split first.
#include <QtTest>
#include <cstring>

#include "batch.h"
#include "cliargs.h"
#include "csv.h"
#include "moduletable.h"

using namespace cli;
using Fields = std::vector<std::string>;
// Registers the std::vector<std::string> alias with Qt's meta-type system so
// QTest::addColumn<Fields> and QFETCH can carry it as a test column.
Q_DECLARE_METATYPE(Fields)

class CliCoreTest : public QObject {
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void moduleArgument_data();
    void moduleArgument();
    void assignments_data();
    void assignments();
    void splitCsv_data();
    void splitCsv();
    void csvFieldRoundTrip();
    void lineReader_data();
    void lineReader();
    void rowInPlace_data();
    void rowInPlace();
};

void CliCoreTest::arguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("summary");  // command|module|assignments|json csv help points lang
    QTest::addColumn<QString>("error");
    // Each summary joins the assignments with commas, prints json, csv and help as 0 or 1, prints
    // points as 0 when not given, and leaves lang empty when not set.
    QTest::newRow("calc") << QStringList{"calc", "11", "f=10", "Z=600"}
                          << "calc|11|f=10,Z=600|0 0 0 0 "
                          << "";
    // Options may stand before, between or after the positional arguments, and a repeated --json
    // still counts as one flag.
    QTest::newRow("options anywhere")
        << QStringList{"--json", "calc", "--lang", "hu", "Collins-filter", "Z1=-1", "--json"}
        << "calc|Collins-filter|Z1=-1|1 0 0 0 hu"
        << "";
    QTest::newRow("--lang=") << QStringList{"list", "--lang=hu"} << "list|||0 0 0 0 hu"
                             << "";
    QTest::newRow("--points") << QStringList{"response", "7", "--points", "9"}
                              << "response|7||0 0 0 9 "
                              << "";
    QTest::newRow("--points=") << QStringList{"response", "7", "--points=100000"}
                               << "response|7||0 0 0 100000 "
                               << "";
    // A help flag wins over an unknown command: no error is reported and the command stays none.
    QTest::newRow("help wins") << QStringList{"bogus", "-h"} << "none|||0 0 1 0 "
                               << "";
    QTest::newRow("help of a command, module missing")
        << QStringList{"netlist", "--help"} << "netlist|||0 0 1 0 "
        << "";
    // The minus sign inside a SYMBOL=VALUE argument does not make it an option, so it stays an
    // assignment.
    QTest::newRow("a negative value is an input, not an option")
        << QStringList{"calc", "16", "Z=-50"} << "calc|16|Z=-50|0 0 0 0 "
        << "";
    // With no arguments the summary still shows the default invocation, but the error is set as
    // well.
    QTest::newRow("empty") << QStringList{} << "none|||0 0 0 0 "
                           << "no command given";
    // An empty summary means only the error is checked. The unknown command is reported, not the
    // later unknown option.
    QTest::newRow("first error counts") << QStringList{"frob", "-q"} << ""
                                        << "unknown command \"frob\"";
    // Together with the 100000 row above, this fixes 100000 as the highest accepted count and
    // 100001 as the first rejected one.
    QTest::newRow("--points 100001") << QStringList{"response", "7", "--points", "100001"} << ""
                                     << "--points needs a whole number from 2 to 100000, not "
                                        "\"100001\"";
    // A --points with nothing after it is reported with an empty quoted value.
    QTest::newRow("--points at the end") << QStringList{"response", "7", "--points"} << ""
                                         << "--points needs a whole number from 2 to 100000, "
                                            "not \"\"";
    QTest::newRow("--lang=") << QStringList{"list", "--lang="} << ""
                             << "--lang needs a language code";
    QTest::newRow("describe takes one module") << QStringList{"describe", "1", "2"} << ""
                                               << "describe: unexpected argument \"2\"";
}

void CliCoreTest::arguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, summary);
    QFETCH(QString, error);
    const ParsedArguments p = ParseArguments(args);
    QCOMPARE(p.error, error);
    // Rows that expect an error give no summary, so the invocation is not inspected for them.
    if (summary.isEmpty()) return;
    const Invocation& i = p.invocation;
    // Command::None is mapped to "none" here; every other command goes through CommandName.
    const QString command = i.command == Command::None ? "none" : CommandName(i.command);
    // The first arg call fills %1 to %3. Each later arg call fills the lowest placeholder still
    // left, so the fields appear in summary order.
    QCOMPARE(QString("%1|%2|%3|%4 %5 %6 %7 %8")
                 .arg(command, i.module, i.assignments.join(','))
                 .arg(i.json)
                 .arg(i.csv)
                 .arg(i.help)
                 .arg(i.points)
                 .arg(i.lang),
             summary);
}

void CliCoreTest::moduleArgument_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");  // -1: none
    // Numbers are 1-based, and a leading zero is accepted: "07" gives index 6. The accepted range
    // runs to 26 even though only three names are passed in.
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("26") << "26" << 25;
    QTest::newRow("07") << "07" << 6;
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("27") << "27" << -1;
    // A number too large for an integer gives no module, not a wrapped index.
    QTest::newRow("huge") << "99999999999999999999" << -1;
    QTest::newRow("+3") << "+3" << -1;
    QTest::newRow("3.0") << "3.0" << -1;
    QTest::newRow("empty") << "" << -1;
    // Names must match exactly, either the local or the English list. Case is not folded, and text
    // that merely contains digits is not read as a number.
    QTest::newRow("name") << "Beta" << 1;
    QTest::newRow("English name") << "B" << 1;
    QTest::newRow("case differs") << "beta" << -1;
    QTest::newRow("module_03") << "module_03" << -1;
}

void CliCoreTest::moduleArgument() {
    QFETCH(QString, text);
    QFETCH(int, index);
    const QStringList names{"Alpha", "Beta", "Gamma"};
    const QStringList english{"A", "B", "C"};
    // value_or(-1) turns "no module" into the -1 used by the index column.
    QCOMPARE(ModuleIndexFrom(text, names, english).value_or(-1), index);
}

void CliCoreTest::assignments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QList<double>>("values");  // slots 0 to 3
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    // Every successful row expects InputError::None converted to int.
    const int none = int(InputError::None);
    QTest::newRow("none given") << QStringList{} << QList<double>{0, 0, 0, 0} << none << "";
    // Values land in the slot of their symbol, not in the order given: Z1=.5 fills slot 0 even
    // though it comes second.
    QTest::newRow("out of order") << QStringList{"Z2=2", "Z1=.5"} << QList<double>{.5, 2, 0, 0}
                                  << none << "";
    // A decimal comma is read as a point ("1,5" gives 1.5), exponents are accepted, and an empty
    // value leaves its slot at 0.
    QTest::newRow("grammar: comma, exponent, empty")
        << QStringList{"f=1,5", "Q=2e-3", "Z1="} << QList<double>{0, 0, 1.5, 0.002} << none << "";
    // Error rows list no values, so the check loop compares nothing for them.
    QTest::newRow("value with =") << QStringList{"f=1=2"} << QList<double>{}
                                  << int(InputError::BadValue) << "bad value for f: \"1=2\"";
    // Blanks make the value bad, and the message quotes the text exactly as given.
    QTest::newRow("value text kept") << QStringList{"Q= 12 "} << QList<double>{}
                                     << int(InputError::BadValue) << "bad value for Q: \" 12 \"";
    QTest::newRow("no =") << QStringList{"f"} << QList<double>{} << int(InputError::Syntax)
                          << "expected SYMBOL=VALUE, got \"f\"";
    // An empty symbol is unknown even though the symbol list holds empty entries. The message
    // lists only the four named inputs.
    QTest::newRow("empty symbol") << QStringList{"=3"} << QList<double>{}
                                  << int(InputError::UnknownSymbol)
                                  << "unknown symbol \"\" (inputs: Z1, Z2, f, Q)";
    QTest::newRow("symbol case") << QStringList{"q=3"} << QList<double>{}
                                 << int(InputError::UnknownSymbol)
                                 << "unknown symbol \"q\" (inputs: Z1, Z2, f, Q)";
    // The first bad argument stops parsing, so the later valid f=1 does not change the error.
    QTest::newRow("unused slot is no symbol")
        << QStringList{"=3", "f=1"} << QList<double>{} << int(InputError::UnknownSymbol)
        << "unknown symbol \"\" (inputs: Z1, Z2, f, Q)";
    QTest::newRow("twice") << QStringList{"f=1", "f=1"} << QList<double>{}
                           << int(InputError::Repeated) << "f given twice";
}

void CliCoreTest::assignments() {
    QFETCH(QStringList, args);
    QFETCH(QList<double>, values);
    QFETCH(int, error);
    QFETCH(QString, message);
    // Eight slots with the last four empty, to show that unused slots never match a symbol.
    const QStringList symbols{"Z1", "Z2", "f", "Q", "", "", "", ""};
    const ParsedInputs p = ParseAssignments(args, symbols);
    QCOMPARE(int(p.error), error);
    QCOMPARE(p.message, message);
    // Only as many slots as the row expects are compared.
    for (int s = 0; s < values.size(); ++s) QCOMPARE(p.values[s], values[s]);
}

void CliCoreTest::splitCsv_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Fields>("fields");
    QTest::newRow("plain") << QByteArray("10,600") << true << Fields{"10", "600"};
    // An empty line still holds one empty field, and each comma adds one more.
    QTest::newRow("one empty field") << QByteArray("") << true << Fields{""};
    QTest::newRow("empty fields") << QByteArray(",,") << true << Fields{"", "", ""};
    QTest::newRow("blanks kept") << QByteArray(" 1 , 2") << true << Fields{" 1 ", " 2"};
    QTest::newRow("quoted comma") << QByteArray("\"1,5\",2") << true << Fields{"1,5", "2"};
    // Inside quotes a doubled quote becomes one quote, and a pair of quotes alone is an empty
    // field.
    QTest::newRow("doubled quote") << QByteArray("\"a\"\"b\",\"\"") << true << Fields{"a\"b", ""};
    // A quote that does not open a field is kept as a plain character.
    QTest::newRow("quote inside a plain field")
        << QByteArray("a\"b,c") << true << Fields{"a\"b", "c"};
    QTest::newRow("quote left open") << QByteArray("\"1,2") << false << Fields{};
    QTest::newRow("text after closing quote") << QByteArray("\"1\"x,2") << false << Fields{};
    // The explicit length is needed because the literal would otherwise stop at the NUL. The field
    // keeps the NUL byte.
    QTest::newRow("NUL byte kept")
        << QByteArray("1\0,2", 4) << true << Fields{std::string("1\0", 2), "2"};
}

void CliCoreTest::splitCsv() {
    QFETCH(QByteArray, line);
    QFETCH(bool, ok);
    QFETCH(Fields, fields);
    // Storage left over from a longer row must not leak into this one.
    Fields got{"stale", "stale", "stale", "stale", "stale"};
    // The vector starts with five stale entries. On success it must hold exactly the new fields.
    // On failure its contents are not checked.
    QCOMPARE(SplitCsvLine(std::string_view(line.constData(), line.size()), got), ok);
    if (ok) QCOMPARE(got, fields);
}

void CliCoreTest::csvFieldRoundTrip() {
    // Each field needs different handling: empty, a comma, quotes, a lone quote, a newline, a
    // carriage return and a lone blank.
    const Fields fields{"", "plain", "a,b", "say \"hi\"", "\"", "line\nend", "cr\r", " "};
    std::string line;
    for (const std::string& f : fields) {
        // Comparing addresses puts a comma before every field except the first.
        if (&f != &fields.front()) line.push_back(',');
        AppendCsvField(line, f);
    }
    Fields back;
    // A line end inside a field is quoted, but a batch reads one line per row: split as one.
    QVERIFY(SplitCsvLine(line, back));
    QCOMPARE(back, fields);
}

void CliCoreTest::lineReader_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("chunk");          // bytes the source hands over per call
    QTest::addColumn<QStringList>("lines");  // "!" marks a line reported too long
    // Mixes a CRLF ending, an empty line and a last line without a line end.
    const QByteArray mixed = "a,b\r\n1,2\n\n3,4";
    QTest::newRow("CRLF, empty line, last line open")
        << mixed << 1 << QStringList{"a,b", "1,2", "", "3,4"};
    QTest::newRow("large chunks") << mixed << 4096 << QStringList{"a,b", "1,2", "", "3,4"};
    QTest::newRow("empty input") << QByteArray() << 3 << QStringList{};
    QTest::newRow("just a line end") << QByteArray("\n") << 3 << QStringList{""};
    // An 8-byte line is exactly the limit and is returned. The single-byte line after it proves
    // the reader resynchronised.
    QTest::newRow("exactly the limit")
        << QByteArray("12345678\n9\n") << 3 << QStringList{"12345678", "9"};
    // The CR of a CRLF ending is not counted, so these 9 bytes before the LF still make an 8-byte
    // line.
    QTest::newRow("limit with CR") << QByteArray("12345678\r\n") << 5 << QStringList{"12345678"};
    // Nine bytes is one over the limit. The line is reported as too long and the next line is
    // still read.
    QTest::newRow("one over") << QByteArray("123456789\nok\n") << 2 << QStringList{"!", "ok"};
    // 1000 bytes far exceed the 16-byte buffer. The reader must skip to the next line end, and the
    // 50 trailing bytes with no line end are reported too long as well.
    QTest::newRow("far over, then more") << QByteArray(1000, 'x') + "\nok\n" + QByteArray(50, 'y')
                                         << 7 << QStringList{"!", "ok", "!"};
    QTest::newRow("far over at the end")
        << QByteArray("ok\n") + QByteArray(1000, 'x') << 64 << QStringList{"ok", "!"};
}

// Lines of at most 8 bytes through a 16-byte buffer, the source handing over `chunk` bytes
// at a time: every refill and every boundary between lines is crossed.
void CliCoreTest::lineReader() {
    QFETCH(QByteArray, input);
    QFETCH(int, chunk);
    QFETCH(QStringList, lines);
    qsizetype at = 0;
    LineReader reader(
        [&](char* buffer, std::size_t size) {
            // The copy is capped by the room offered, the chunk size and the bytes left. For
            // example, with chunk 7, 3 bytes left and size 16 it copies 3. At the end it returns
            // 0.
            const std::size_t n =
                std::min<std::size_t>({size, std::size_t(chunk), std::size_t(input.size() - at)});
            std::memcpy(buffer, input.constData() + at, n);
            at += qsizetype(n);
            return n;
        },
        8, 16);
    QStringList got;
    std::string line;
    bool tooLong = false;
    // A too-long line comes back with an empty text, and the test marks it "!".
    while (reader.next(line, tooLong)) {
        if (tooLong) QVERIFY(line.empty());
        got << (tooLong ? QString("!") : QString::fromStdString(line));
    }
    QCOMPARE(got, lines);
}

// The batch reads a plain line of good values in place; every other line goes the general way.
// Either way the written row, its status and its error are those of the line split first.
void CliCoreTest::rowInPlace_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("status");
    // Statuses are compared as ints because the columns are plain ints.
    const int ok = int(RowStatus::Ok), bad = int(RowStatus::BadInput),
              failed = int(RowStatus::Failed);
    QTest::newRow("plain") << QByteArray("10,600") << ok;
    // Leading blanks, a plus sign and exponents are accepted within a field.
    QTest::newRow("grammar's own forms") << QByteArray("  1e1,+6e2") << ok;
    // The empty field reads as 0, and the calculation then fails instead of the row being rejected
    // as bad input.
    QTest::newRow("empty field is 0") << QByteArray(",600") << failed;
    QTest::newRow("a field too many") << QByteArray("10,600,1") << bad;
    // A trailing comma adds a third, empty field, so the row has too many fields.
    QTest::newRow("trailing comma") << QByteArray("10,600,") << bad;
    QTest::newRow("a field too few") << QByteArray("10") << bad;
    QTest::newRow("quoted decimal comma") << QByteArray("\"1,5\",600") << ok;
    // Splitting keeps the quote in the field, and the value "1\"0" is then bad.
    QTest::newRow("quote inside a field") << QByteArray("1\"0,600") << bad;
    QTest::newRow("carriage return inside") << QByteArray("10\r,600") << bad;
    QTest::newRow("bad value") << QByteArray("10,6OO") << bad;
    QTest::newRow("calculation fails") << QByteArray("0,600") << failed;
    // 300 zeros after the decimal point leave the value at 10 however the text is cut.
    QTest::newRow("long, the cut changes nothing")
        << QByteArray("10." + QByteArray(300, '0') + ",600") << ok;
    // 1 followed by 300 zeros is expected to be BadInput, and both paths must agree on it.
    QTest::newRow("long, the cut would change it")
        << QByteArray("10,1" + QByteArray(300, '0')) << bad;
    QTest::newRow("quote left open") << QByteArray("\"10,600") << bad;
}

void CliCoreTest::rowInPlace() {
    QFETCH(QByteArray, line);
    QFETCH(int, status);
    // The module table is loaded before the layout for module 10 is built from the header.
    commonproc::LoadModuleTable();
    CsvLayout layout;
    QString error;
    QVERIFY(LayoutFromHeader(10, {"f", "Z"}, layout, error));  // low-pass T-section
    const std::string_view text(line.constData(), std::size_t(line.size()));

    // Both outputs start as "before\n", and the in-place paths start with stale scratch and error
    // text. Any difference in what each path appends, or in an error left uncleared, therefore
    // shows up in the comparisons below.
    Fields scratch{"stale", "stale", "stale"};
    std::string inPlace = "before\n", inPlaceError = "stale";
    const RowStatus got = ProcessLine(layout, text, scratch, inPlace, inPlaceError);
    Fields fields;
    // The split result is passed on even when splitting fails, so unsplittable lines are also
    // checked through ProcessRow.
    const bool splitOk = SplitCsvLine(text, fields);
    std::string split = "before\n", splitError;
    const RowStatus expected = ProcessRow(layout, fields, splitOk, split, splitError);

    QCOMPARE(int(got), status);
    QCOMPARE(int(expected), status);
    QCOMPARE(QByteArray::fromStdString(inPlace), QByteArray::fromStdString(split));
    QCOMPARE(inPlaceError, splitError);
    // An error text is present exactly when the row is not Ok, Failed rows included.
    QCOMPARE(inPlaceError.empty(), got == RowStatus::Ok);
}

QTEST_GUILESS_MAIN(CliCoreTest)
#include "tst_clicore.moc"
