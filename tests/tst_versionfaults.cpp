// The version check against hostile servers: refusing, resetting mid-answer, dripping, endless
// header or body, huge header, binary bytes. The whole check stays within its time-out, reads a
// bounded amount, leaves no thread or connection behind, and gives the answer the rules give.
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

#include "commonproc.h"
#include "httpanswer.h"
#include "testsupport.h"
#include "versiontesting.h"

using namespace commonproc;

namespace {

constexpr int kTimeoutMs = 1000;
// The check's bounds (versioncheck.cpp) and the piece it reads at a time (httpget.cpp): what it
// takes from a connection can pass the header and body bounds by one piece at most.
constexpr qint64 kMaxReceived = 16384 + 4096 + 4096;
// One clock bounds the whole check. A clock restarted by every byte would let the dripping
// server (a byte a second, 45 bytes) hold a check for 45 s; the slack beyond the time-out is
// for a sanitizer build on a busy machine, far below that.
constexpr int kSlackMs = 10000;

enum class Behaviour { Answer, ResetAfter, Drip, EndlessHeader, EndlessBody };

// A server that answers every request with `bytes` in the way `behaviour` says.
class HostileServer : public QObject {
public:
    HostileServer(Behaviour behaviour, QByteArray bytes) : behaviour_(behaviour), bytes_(bytes) {
        connect(&server_, &QTcpServer::newConnection, this, &HostileServer::accept);
        server_.listen(QHostAddress::LocalHost, 0);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    bool clientClosed = false;
    qint64 sent = 0;

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this] { clientClosed = true; });
        }
    }
    void serve(QTcpSocket* socket) {
        // Each connection reads its own request, and is answered once.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
        socket->setProperty("answered", true);
        switch (behaviour_) {
            case Behaviour::Answer:
                socket->write(bytes_);
                socket->disconnectFromHost();
                break;
            case Behaviour::ResetAfter:
                socket->write(bytes_);
                socket->flush();
#ifdef Q_OS_UNIX
                {
                    // Linger 0: the close sends a reset, not an orderly end.
                    const linger hard{1, 0};
                    setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard,
                               sizeof hard);
                }
#endif
                socket->abort();
                break;
            case Behaviour::Drip: {
                auto* timer = new QTimer(socket);
                connect(timer, &QTimer::timeout, socket, [this, socket] {
                    if (sent < bytes_.size()) sent += socket->write(bytes_.mid(sent, 1));
                });
                timer->start(1000);
                break;
            }
            case Behaviour::EndlessHeader:
            case Behaviour::EndlessBody:
                socket->write(bytes_);
                connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feed(socket); });
                feed(socket);
                break;
        }
    }
    void feed(QTcpSocket* socket) {
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0)
            return;
        sent +=
            socket->write(QByteArray(16384, behaviour_ == Behaviour::EndlessHeader ? 'h' : '7'));
    }

    QTcpServer server_;
    Behaviour behaviour_;
    QByteArray bytes_;
};

// A line of /proc/self/status as a number ("Threads"); -1 where there is none.
qint64 processStatus(const QByteArray& key) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ')[0].toLongLong();
    return -1;
}

}  // namespace

Q_DECLARE_METATYPE(Behaviour)

class VersionFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileServer_data();
    void hostileServer();
    void answerReader_data();
    void answerReader();

private:
    TempHome home_;
};

void VersionFaultsTest::initTestCase() {
    VersionTimeoutMs = kTimeoutMs;
    UserSettings = TUserSettings{};
}

void VersionFaultsTest::hostileServer_data() {
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("newer");
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    QTest::newRow("refusing") << Behaviour::Answer << QByteArray("refuse") << false;
    QTest::newRow("reset in the header") << Behaviour::ResetAfter << ok + "Content-Ty" << false;
    QTest::newRow("reset short of the promised length")
        << Behaviour::ResetAfter << ok + "Content-Length: 100\r\n\r\n0.1." << false;
    QTest::newRow("closed short of the promised length")
        << Behaviour::Answer << ok + "Content-Length: 100\r\n\r\n0.1." << false;
    QTest::newRow("reset after the promised length")
        << Behaviour::ResetAfter << ok + "Content-Length: 6\r\n\r\n0.1.2\n"
        << true;
    QTest::newRow("dripping one byte a second")
        << Behaviour::Drip << ok + "Content-Length: 6\r\n\r\n0.1.2\n"
        << false;
    QTest::newRow("endless header line") << Behaviour::EndlessHeader << ok + "X-Pad: " << false;
    QTest::newRow("endless header lines") << Behaviour::EndlessHeader << ok + "X-Pad: a\r\n"
                                          << false;
    QTest::newRow("endless body") << Behaviour::EndlessBody << ok + "\r\n" << false;
    QTest::newRow("huge header, then a version")
        << Behaviour::Answer << ok + "X-Pad: " + QByteArray(1 << 20, 'h') + "\r\n\r\n0.1.2\n"
        << false;
    QTest::newRow("binary bytes instead of HTTP")
        << Behaviour::Answer << QByteArray("\x00\xff\x7f\x01\r\n\r\n\x80", 8) << false;
    QTest::newRow("binary body names another version")
        << Behaviour::Answer
        << ok + "Content-Length: 5\r\n\r\n" + QByteArray("\x00\xff\n\x01\x02", 5) << true;
    QTest::newRow("binary body, our version first")
        << Behaviour::Answer << ok + "Content-Length: 8\r\n\r\n0.1.1\n\x00\xff" << false;
    QTest::newRow("redirect is not followed")
        << Behaviour::Answer << QByteArray("HTTP/1.1 301 Moved\r\nLocation: http://x/\r\n\r\n0.1.2")
        << false;
    QTest::newRow("a length beyond the bound")
        << Behaviour::Answer << ok + "Content-Length: 1000000000\r\n\r\n0.1.2\n"
        << false;
    QTest::newRow("two lengths") << Behaviour::Answer
                                 << ok + "Content-Length: 6\r\nContent-Length: 7\r\n\r\n0.1.2\n"
                                 << false;
}

