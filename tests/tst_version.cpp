// The new-version check against a local HTTP server: answers, failures, bounds, off-line mode,
// the menu command's message and the quiet start-up notice; the network plugin loaded only for
// a check, and a check that cannot be made without it.
#include <QElapsedTimer>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "commonproc.h"
#include "frmmain.h"
#include "httpget.h"
#include "pluginload.h"
#include "testsupport.h"
#include "versiontesting.h"

using namespace commonproc;

namespace {
const QString kNewer = "New version is available. Please visit Penniware's homepage!";
const QString kNotNewer = "There is not newer version.";
const QString kNoCheck =
    "The version check could not be made: its network library could not be loaded.";
const QString kNetworkPlugin = REACTONOMIX_PROGRAM_DIR "/reactonomix_network.so";

// A web server on 127.0.0.1 that answers every request in one of a few ways.
class FakeServer : public QObject {
public:
    enum Mode { Answer, Silent, Endless };

    explicit FakeServer(Mode mode, QByteArray response = {}) : mode_(mode), response_(response) {
        connect(&server_, &QTcpServer::newConnection, this, &FakeServer::accept);
        server_.listen(QHostAddress::LocalHost, 0);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

    int connections = 0;
    qint64 sent = 0;
    bool clientClosed = false;

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this] { clientClosed = true; });
        }
    }
    void serve(QTcpSocket* socket) {
        request_ += socket->readAll();
        if (!request_.contains("\r\n\r\n") || answered_) return;
        answered_ = true;
        if (mode_ == Answer) {
            socket->write(response_);
            socket->disconnectFromHost();
        } else if (mode_ == Endless) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feed(socket); });
            feed(socket);
        }
    }
    void feed(QTcpSocket* socket) {
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0)
            return;
        const QByteArray chunk(16384, '7');
        sent += socket->write(chunk);
    }

    QTcpServer server_;
    Mode mode_;
    QByteArray response_;
    QByteArray request_;
    bool answered_ = false;
};

QByteArray httpResponse(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

QString noticeOf(const QString& text) {
    return QLatin1Char(' ') + text;
}

// A request owns a socket below its context object until it has finished.
bool requestRunning(const QObject& context) {
    return !context.findChildren<QTcpSocket*>().isEmpty();
}

// Whether the file `path` is mapped into this process (Linux; elsewhere always false).
bool mapped(const QString& path) {
    const QByteArray file = QFileInfo(path).canonicalFilePath().toLocal8Bit();
    return !file.isEmpty() && fileBytes("/proc/self/maps").contains(file);
}

// The plugins are looked for in a folder of the test's own while it lives: a copy there is
// mapped only if the code under test loads it.
class PluginFolder {
public:
    PluginFolder() : before_(plugins::folder()) { plugins::setFolder(dir_.path()); }
    ~PluginFolder() { plugins::setFolder(before_); }
    QString network() const { return dir_.filePath("reactonomix_network.so"); }

private:
    QTemporaryDir dir_;
    QString before_;
};

// Short enough to wait out often, long enough for a local server to answer on a loaded machine.
constexpr int kTestTimeoutMs = 1000;
}  // namespace

class VersionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void answers_data();
    void answers();
    void unreachableServerGivesFalse_data();
    void unreachableServerGivesFalse();
    void endlessBodyIsCutOff();
    void menuShowsTheAnswer_data();
    void menuShowsTheAnswer();
    void offlineMakesNoRequest();
    void startUpPutsNoticeWithoutBox();
    void startUpKeepsNoticeBehindNoPicture();
    void startUpFailureLeavesNoticeEmpty();
    void networkLoadsOnlyForACheck();
    void noCheckWithoutNetworkPlugin_data();
    void noCheckWithoutNetworkPlugin();

private:
    TempHome home_;
};

void VersionTest::init() {
    UserSettings = TUserSettings{};
    VersionTimeoutMs = kTestTimeoutMs;
    home_.writeConfig("WB=\r\nMC=\r\nLN=en\r\nOM=0\r\nH1=0\r\nH2=0\r\n");
}

void VersionTest::answers_data() {
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("newer");
    QTest::newRow("same version") << httpResponse("200 OK", "0.1.1") << false;
    QTest::newRow("same version, LF") << httpResponse("200 OK", "0.1.1\n") << false;
    QTest::newRow("same version, CR LF, more lines")
        << httpResponse("200 OK", "0.1.1\r\nrelease notes\r\n") << false;
    QTest::newRow("trailing blank") << httpResponse("200 OK", "0.1.1 \n") << true;
    QTest::newRow("higher") << httpResponse("200 OK", "0.1.2\n") << true;
    QTest::newRow("lower") << httpResponse("200 OK", "0.1.0\n") << true;
    QTest::newRow("other case") << httpResponse("200 OK", "V0.1.1\n") << true;
    QTest::newRow("empty first line") << httpResponse("200 OK", "\n0.1.1\n") << true;
    QTest::newRow("empty body") << httpResponse("200 OK", "") << false;
    QTest::newRow("error page") << httpResponse("404 Not Found", "<html>Not Found</html>\n")
                                << true;
    QTest::newRow("server error page")
        << httpResponse("500 Internal Server Error", "<html>Oops</html>\n") << true;
    QTest::newRow("error without body") << httpResponse("404 Not Found", "") << false;
    // Read until the server closes: still a completed answer.
    QTest::newRow("no length, closed")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n0.1.2\n") << true;
    // The server promised more than it sent: a broken transfer names no version.
    QTest::newRow("broken transfer")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0.1.2\n") << false;
    QTest::newRow("garbage instead of HTTP") << QByteArray("0.1.2\n") << false;
}

