// Help page and bug-report addresses, and the check for a newer version on the maker's server.
#include <QEventLoop>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "commonproc.h"
#include "httpanswer.h"
#include "textlimit.h"
#include "version.h"
#include "versiontesting.h"

namespace commonproc {

namespace {
// A version file is one short line. Waiting and reading are both bounded, so a slow, silent,
// dripping or endless server can neither hold the program up for long nor fill its memory.
// The request is one small HTTP/1.0 GET on a socket of our own: Qt's HTTP stack in Qt 6.4 reads
// an endless header line without limit on a thread that outlives the request.
constexpr qint64 kMaxBodyBytes = 4096;
constexpr qint64 kMaxHeaderBytes = 16384;
constexpr qint64 kReadChunk = 4096;
}  // namespace

bool NamesOtherVersion(const QByteArray& body) {
    if (body.isEmpty()) return false;
    const qsizetype end = body.indexOf('\n');
    QByteArray line = end < 0 ? body : body.left(end);
    if (line.endsWith('\r')) line.chop(1);
    return line.left(kMaxTextLength) != QByteArray(kProgramVersion);
}

QString VersionFileUrl(const QString& host) {
    return QStringLiteral("http://") + host +
           QStringLiteral("/upgrade/reactonomix/prog_version.txt");
}

QString HomepageUrl(const QString& host) {
    return QStringLiteral("http://") + host + QLatin1Char('/');
}

QString BugReportUrl(const QString& languageCode, const QString& host) {
    const QString page = languageCode == QLatin1String("hu") ? QStringLiteral("bugreport_hu.php")
                                                             : QStringLiteral("bugreport_en.php");
    return QStringLiteral("http://") + host + QStringLiteral("/penniware/") + page;
}

QString HelpFileTarget(const QString& languageCode, const QString& workingFolder,
                       const QString& programFolder) {
    const QString name = QStringLiteral("help/") + languageCode + QStringLiteral(".html");
    if (QFileInfo::exists(workingFolder + name) || QFileInfo::exists(programFolder + name))
        return programFolder + name;
    return programFolder + QStringLiteral("help/en.html");
}

void RequestVersionCheck(QObject* context, std::function<void(const VersionAnswer&)> done) {
    testing::RequestVersionCheckCounted(
        context, [done = std::move(done)](const VersionAnswer& answer, qint64) { done(answer); });
}

void testing::RequestVersionCheckCounted(
    QObject* context, std::function<void(const VersionAnswer&, qint64 bodyBytes)> done) {
    const QUrl url(VersionFileUrl(ServerHost));
    // The socket belongs to the caller's object: destroying that object ends the request.
    auto* socket = new QTcpSocket(context);
    socket->setReadBufferSize(kReadChunk);
    auto* clock = new QTimer(socket);
    clock->setSingleShot(true);

    struct Request {
        HttpAnswerReader reader{kMaxHeaderBytes, kMaxBodyBytes};
        std::function<void(const VersionAnswer&, qint64)> done;
        bool over = false;
    };
    auto request = std::make_shared<Request>();
    request->done = std::move(done);

    // Ends the request once: the socket is closed at once, so nothing stays running.
    auto finish = [socket, request] {
        if (request->over) return;
        request->over = true;
        request->reader.broken();  // no effect on a finished answer
        VersionAnswer answer;
        answer.newer = request->reader.completed() && NamesOtherVersion(request->reader.body());
        socket->abort();
        socket->deleteLater();
        request->done(answer, request->reader.body().size());
    };
    auto take = [socket, request, finish] {
        while (!request->over && !request->reader.finished() && socket->bytesAvailable() > 0)
            request->reader.feed(socket->read(kReadChunk));
        if (request->reader.finished()) finish();
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [socket, url] {
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        if (url.port() > 0) host += ':' + QByteArray::number(url.port());
        socket->write("GET " + url.path(QUrl::FullyEncoded).toLatin1() +
                      " HTTP/1.0\r\nHost: " + host + "\r\nUser-Agent: " + kProgramName + '/' +
                      kProgramVersion + "\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, take);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [socket, request, take, finish](QAbstractSocket::SocketError error) {
                         take();  // what arrived before the end still counts
                         if (error == QAbstractSocket::RemoteHostClosedError)
                             request->reader.closed();
                         finish();
                     });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [request, take, finish] {
        take();
        request->reader.closed();
        finish();
    });
    // One clock for the whole check: connecting, header and body together.
    QObject::connect(clock, &QTimer::timeout, socket, finish);
    clock->start(VersionTimeoutMs);
    socket->connectToHost(url.host(), quint16(url.port(80)));
}

bool CheckNewVersion() {
    if (UserSettings.OfflineMode) return false;
    QEventLoop loop;
    bool answered = false;
    bool newer = false;
    RequestVersionCheck(&loop, [&](const VersionAnswer& answer) {
        answered = true;
        newer = answer.newer;
        loop.quit();
    });
    // Windows keep painting while we wait, but take no input that could start a second check.
    if (!answered) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return newer;
}

}  // namespace commonproc