void VersionFaultsTest::hostileServer() {
    QFETCH(Behaviour, behaviour);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, newer);
    HostileServer server(behaviour, bytes);
    ServerHost =
        bytes == "refuse" ? QStringLiteral("127.0.0.1:%1").arg(closedPort()) : server.host();
    const qint64 threads = processStatus("Threads");

    // A cut-off answer used to pass as whole now and then: ask often enough to see it.
    const int tries = behaviour == Behaviour::Answer || behaviour == Behaviour::ResetAfter ? 40 : 1;
    qint64 took = 0;
    for (int i = 0; i < tries; ++i) {
        server.clientClosed = false;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(CheckNewVersion(), newer);
        took = qMax(took, clock.elapsed());
    }
    QVERIFY2(took < kTimeoutMs + kSlackMs, qPrintable(QString::number(took)));

    // Nothing left running: the connection is closed, no thread stays behind.
    if (bytes != "refuse") QTRY_VERIFY_WITH_TIMEOUT(server.clientClosed, 2000);
    if (threads > 0) QCOMPARE(processStatus("Threads"), threads);

    // What one check takes in is bounded, whatever the server sends: counted, not guessed from
    // the process's memory, which a sanitizer's quarantine inflates.
    server.clientClosed = false;
    QObject context;
    bool answered = false;
    qint64 received = -1;
    testing::RequestVersionCheckCounted(&context, [&](const VersionAnswer& a, qint64, qint64 in) {
        answered = true;
        received = in;
        QCOMPARE(a.newer, newer);
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, kTimeoutMs + kSlackMs);
    QVERIFY2(received >= 0 && received <= kMaxReceived, qPrintable(QString::number(received)));
    // The program goes on: the next check with a sound server works.
    HostileServer sound(Behaviour::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n0.1.2");
    ServerHost = sound.host();
    QVERIFY(CheckNewVersion());
}

// The reader alone, fed in pieces of every size: bounds and cut-offs without a network.
void VersionFaultsTest::answerReader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("orderlyClose");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QByteArray>("body");
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    QTest::newRow("length") << ok + "Content-Length: 3\r\n\r\nabcdef" << false << true
                            << QByteArray("abc");
    QTest::newRow("promised length cut short")
        << ok + "Content-Length: 100\r\n\r\n0.1." << true << false << QByteArray();
    QTest::newRow("close ends the body") << ok + "\r\nabc" << true << true << QByteArray("abc");
    QTest::newRow("break ends nothing") << ok + "\r\nabc" << false << false << QByteArray("abc");
    QTest::newRow("LF-only header") << QByteArray("HTTP/1.0 200 OK\nContent-Length: 2\n\nab")
                                    << false << true << QByteArray("ab");
    QTest::newRow("error page") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\nnf") << true << true
                                << QByteArray("nf");
    QTest::newRow("interim answer")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << true << false << QByteArray();
    QTest::newRow("chunked") << ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"
                             << true << false << QByteArray();
    QTest::newRow("bad length") << ok + "Content-Length: 3x\r\n\r\nabc" << true << false
                                << QByteArray();
    QTest::newRow("negative length")
        << ok + "Content-Length: -1\r\n\r\nabc" << true << false << QByteArray();
    QTest::newRow("body over the bound")
        << ok + "\r\n" + QByteArray(5000, 'b') << true << false << QByteArray(4096, 'b');
    QTest::newRow("header at the bound")
        << ok + "X: " + QByteArray(16384 - ok.size() - 3, 'h') + "\r\n\r\nv" << true << true
        << QByteArray("v");
    QTest::newRow("header over the bound")
        << ok + "X: " + QByteArray(16384 - ok.size() - 2, 'h') + "\r\n\r\nv" << true << false
        << QByteArray();
    QTest::newRow("HTTP/2 status line")
        << QByteArray("HTTP/2 200 OK\r\n\r\nv") << true << false << QByteArray();
    QTest::newRow("status without reason")
        << QByteArray("HTTP/1.1 200\r\n\r\nv") << true << true << QByteArray("v");
    QTest::newRow("status of letters")
        << QByteArray("HTTP/1.1 2OO OK\r\n\r\nv") << true << false << QByteArray();
}

void VersionFaultsTest::answerReader() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, orderlyClose);
    QFETCH(bool, completed);
    QFETCH(QByteArray, body);
    for (qsizetype piece :
         {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(4096), bytes.size()}) {
        HttpAnswerReader reader(16384, 4096);
        for (qsizetype at = 0; at < bytes.size() && !reader.finished(); at += piece)
            reader.feed(bytes.mid(at, piece));
        if (orderlyClose)
            reader.closed();
        else
            reader.broken();
        QVERIFY2(reader.completed() == completed, qPrintable(QString::number(piece)));
        if (completed) QCOMPARE(reader.body(), body);
        QVERIFY(reader.body().size() <= 4096);
    }
}

QTEST_MAIN(VersionFaultsTest)
#include "tst_versionfaults.moc"