void VersionTest::answers() {
    QFETCH(QByteArray, response);
    QFETCH(bool, newer);
    FakeServer server(FakeServer::Answer, response);
    ServerHost = server.host();
    QCOMPARE(CheckNewVersion(), newer);
    QVERIFY(server.connections >= 1);  // the client may retry a connection the server closed
}

void VersionTest::unreachableServerGivesFalse_data() {
    QTest::addColumn<int>("kind");  // 0: refused, 1: accepts and stays silent
    QTest::newRow("refused") << 0;
    QTest::newRow("silent") << 1;
}

void VersionTest::unreachableServerGivesFalse() {
    QFETCH(int, kind);
    FakeServer silent(FakeServer::Silent);
    ServerHost = kind == 0 ? QStringLiteral("127.0.0.1:%1").arg(closedPort()) : silent.host();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!CheckNewVersion());
    // The request gives up by itself at its time-out, not at some outside limit.
    QVERIFY2(clock.elapsed() < kTestTimeoutMs + 5000, qPrintable(QString::number(clock.elapsed())));
    if (kind == 1) QCOMPARE(silent.connections, 1);
}

void VersionTest::endlessBodyIsCutOff() {
    FakeServer server(FakeServer::Endless);
    ServerHost = server.host();
    QObject context;
    bool answered = false;
    VersionAnswer answer;
    qint64 bodyBytes = 0;
    testing::RequestVersionCheckCounted(&context,
                                        [&](const VersionAnswer& a, qint64 bytes, qint64) {
                                            answered = true;
                                            answer = a;
                                            bodyBytes = bytes;
                                        });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    QVERIFY(!answer.newer);
    QVERIFY2(bodyBytes > 0 && bodyBytes <= 8192, qPrintable(QString::number(bodyBytes)));
    // The program hung up; the server did not stop on its own.
    QTRY_VERIFY_WITH_TIMEOUT(server.clientClosed, 5000);
    QVERIFY(!CheckNewVersion());
}

void VersionTest::menuShowsTheAnswer_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("same") << QByteArray("0.1.1\r\n") << kNotNewer;
    QTest::newRow("newer") << QByteArray("0.1.2\r\n") << kNewer;
    QTest::newRow("empty") << QByteArray() << kNotNewer;
}

void VersionTest::menuShowsTheAnswer() {
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    FakeServer server(FakeServer::Answer, httpResponse("200 OK", body));
    ServerHost = server.host();
    TForm1 form;
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    form.MenuItem15Click();
    QCOMPARE(driver.texts, QStringList{message});
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));
    QVERIFY(!QApplication::overrideCursor());
}

void VersionTest::offlineMakesNoRequest() {
    FakeServer server(FakeServer::Answer, httpResponse("200 OK", "0.1.2\n"));
    ServerHost = server.host();
    home_.writeConfig("WB=\r\nMC=\r\nLN=en\r\nOM=1\r\nH1=0\r\nH2=0\r\n");
    UserSettings.OfflineMode = true;
    PluginFolder plugins;
    QVERIFY(QFile::copy(kNetworkPlugin, plugins.network()));

    QVERIFY(!CheckNewVersion());

    TForm1 form;
    ModalDriver driver(300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.MenuItem15->isEnabled());
    QVERIFY(!form.MenuItem7->isEnabled());
    form.MenuItem15Click();
    QVERIFY(!requestRunning(form));  // none started, so none can reach the server later
    QCOMPARE(server.connections, 0);
#ifdef Q_OS_LINUX
    QVERIFY(!mapped(plugins.network()));  // no network work at all: not even its plugin loaded
#endif
    QVERIFY(!form.StatusNotice->text().contains(kNewer));
    QVERIFY(!form.SavedNotice.contains(kNewer));
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));
}

void VersionTest::startUpPutsNoticeWithoutBox() {
    FakeServer server(FakeServer::Answer, httpResponse("200 OK", "0.1.2\n"));
    ServerHost = server.host();
    PluginFolder plugins;
    QVERIFY(QFile::copy(kNetworkPlugin, plugins.network()));
    TForm1 form;
    ModalDriver driver(300);
    form.show();
    // The window is shown before the network plugin is loaded; the check loads it later.
    QVERIFY(!requestRunning(form));
#ifdef Q_OS_LINUX
    QVERIFY(!mapped(plugins.network()));
#endif
    // A missing drawing may stand in the field already; the notice then waits behind it.
    const QString notice = noticeOf(kNewer);
    QTRY_VERIFY_WITH_TIMEOUT(
        form.StatusNotice->text() == notice ||
            (form.StatusNotice->text() == " No picture!" && form.SavedNotice == notice),
        10000);
    QCOMPARE(server.connections, 1);
    QTRY_VERIFY(!requestRunning(form));
#ifdef Q_OS_LINUX
    QVERIFY(mapped(plugins.network()));
#endif
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));
}

