// Settings on disk and at start-up: folders, first start, saving that never loses the old file,
// the off-line switch of the command line, the language and the program folder. Cases that need
// a fresh process (locale, program folder, one real command line) run this program again as a
// child that shows a real main window with its own command line.
#include <QAction>
#include <QLabel>
#include <QtTest>
#include <csignal>
#include <optional>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "commonproc.h"
#include "frmmain.h"
#include "settingsfile.h"
#include "startoptions.h"
#include "testsupport.h"

using namespace commonproc;

namespace {

const QString kReadError = QStringLiteral("Cannot read the users's configuration file!");
const QString kWriteError = QStringLiteral("Cannot write the user's configuration file!");
constexpr char kChildMode[] = "TST_SETTINGS_CHILD";

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

TUserSettings sample() {
    TUserSettings s;
    s.BrowserCommand = QStringLiteral("firefox --new-window");
    s.MailerCommand = QStringLiteral("\"/opt/mail client/run\" -compose");
    s.LanguageCode = QStringLiteral("hu");
    s.OfflineMode = true;
    s.InputHints = false;
    s.OutputHints = true;
    return s;
}

bool same(const TUserSettings& a, const TUserSettings& b) {
    return FormatSettingsFile(a) == FormatSettingsFile(b);
}

// The child: shows a real main window with its command line, answers the expected number of
// message boxes, saves the settings if asked, and reports what it saw as "key=value" lines.
int runChild(int argc, char** argv) {
    QApplication app(argc, argv);
    ServerHost = QStringLiteral("127.0.0.1:9");  // a start-up check must not wait for a network
    ModalDriver driver(300);
    for (int i = qEnvironmentVariableIntValue("TST_BOXES"); i > 0; --i)
        driver.answer(QMessageBox::Ok);
    TForm1 form(QCoreApplication::arguments());
    // The start-up boxes are modal and handled inside show(), a failed save's box inside the
    // save: when these return, every box has come and gone.
    form.show();
    if (!driver.allDone()) driver.unexpected << "an expected message box never came";
    if (qEnvironmentVariableIsSet("TST_SAVE")) form.MenuItem19Click();
    QTextStream out(stdout);
    out << "texts=" << driver.texts.join('|') << '\n'
        << "unexpected=" << driver.unexpected.join('|') << '\n'
        << "browser=" << UserSettings.BrowserCommand << '\n'
        << "mailer=" << UserSettings.MailerCommand << '\n'
        << "language=" << UserSettings.LanguageCode << '\n'
        << "offline=" << int(UserSettings.OfflineMode) << '\n'
        << "mode=" << form.StatusMode->text() << '\n'
        << "versionEnabled=" << int(form.MenuItem15->isEnabled()) << '\n'
        << "bugreportEnabled=" << int(form.MenuItem7->isEnabled()) << '\n'
        << "programFolder=" << ProgramFolder << '\n'
        << "configFolder=" << ConfigFolder << '\n'
        << "userFolder=" << UserFolder << '\n';
    return 0;
}

using Report = QMap<QString, QString>;

// Runs `program` (this test program, or a way of reaching it) in child mode.
Report runChildProcess(const QString& program, const QStringList& args, QProcessEnvironment env) {
    env.insert(kChildMode, "1");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral("/"));
    p.start(program, args);
    Report report;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        report["failure"] = "child did not finish";
        return report;
    }
    if (p.exitCode() != 0) report["failure"] = QString::fromLocal8Bit(p.readAllStandardError());
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) report[line.left(eq)] = line.mid(eq + 1);
    }
    return report;
}

QProcessEnvironment childEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

QString thisProgram() {
    return QCoreApplication::applicationFilePath();
}

