// The settings file as bytes: the writer's exact layout and the reader's rules, without disk.
#include <QtTest>

#include "commonproc.h"
#include "settingsfile.h"
#include "testsupport.h"

using commonproc::TUserSettings;

// Registers TUserSettings with Qt's meta-type system so that it can be a QTest data column, which
// the addColumn<TUserSettings> calls and the QFETCH calls below need.
Q_DECLARE_METATYPE(TUserSettings)

namespace {

// Compares all six fields one by one. roundTrip and reader use it through QVERIFY2 and print
// describe() on failure.
bool operator==(const TUserSettings& a, const TUserSettings& b) {
    return a.BrowserCommand == b.BrowserCommand && a.MailerCommand == b.MailerCommand &&
           a.LanguageCode == b.LanguageCode && a.OfflineMode == b.OfflineMode &&
           a.InputHints == b.InputHints && a.OutputHints == b.OutputHints;
}

// Takes the six values in the file's key order (WB, MC, LN, OM, H1, H2), so each data row reads in
// the same order as the lines it expects.
TUserSettings settings(const QString& wb, const QString& mc, const QString& ln, bool om, bool h1,
                       bool h2) {
    TUserSettings s;
    s.BrowserCommand = wb;
    s.MailerCommand = mc;
    s.LanguageCode = ln;
    s.OfflineMode = om;
    s.InputHints = h1;
    s.OutputHints = h2;
    return s;
}

// Three bytes, 76 dashes and a closing "+" make 80 bytes, the width layout requires of every
// header line.
const QByteArray kRule = "# +" + QByteArray(76, '-') + "+";

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void roundTrip_data();
    void roundTrip();
    void reader_data();
    void reader();
    void languageCode_data();
    void languageCode();
};

// The values column holds only the six key lines after the header. The 8-bit row expects é as the
// single byte 0xE9, so the writer emits Latin-1, not UTF-8.
void SettingsFileTest::layout_data() {
    QTest::addColumn<TUserSettings>("settings");
    QTest::addColumn<QByteArray>("values");
    QTest::newRow("all set") << settings("firefox --new-tab", "thunderbird -compose", "hu", true,
                                         true, true)
                             << QByteArray(
                                    "WB=firefox --new-tab\r\nMC=thunderbird -compose\r\nLN=hu\r\n"
                                    "OM=1\r\nH1=1\r\nH2=1\r\n");
    QTest::newRow("all empty") << TUserSettings()
                               << QByteArray("WB=\r\nMC=\r\nLN=\r\nOM=0\r\nH1=0\r\nH2=0\r\n");
    QTest::newRow("mixed flags, 8-bit text")
        << settings(QStringLiteral("/opt/navigat\u00e9ur/run"), "", "de", false, true, false)
        << QByteArray("WB=/opt/navigat\xe9ur/run\r\nMC=\r\nLN=de\r\nOM=0\r\nH1=1\r\nH2=0\r\n");
}

void SettingsFileTest::layout() {
    QFETCH(TUserSettings, settings);
    QFETCH(QByteArray, values);
    const QByteArray file = commonproc::FormatSettingsFile(settings);

    // Taken together, these three checks mean every line, the last included, ends in CR LF, with
    // no lone CR or LF anywhere.
    QVERIFY2(file.endsWith("\r\n"), "last line ends in CR LF");
    QCOMPARE(file.count('\n'), file.count("\r\n"));  // no bare LF
    QCOMPARE(file.count('\r'), file.count("\r\n"));  // no bare CR
    // The final CR LF leaves an empty last piece after splitting on LF, so removeLast drops it.
    // That leaves 6 header lines and 6 key lines.
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast();
    QCOMPARE(lines.size(), 12);
    for (QByteArray& line : lines) line.chop(1);  // the CR

    for (int i = 0; i < 6; ++i) QCOMPARE(lines[i].size(), 80);
    QCOMPARE(lines[0], kRule);
    QCOMPARE(lines[1], QByteArray("# | Reactonomix v0.1.1 * Reactonomix                      "
                                  "[ Penniware series ] |"));
    QVERIFY(lines[2].startsWith("# | "));
    QVERIFY(lines[2].endsWith(" |"));
    QVERIFY(lines[2].contains("Penniware"));
    QVERIFY(lines[2].contains('@'));
    QVERIFY(QRegularExpression("(19|20)\\d\\d").match(QString::fromLatin1(lines[2])).hasMatch());
    QCOMPARE(lines[3], QByteArray("# | reactonomix.conf / .cfg                                 "
                                  "                   |"));
    QCOMPARE(lines[4], QByteArray("# | Users configuration file                                "
                                  "                   |"));
    QCOMPARE(lines[5], kRule);
    // Six header lines of 80 bytes plus CR LF each take 6 × 82 = 492 bytes, so the key lines start
    // at byte 492.
    QCOMPARE(file.mid(6 * 82), values);
}

