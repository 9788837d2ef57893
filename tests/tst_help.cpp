// "&Index" and "On-line &bugreport": which page opens, as a rule and through the real handlers.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "commonproc.h"
#include "frmmain.h"
#include "testsupport.h"

using namespace commonproc;

namespace {
// Creates an empty file at `path`, making any missing parent folders first. A failing QVERIFY here
// only returns from this helper, so the calling test still goes on. The QFile closes when it
// leaves scope, so the file exists on disk before the caller goes on.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void helpFileChoice_data();
    void helpFileChoice();
    void bugReportChoice_data();
    void bugReportChoice();
    void handlersOpenTheChosenPage_data();
    void handlersOpenTheChosenPage();
    void installedPagesStandAlone_data();
    void installedPagesStandAlone();

private:
    TempHome home_;
};

// Each row gives a language code, the help pages present below the program and working folders,
// and the path expected relative to the program folder. For example, "hu only in the working
// folder" still expects "help/hu.html" below the program folder. So the page found in the working
// folder is reported under the program folder.
void HelpTest::helpFileChoice_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("inProgram");  // help files below the program folder
    QTest::addColumn<QStringList>("inWorking");  // help files below the working folder
    QTest::addColumn<QString>("expected");       // below the program folder
    QTest::newRow("hu present") << "hu" << QStringList{"en", "hu"} << QStringList{}
                                << "help/hu.html";
    QTest::newRow("hu absent") << "hu" << QStringList{"en"} << QStringList{} << "help/en.html";
    QTest::newRow("hu only in the working folder")
        << "hu" << QStringList{"en"} << QStringList{"hu"} << "help/hu.html";
    QTest::newRow("de has no page")
        << "de" << QStringList{"en", "hu"} << QStringList{} << "help/en.html";
    QTest::newRow("en") << "en" << QStringList{"en", "hu"} << QStringList{} << "help/en.html";
    QTest::newRow("empty code") << "" << QStringList{"en", "hu"} << QStringList{} << "help/en.html";
    // The fallback is not checked: with no page at all it is still the English one.
    QTest::newRow("nothing installed") << "hu" << QStringList{} << QStringList{} << "help/en.html";
    QTest::newRow("code is case-sensitive")
        << "HU" << QStringList{"en", "hu"} << QStringList{} << "help/en.html";
}

// Each row starts from two fresh temporary folders, so pages from earlier rows never leak in. It
// creates one empty page per listed code and compares HelpFileTarget's result with the program
// folder joined to the expected path.
void HelpTest::helpFileChoice() {
    QFETCH(QString, code);
    QFETCH(QStringList, inProgram);
    QFETCH(QStringList, inWorking);
    QFETCH(QString, expected);
    QTemporaryDir program, working;
    for (const QString& c : inProgram) touch(program.filePath("help/" + c + ".html"));
    for (const QString& c : inWorking) touch(working.filePath("help/" + c + ".html"));
    // The trailing '/' is needed because the expected path is glued on directly. For example,
    // "/tmp/x/" + "help/hu.html" gives "/tmp/x/help/hu.html". The working folder is passed in the
    // same form.
    const QString programFolder = program.path() + '/';
    QCOMPARE(HelpFileTarget(code, working.path() + '/', programFolder), programFolder + expected);
}

// Only the exact code "hu" picks the Hungarian report page. "de", the empty code and "HU" all fall
// to the English one. The host with its port is inserted as given, between the scheme and the
// path.
void HelpTest::bugReportChoice_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hu") << "hu"
                        << "http://h.example:81/penniware/bugreport_hu.php";
    QTest::newRow("en") << "en"
                        << "http://h.example:81/penniware/bugreport_en.php";
    QTest::newRow("de") << "de"
                        << "http://h.example:81/penniware/bugreport_en.php";
    QTest::newRow("empty") << ""
                           << "http://h.example:81/penniware/bugreport_en.php";
    QTest::newRow("HU") << "HU"
                        << "http://h.example:81/penniware/bugreport_en.php";
}

void HelpTest::bugReportChoice() {
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(BugReportUrl(code, "h.example:81"), expected);
}

// Needs the real RunBrowser: skipped where it starts no program.
void HelpTest::handlersOpenTheChosenPage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("bugReport");
    QTest::addColumn<QString>("expected");  // "@" stands for the program folder
    QTest::newRow("help hu") << "hu" << false << "@help/hu.html";
    QTest::newRow("help de") << "de" << false << "@help/en.html";
    QTest::newRow("bug report hu")
        << "hu" << true << "http://127.0.0.1:9/penniware/bugreport_hu.php";
    QTest::newRow("bug report de")
        << "de" << true << "http://127.0.0.1:9/penniware/bugreport_en.php";
}

// The globals read by the handlers (ProgramFolder, ServerHost, UserSettings) are set before TForm1
// is built. The browser command points at RecordingProgram, so calls() lists every target the
// handler opened.
void HelpTest::handlersOpenTheChosenPage() {
    QFETCH(QString, code);
    QFETCH(bool, bugReport);
    QFETCH(QString, expected);
    QTemporaryDir program;
    touch(program.filePath("help/en.html"));
    touch(program.filePath("help/hu.html"));
    RecordingProgram browser;
    ProgramFolder = program.path() + '/';
    ServerHost = "127.0.0.1:9";
    UserSettings.BrowserCommand = browser.command();
    UserSettings.LanguageCode = code;
    UserSettings.OfflineMode = false;

    TForm1 form;
    ModalDriver driver(500);
    if (bugReport)
        form.MenuItem7Click();
    else
        form.MenuItem2Click();
    // The recorded calls are taken before the checks, so a dialog reported by the driver and a
    // wrong page both show up in the same run.
    const QStringList calls = browser.calls();
    // Any text left in driver.unexpected fails the row, and the texts are printed one per line.
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));
    // '@' is replaced by the program folder, so "@help/hu.html" becomes that folder plus
    // "help/hu.html". Exactly one browser call must have been made.
    QCOMPARE(calls, QStringList{QString(expected).replace('@', ProgramFolder)});
}

void HelpTest::installedPagesStandAlone_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("en") << "en";
    QTest::newRow("hu") << "hu";
}

// The pages open from disk, also off-line: nothing remote, no scripts, and every in-page link
// has its target.
void HelpTest::installedPagesStandAlone() {
    QFETCH(QString, code);
    // Reads the page installed in the source tree's program folder, not a temporary copy. A
    // missing file fails with its name printed.
    QFile file(QStringLiteral(REACTONOMIX_PROGRAM_DIR "/help/") + code + ".html");
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString page = QString::fromUtf8(file.readAll());
    // The page must declare its own language, e.g. <html lang="hu"> for the "hu" row.
    QVERIFY(page.contains(QString("<html lang=\"%1\">").arg(code)));
    QVERIFY(!page.contains("<script", Qt::CaseInsensitive));
    static const QRegularExpression remote(R"((src|href)\s*=\s*"(https?:)?//)");
    QVERIFY(!remote.match(page).hasMatch());
    // Every href="#name" needs id="name" somewhere in the page. The check is a plain substring
    // search, and a missing target's name is printed.
    static const QRegularExpression link(R"re(href="#([^"]+)")re");
    for (auto it = link.globalMatch(page); it.hasNext();) {
        const QString target = it.next().captured(1);
        QVERIFY2(page.contains(QString("id=\"%1\"").arg(target)), qPrintable(target));
    }
}

// QTEST_MAIN generates main, which runs each private slot in turn, once per row of its _data
// function.
QTEST_MAIN(HelpTest)
#include "tst_help.moc"