// A HOME of its own for one case; the old one comes back at the end.
class CaseHome {
public:
    CaseHome() : old_(qgetenv("HOME")) { qputenv("HOME", dir_.path().toLocal8Bit()); }
    ~CaseHome() { qputenv("HOME", old_); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

#ifdef Q_OS_UNIX
// Lets every write to a regular file past `bytes` fail (also for root), as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
#endif

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void foldersAndRoundTrip();
    void saveFails_data();
    void saveFails();
    void firstStart_data();
    void firstStart();
    void offlineSwitchRule_data();
    void offlineSwitchRule();
    void offlineSwitch_data();
    void offlineSwitch();
    void offlineSwitchEndToEnd();
    void programFolder_data();
    void programFolder();

private:
    TempHome home_;
};

void SettingsTest::init() {
    UserSettings = TUserSettings();
}

void SettingsTest::foldersAndRoundTrip() {
    ModalDriver driver;
    PrepareFolders();
    QCOMPARE(ConfigFolder, home_.path() + "/Application data/Penniware/");
    QCOMPARE(UserFolder, home_.path() + "/Penniware/");
    QVERIFY(QFileInfo(ConfigFolder).isDir());
    QVERIFY(QFileInfo(UserFolder).isDir());
    PrepareFolders();  // existing folders are no error

    UserSettings = sample();
    SaveSettings();
    QCOMPARE(readAll(ConfigFolder + "reactonomix.cfg"), FormatSettingsFile(sample()));

    UserSettings = TUserSettings();
    UserSettings.BrowserCommand = "stale";
    LoadSettings();
    QVERIFY(same(UserSettings, sample()));
    QCOMPARE(driver.unexpected, QStringList());
}

// Root writes through any permission bits, so each case blocks the write in a way that stops
// root too.
void SettingsTest::saveFails_data() {
    QTest::addColumn<QString>("blocker");
    QTest::newRow("configuration folder path is a file") << "folder is file";
    QTest::newRow("settings file name is a folder") << "file is folder";
#ifdef Q_OS_UNIX
    QTest::newRow("write fails part-way, old file kept") << "size limit";
#endif
}

void SettingsTest::saveFails() {
    QFETCH(QString, blocker);
    CaseHome home;
    const QString appData = home.path() + "/Application data";
    if (blocker == "folder is file") QVERIFY(writeAll(appData, "not a folder"));

    ModalDriver driver;
    PrepareFolders();  // silent even when it cannot create the folders
    QCOMPARE(driver.unexpected, QStringList());
    QCOMPARE(ConfigFolder, appData + "/Penniware/");
    const QString file = ConfigFolder + "reactonomix.cfg";

    TUserSettings old = sample();
    old.BrowserCommand = "old browser";
    const QByteArray oldBytes = FormatSettingsFile(old);
    if (blocker == "file is folder") QVERIFY(QDir().mkdir(file));
    if (blocker == "size limit") QVERIFY(writeAll(file, oldBytes));

    UserSettings = sample();
    driver.answer(QMessageBox::Ok);
    {
#ifdef Q_OS_UNIX
        std::optional<FileSizeLimit> limit;
        if (blocker == "size limit") limit.emplace(100);
#endif
        SaveSettings();
    }
    QCOMPARE(driver.texts, QStringList{kWriteError});
    QCOMPARE(driver.unexpected, QStringList());
    QVERIFY(same(UserSettings, sample()));  // memory untouched

    if (blocker == "folder is file") QCOMPARE(readAll(appData), QByteArray("not a folder"));
    if (blocker == "file is folder") QVERIFY(QFileInfo(file).isDir());
    if (blocker == "size limit") {
        QCOMPARE(readAll(file), oldBytes);
        QCOMPARE(
            QDir(ConfigFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"reactonomix.cfg"});  // no half-written copy left behind
    }
}

void SettingsTest::firstStart_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("Hungarian") << "hu_HU.UTF-8"
                               << "hu";
    QTest::newRow("Austrian German") << "de_AT.UTF-8"
                                     << "de";
    QTest::newRow("C locale") << "C.UTF-8"
                              << "en";
    QTest::newRow("POSIX locale") << "POSIX"
                                  << "en";
}

void SettingsTest::firstStart() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QTemporaryDir home;
    QProcessEnvironment env = childEnvironment(home.path());
    env.insert("LC_ALL", locale);
    env.insert("TST_BOXES", "1");
    const Report r = runChildProcess(thisProgram(), {}, env);
    QCOMPARE(r.value("failure"), QString());
    QCOMPARE(r.value("texts"), kReadError);  // once
    QCOMPARE(r.value("unexpected"), QString());
    QCOMPARE(r.value("language"), language);
    QCOMPARE(r.value("browser"), QString());
    QCOMPARE(r.value("mailer"), QString());
    QCOMPARE(r.value("offline"), "0");
    QCOMPARE(r.value("configFolder"), home.path() + "/Application data/Penniware/");
    QCOMPARE(r.value("userFolder"), home.path() + "/Penniware/");
    QVERIFY(QFileInfo(home.path() + "/Application data/Penniware").isDir());
    QVERIFY(QFileInfo(home.path() + "/Penniware").isDir());
    QVERIFY(!QFile::exists(home.path() + "/Application data/Penniware/reactonomix.cfg"));
}

void SettingsTest::offlineSwitchRule_data() {
    QTest::addColumn<QStringList>("args");  // after the program's name
    QTest::addColumn<bool>("offline");
    QTest::newRow("-o first") << QStringList{"-o"} << true;
    QTest::newRow("--offline first") << QStringList{"--offline"} << true;
    QTest::newRow("-o first, more after") << QStringList{"-o", "x"} << true;
    QTest::newRow("-o second") << QStringList{"x", "-o"} << false;
    QTest::newRow("--offline second") << QStringList{"x", "--offline"} << false;
    QTest::newRow("other case") << QStringList{"--Offline"} << false;
    QTest::newRow("-O") << QStringList{"-O"} << false;
    QTest::newRow("with a blank") << QStringList{"-o "} << false;
    QTest::newRow("-offline") << QStringList{"-offline"} << false;
    QTest::newRow("no argument") << QStringList{} << false;
}

