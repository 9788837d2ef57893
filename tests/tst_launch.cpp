// Starting the browser and the mail program: the user's command line names the program and its
// own arguments, the target always arrives as exactly one more argument (no shell sees it), and
// a program that cannot be started is reported.
#include <QtTest>

#include "commonproc.h"
#include "testsupport.h"

using namespace commonproc;

namespace {

// The exact texts expected in the message box; cannotStart compares them whole.
const QString kBrowserError = QStringLiteral("Please check browser application setting!");
const QString kMailerError = QStringLiteral("Please check mailer application setting!");

// A stand-in program that writes its argument count and each argument, bracketed, one a line.
QString writeRecorder(const QString& path, const QString& record) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(
        "#!/bin/sh\n"
        "out='" +
        record.toUtf8() +
        "'\n"
        "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; }"
        " > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
    f.close();
    // Execute bits are added so the script can be started directly as a program.
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return path;
}

// Returns the record's lines. The script ends every line with '\n', so the last piece of the split
// is empty and dropped. It returns empty if no record exists.
QStringList recorded(const QString& record) {
    QFile f(record);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    lines.removeLast();  // after the final line end
    return lines;
}

// Mirrors the script's output: the count, then each argument in brackets. For example, {"mailto:",
// "x"} gives {"2", "[mailto:]", "[x]"}. The brackets make blank or empty arguments visible.
QStringList expectedRecord(const QStringList& args) {
    QStringList lines{QString::number(args.size())};
    for (const QString& a : args) lines << '[' + a + ']';
    return lines;
}

}  // namespace

class LaunchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void targetIsOneArgument_data();
    void targetIsOneArgument();
    void cannotStart_data();
    void cannotStart();

private:
    TempHome home_;
    // One scratch folder holds both recorders, the record and the probe files for every row.
    QTemporaryDir dir_;
    QString record_;
    QString recorder_;        // a path without blanks
    QString spacedRecorder_;  // a path with a blank in a folder name
};

// Runs once before all rows. Both recorders write to the same record file, and the second one
// lives under a folder whose name has a blank.
void LaunchTest::initTestCase() {
    record_ = dir_.filePath("args.txt");
    recorder_ = writeRecorder(dir_.filePath("recorder"), record_);
    QVERIFY(QDir().mkdir(dir_.filePath("my browser")));
    spacedRecorder_ = writeRecorder(dir_.filePath("my browser/run it"), record_);
    QVERIFY(!recorder_.isEmpty() && !spacedRecorder_.isEmpty());
}

// Runs before each row. Removing the old record keeps the wait from seeing the previous row's
// file, and the settings return to their defaults.
void LaunchTest::init() {
    QFile::remove(record_);
    UserSettings = TUserSettings();
}

void LaunchTest::targetIsOneArgument_data() {
    QTest::addColumn<bool>("mailer");
    // {rec}: the recorder; {spaced}: the recorder in "my browser"; {dir}: the scratch folder.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("args");

    const QString url = "http://www.penniware.hu/";
    QTest::newRow("URL") << false << "{rec}" << url << QStringList{url};
    QTest::newRow("file path with blanks")
        << false << "{rec}"
        << "/usr/share/my help/en.html" << QStringList{"/usr/share/my help/en.html"};
    // If any shell interpreted this target, a file "pwned" would appear in the scratch folder,
    // which the test checks afterwards.
    const QString nasty =
        "a b; touch {dir}/pwned $(touch {dir}/pwned) `touch {dir}/pwned` | cat & x > y";
    QTest::newRow("shell characters") << false << "{rec}" << nasty << QStringList{nasty};
    QTest::newRow("quotes in the target")
        << false << "{rec}"
        << R"(it's "quoted" \ back)" << QStringList{R"(it's "quoted" \ back)"};
    QTest::newRow("command with its own arguments")
        << false << "{rec} --new-window -x" << url << QStringList{"--new-window", "-x", url};
    QTest::newRow("quoted program path with a blank")
        << false << "\"{spaced}\" --flag" << url << QStringList{"--flag", url};
    QTest::newRow("bare program path with a blank")
        << false << "{spaced}" << url << QStringList{url};
    QTest::newRow("mailer with mailto:")
        << true << "{rec} mailto:"
        << "reactonomix@penniware.hu" << QStringList{"mailto:", "reactonomix@penniware.hu"};
    QTest::newRow("mailer address alone")
        << true << "{rec}"
        << "reactonomix@penniware.hu" << QStringList{"reactonomix@penniware.hu"};
    QTest::newRow("joined line cut at 255")
        << false << "{rec}" << QString(300, 'u') << QStringList{"cut"};
}

void LaunchTest::targetIsOneArgument() {
    QFETCH(bool, mailer);
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QStringList, args);
    command.replace("{rec}", recorder_).replace("{spaced}", spacedRecorder_);
    target.replace("{dir}", dir_.path());
    for (QString& a : args) a.replace("{dir}", dir_.path());
    // For the "cut" row, the expected single argument is the target cut so that the command, one
    // blank and the target total 255 characters. For example, a 40-character command leaves 255 -
    // 40 - 1 = 214 'u's.
    if (args == QStringList{"cut"}) args = {target.left(255 - command.size() - 1)};

    ModalDriver driver;
    (mailer ? UserSettings.MailerCommand : UserSettings.BrowserCommand) = command;
    mailer ? RunMailer(target) : RunBrowser(target);
    // The program is started without waiting for it, so the test polls up to 5 s for the record to
    // appear.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record_), 5000);
    QCOMPARE(recorded(record_), expectedRecord(args));
    QVERIFY(!QFile::exists(dir_.filePath("pwned")));
    // A successful start must show no message at all.
    QCOMPARE(driver.texts, QStringList());
    QCOMPARE(driver.unexpected, QStringList());
}

// Rows cover an empty command, a blank one, a missing path, a name not found on PATH, and an
// existing file without execute rights, for both the browser and the mailer.
void LaunchTest::cannotStart_data() {
    QTest::addColumn<bool>("mailer");
    QTest::addColumn<QString>("command");  // {plain}: a file that is no program
    QTest::addColumn<QString>("message");
    QTest::newRow("empty browser command") << false << "" << kBrowserError;
    QTest::newRow("blank browser command") << false << "   " << kBrowserError;
    QTest::newRow("no such program") << false << "/nonexistent/browser" << kBrowserError;
    QTest::newRow("no such program on PATH")
        << false << "no-such-browser-here --new-tab" << kBrowserError;
    QTest::newRow("a file that is no program") << false << "{plain}" << kBrowserError;
    QTest::newRow("empty mailer command") << true << "" << kMailerError;
    QTest::newRow("no such mailer") << true << "/nonexistent/mailer mailto:" << kMailerError;
}

// The plain file is rewritten for each row without execute bits. Each row expects exactly one
// message, with the exact text for the browser or the mailer.
void LaunchTest::cannotStart() {
    QFETCH(bool, mailer);
    QFETCH(QString, command);
    QFETCH(QString, message);
    const QString plain = dir_.filePath("notes.txt");
    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no program\n");
    f.close();

    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    (mailer ? UserSettings.MailerCommand : UserSettings.BrowserCommand) =
        command.replace("{plain}", plain);
    mailer ? RunMailer("reactonomix@penniware.hu") : RunBrowser("http://www.penniware.hu/");
    QCOMPARE(driver.texts, QStringList{message});
    QCOMPARE(driver.unexpected, QStringList());
}

QTEST_MAIN(LaunchTest)
#include "tst_launch.moc"