// The answer waits behind " No picture!" and does not overwrite it.
void VersionTest::startUpKeepsNoticeBehindNoPicture() {
    FakeServer server(FakeServer::Answer, httpResponse("200 OK", "0.1.2\n"));
    ServerHost = server.host();
    TForm1 form;
    ModalDriver driver(300);
    form.show();
    // The check runs in the background: the window is shown before any answer is in.
    form.StatusNotice->setText(" No picture!");
    QTRY_COMPARE_WITH_TIMEOUT(form.SavedNotice, noticeOf(kNewer), 10000);
    QCOMPARE(form.StatusNotice->text(), QString(" No picture!"));
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));
}

void VersionTest::startUpFailureLeavesNoticeEmpty() {
    FakeServer server(FakeServer::Silent);
    ServerHost = server.host();
    TForm1 form;
    ModalDriver driver(300);
    form.show();
    // A silent server does not hold the window back: show() returns before the request is
    // even made, which happens once the window is painted, and it is still running then.
    QVERIFY(!requestRunning(form));
    QTRY_VERIFY(requestRunning(form));
    QTRY_COMPARE_WITH_TIMEOUT(server.connections, 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!requestRunning(form), kTestTimeoutMs + 5000);
    QVERIFY(!form.StatusNotice->text().contains(kNewer));
    QVERIFY(!form.SavedNotice.contains(kNewer));
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));
}

// The network plugin is loaded by the first check, from the plugin folder (beside the window's
// library in the program; here the build's folder); the window's library does not need it to
// start.
void VersionTest::networkLoadsOnlyForACheck() {
    QVERIFY(plugins::load<httpget::Plugin>(httpget::kPluginFile));
    plugins::Failure failure = plugins::Failure::None;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("reactonomix_no_such_plugin.so: no such file"));
    QVERIFY(!plugins::load<httpget::Plugin>("reactonomix_no_such_plugin.so", &failure));
    QCOMPARE(failure, plugins::Failure::Missing);
#ifdef Q_OS_LINUX
    QProcess ldd;
    ldd.start("ldd", {REACTONOMIX_PROGRAM_DIR "/reactonomix_window.so"});
    QVERIFY(ldd.waitForFinished(10000));
    QCOMPARE(ldd.exitCode(), 0);
    const QByteArray libraries = ldd.readAllStandardOutput();
    QVERIFY2(libraries.contains("libQt6Widgets"), libraries.constData());
    QVERIFY2(!libraries.contains("libQt6Network"), libraries.constData());
#endif
}

// Without a network plugin that may be loaded no request is made, and the menu command says the
// check could not be made, not that there is no newer version; the start-up check stays quiet.
// Before, a missing plugin answered "There is not newer version.", a cut one ended the program
// with SIGBUS and a FIFO hung it.
void VersionTest::noCheckWithoutNetworkPlugin_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("reason");  // on standard error
    QTest::newRow("missing") << "missing" << QString() << "no such file";
    QTest::newRow("fifo") << "fifo" << QString() << "not a regular file";
    QTest::newRow("cut to 1 kB") << "cut to 1 kB" << kNetworkPlugin << "cut short";
    QTest::newRow("cut in half") << "cut in half" << kNetworkPlugin << "cut short";
    QTest::newRow("unstamped") << "copy" << STUB_DIR "/stub_unstamped.so"
                               << "not stamped";
    QTest::newRow("plot plugin instead")
        << "copy" << REACTONOMIX_PROGRAM_DIR "/reactonomix_chart.so"
        << "another part or version";
    QTest::newRow("another interface") << "copy" << STUB_DIR "/stub_network_otherinterface.so"
                                       << "does not serve";
}

void VersionTest::noCheckWithoutNetworkPlugin() {
    QFETCH(QString, kind);
    QFETCH(QString, source);
    QFETCH(QString, reason);
    FakeServer server(FakeServer::Answer, httpResponse("200 OK", "0.1.2\n"));
    ServerHost = server.host();
    PluginFolder plugins;
    QVERIFY(makeLibraryStandIn(kind, source, plugins.network()));
    // Said once: the plugin is not tried again.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression("^" + QRegularExpression::escape(plugins.network()) + ": .*" + reason));

    TForm1 form;
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    form.MenuItem15Click();
    QCOMPARE(driver.texts, QStringList{kNoCheck});
    QVERIFY(!CheckNewVersion());

    // The start-up check's request: answered at once, as made without a request.
    bool answered = false;
    VersionAnswer answer;
    RequestVersionCheck(&form, [&](const VersionAnswer& a) {
        answered = true;
        answer = a;
    });
    QTRY_VERIFY(answered);
    QVERIFY(!answer.made);
    QVERIFY(!answer.newer);
    QCOMPARE(server.connections, 0);
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('\n')));
}

QTEST_MAIN(VersionTest)
#include "tst_version.moc"