void SettingsFileTest::roundTrip_data() {
    QTest::addColumn<TUserSettings>("settings");
    QTest::newRow("empty") << TUserSettings();
    QTest::newRow("typical") << settings("xdg-open", "xdg-email", "en", false, true, false);
    QTest::newRow("every flag") << settings("a", "b", "hu", true, true, true);
    QTest::newRow("blanks, quotes, equals signs")
        << settings(R"("/opt/my browser/run" --url= "x=y")", " mailto: ", "fr", true, false, true);
    QTest::newRow("8-bit characters") << settings(
        QStringLiteral("C:\\Programme\\\u00c4rger\\b.exe"), "", "de", false, false, false);
    // "WB=" plus 252 characters is 255 bytes, the longest line the reader keeps whole. The "line
    // over 255 is cut" row shows the cut.
    QTest::newRow("longest value a line holds")
        << settings(QString(252, 'w'), QString(252, 'm'), "ja", true, false, false);
}

void SettingsFileTest::roundTrip() {
    QFETCH(TUserSettings, settings);
    // The texts already match, so only the flipped flags can reveal a reader that leaves a field
    // untouched.
    TUserSettings back = settings;
    back.OfflineMode = !settings.OfflineMode;  // the reader must set every flag itself
    back.InputHints = !settings.InputHints;
    back.OutputHints = !settings.OutputHints;
    commonproc::ParseSettingsFile(commonproc::FormatSettingsFile(settings), back);
    QVERIFY2(back == settings, qPrintable(describe(back)));
}