void SettingsTest::offlineSwitchRule() {
    QFETCH(QStringList, args);
    QFETCH(bool, offline);
    QCOMPARE(OfflineSwitchGiven(QStringList{"reactonomix"} + args), offline);
    QVERIFY(!OfflineSwitchGiven({}));  // not even a program name
}

// The window applies the switch at start-up: mode field, on-line Help entries and, once the
// settings are saved, the file; the rest of the file survives.
void SettingsTest::offlineSwitch_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("offline");
    const QByteArray online = "WB=opera\r\nOM=0\r\nH1=1\r\n";
    QTest::newRow("-o first") << online << QStringList{"-o"} << true;
    QTest::newRow("--offline second") << online << QStringList{"x", "--offline"} << false;
    QTest::newRow("no argument") << online << QStringList{} << false;
    QTest::newRow("file says off-line") << QByteArray("OM=1\r\n") << QStringList{} << true;
}

void SettingsTest::offlineSwitch() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, args);
    QFETCH(bool, offline);
    CaseHome home;
    const QString cfg = home.path() + "/Application data/Penniware/reactonomix.cfg";
    QVERIFY(QDir().mkpath(home.path() + "/Application data/Penniware"));
    QVERIFY(writeAll(cfg, file));
    ServerHost = QStringLiteral("127.0.0.1:9");  // a start-up check must not wait for a network
    ModalDriver driver(300);
    TForm1 form(QStringList{"reactonomix"} + args);
    form.show();
    form.MenuItem19Click();
    QCOMPARE(driver.unexpected, QStringList());
    QCOMPARE(form.StatusMode->text(), offline ? " Off-line" : " On-line");
    QCOMPARE(form.MenuItem15->isEnabled(), !offline);
    QCOMPARE(form.MenuItem7->isEnabled(), !offline);

    TUserSettings saved;
    ParseSettingsFile(readAll(cfg), saved);
    QCOMPARE(saved.OfflineMode, offline);
    QVERIFY(readAll(cfg).contains(offline ? "\r\nOM=1\r\n" : "\r\nOM=0\r\n"));
    if (file.startsWith("WB=")) {
        QCOMPARE(saved.BrowserCommand, "opera");
        QCOMPARE(saved.InputHints, true);
    }
}

// The program's own command line reaches the window: a real start with "-o".
void SettingsTest::offlineSwitchEndToEnd() {
    QTemporaryDir home;
    const QString cfg = home.path() + "/Application data/Penniware/reactonomix.cfg";
    QVERIFY(QDir().mkpath(home.path() + "/Application data/Penniware"));
    QVERIFY(writeAll(cfg, "WB=opera\r\nOM=0\r\nH1=1\r\n"));
    QProcessEnvironment env = childEnvironment(home.path());
    env.insert("TST_SAVE", "1");
    const Report r = runChildProcess(thisProgram(), {"-o"}, env);
    QCOMPARE(r.value("failure"), QString());
    QCOMPARE(r.value("unexpected"), QString());
    QCOMPARE(r.value("mode"), " Off-line");
    QCOMPARE(r.value("versionEnabled"), "0");
    QCOMPARE(r.value("bugreportEnabled"), "0");
    TUserSettings saved;
    ParseSettingsFile(readAll(cfg), saved);
    QCOMPARE(saved.OfflineMode, true);
    QCOMPARE(saved.BrowserCommand, "opera");
}

void SettingsTest::programFolder_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("full path") << "path";
    QTest::newRow("bare name found through PATH") << "PATH";
    QTest::newRow("through a link elsewhere") << "link";
}

void SettingsTest::programFolder() {
    QFETCH(QString, how);
    const QFileInfo self(thisProgram());
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.path() + "/Application data/Penniware"));
    QVERIFY(writeAll(home.path() + "/Application data/Penniware/reactonomix.cfg", "OM=1\r\n"));
    QProcessEnvironment env = childEnvironment(home.path());
    Report r;
    if (how == "path") {
        r = runChildProcess(self.filePath(), {}, env);
    } else if (how == "PATH") {
        // The shell starts it by its bare name: argument 0 holds no folder at all.
        env.insert("PATH", self.canonicalPath() + ":" + env.value("PATH"));
        r = runChildProcess("/bin/sh", {"-c", "exec " + self.fileName()}, env);
    } else {
        const QString link = home.path() + "/reactonomix-link";
        QVERIFY(QFile::link(self.canonicalFilePath(), link));
        r = runChildProcess(link, {}, env);
    }
    QCOMPARE(r.value("failure"), QString());
    QCOMPARE(r.value("programFolder"), self.canonicalPath() + "/");
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kChildMode)) return runChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    SettingsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