// Each row starts from "old browser", "old mailer" and "xx", and no expected row keeps them, so
// the reader clears the texts. A flag missing from the file keeps its flagsBefore value.
void SettingsFileTest::reader_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("flagsBefore");  // all three flags before reading
    QTest::addColumn<TUserSettings>("expected");

    QTest::newRow("CR LF lines") << QByteArray(
                                        "WB=opera\r\nMC=mutt\r\nLN=hu\r\nOM=1\r\nH1=1\r\n"
                                        "H2=1\r\n")
                                 << false << settings("opera", "mutt", "hu", true, true, true);
    QTest::newRow("LF only") << QByteArray("WB=opera\nMC=mutt\nLN=hu\nOM=1\nH1=0\nH2=1\n") << false
                             << settings("opera", "mutt", "hu", true, false, true);
    QTest::newRow("no final line end")
        << QByteArray("WB=opera\r\nH2=1") << false << settings("opera", "", "", false, false, true);
    QTest::newRow("header lines are no keys")
        << commonproc::FormatSettingsFile(settings("w", "m", "it", true, false, false)) << true
        << settings("w", "m", "it", true, false, false);
    // A key counts only at the very start of a line, in upper case, with "=" right after it. Every
    // other form is ignored.
    QTest::newRow("leading blank") << QByteArray(" WB=opera\r\n OM=1\r\n\tH1=1\r\n") << false
                                   << settings("", "", "", false, false, false);
    QTest::newRow("lower-case key") << QByteArray("wb=opera\r\nom=1\r\nLn=hu\r\nh2=1\r\n") << false
                                    << settings("", "", "", false, false, false);
    QTest::newRow("blank before =") << QByteArray("WB =opera\r\nOM =1\r\n") << false
                                    << settings("", "", "", false, false, false);
    // The blank stays in the text, but " 1" turns OM off: a flag is set only when its value starts
    // with '1'. So "1x", "10" and "1 " give true, while "x1", "0", "yes" and an empty value give
    // false.
    QTest::newRow("blank after = is kept") << QByteArray("WB= opera\r\nOM= 1\r\n") << true
                                           << settings(" opera", "", "", false, true, true);
    QTest::newRow("OM= alone") << QByteArray("OM=\r\nH1=\r\nH2=") << true
                               << settings("", "", "", false, false, false);
    QTest::newRow("OM=1x") << QByteArray("OM=1x\r\nH1=10\r\nH2=1 \r\n") << false
                           << settings("", "", "", true, true, true);
    QTest::newRow("OM=x1, OM=0") << QByteArray("OM=x1\r\nH1=0\r\nH2=yes\r\n") << true
                                 << settings("", "", "", false, false, false);
    QTest::newRow("flags keep their values")
        << QByteArray("WB=opera\r\n") << true << settings("opera", "", "", true, true, true);
    QTest::newRow("texts start empty")
        << QByteArray("OM=1\r\n") << false << settings("", "", "", true, false, false);
    // Both expected codes are the first two characters of the value, joined first when the key
    // repeats: "english" gives "en", and "h" plus "un" gives "hu".
    QTest::newRow("LN=english") << QByteArray("LN=english\r\n") << false
                                << settings("", "", "en", false, false, false);
    QTest::newRow("LN= twice") << QByteArray("LN=h\r\nLN=un\r\n") << false
                               << settings("", "", "hu", false, false, false);
    QTest::newRow("a key twice is joined")
        << QByteArray("WB=opera\r\nMC=a\r\nWB= --new\r\n") << false
        << settings("opera --new", "a", "", false, false, false);
    // A repeated key's value is appended to the earlier one, and the total is cut at 255: 200 a's
    // plus 55 b's.
    QTest::newRow("a key twice is cut at 255")
        << QByteArray("WB=" + QByteArray(200, 'a') + "\r\nWB=" + QByteArray(200, 'b') + "\r\n")
        << false << settings(QString(200, 'a') + QString(55, 'b'), "", "", false, false, false);
    // The cut counts the whole line, so "MC=" leaves 252 m's. The next line is still read, which
    // sets OM.
    QTest::newRow("line over 255 is cut")
        << QByteArray("MC=" + QByteArray(300, 'm') + "\r\nOM=1\r\n") << false
        << settings("", QString(252, 'm'), "", true, false, false);
    // Lines too short to hold a key and "=" are skipped without error, and a last line without a
    // line end is still read.
    QTest::newRow("short and empty lines") << QByteArray("W\r\n\r\nOM\r\n\n\nWB=x") << false
                                           << settings("x", "", "", false, false, false);
    // Each byte becomes the character of the same code: 0xE9 becomes é and 0xFF becomes ÿ.
    QTest::newRow("8-bit bytes read as Latin-1")
        << QByteArray("WB=caf\xe9 \xff\r\n") << false
        << settings(QStringLiteral("caf\u00e9 \u00ff"), "", "", false, false, false);
    // With nothing to read, the texts are still cleared and the flags keep the true they started
    // with.
    QTest::newRow("empty file") << QByteArray() << true << settings("", "", "", true, true, true);
}

void SettingsFileTest::reader() {
    QFETCH(QByteArray, content);
    QFETCH(bool, flagsBefore);
    QFETCH(TUserSettings, expected);
    TUserSettings s =
        settings("old browser", "old mailer", "xx", flagsBefore, flagsBefore, flagsBefore);
    commonproc::ParseSettingsFile(content, s);
    QVERIFY2(s == expected, qPrintable(describe(s) + " != " + describe(expected)));
}

// Every expected code is the first two characters with only A–Z lowered, so "ENU" gives "en" and
// "ÉS" gives "És". An empty answer gives "en".
void SettingsFileTest::languageCode_data() {
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<QString>("code");
    QTest::newRow("ENU") << "ENU"
                         << "en";
    QTest::newRow("HUN") << "HUN"
                         << "hu";
    QTest::newRow("ISO code") << "hu"
                              << "hu";
    QTest::newRow("empty answer") << ""
                                  << "en";
    QTest::newRow("only A-Z lowered") << QStringLiteral("\u00c9S") << QStringLiteral("\u00c9s");
}

void SettingsFileTest::languageCode() {
    QFETCH(QString, abbreviation);
    QFETCH(QString, code);
    QCOMPARE(commonproc::LanguageCodeFrom(abbreviation), code);
}

// Neither disk nor window is used, so no GUI application is created.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settings_file.moc"
