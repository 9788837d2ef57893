// Help page and bug-report addresses, and the check for a newer version on the maker's server.
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "commonproc.h"
#include "textlimit.h"
#include "version.h"

namespace commonproc {

namespace {
// A version file is one short line. Waiting and reading are both bounded, so a slow, silent or
// endless server can neither hold the program up for long nor fill its memory.
constexpr qint64 kMaxBodyBytes = 4096;

// An answer counts as completed when the whole body arrived, also with an HTTP error status
// (the server's error page is read like the version file); not when the connection failed,
// broke off, timed out or was cut by the read limit.
bool Completed(const QNetworkReply& reply) {
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError) return true;
    const bool httpAnswer = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool statusError =
        (error >= QNetworkReply::ContentAccessDenied &&
         error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return httpAnswer && statusError;
}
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
    // The manager belongs to the caller's object: destroying that object aborts the request.
    auto* manager = new QNetworkAccessManager(context);
    QNetworkRequest request{QUrl(VersionFileUrl(ServerHost))};
    request.setTransferTimeout(VersionTimeoutMs);
    QNetworkReply* reply = manager->get(request);
    reply->setReadBufferSize(kMaxBodyBytes);

    struct Progress {
        QByteArray body;
        bool tooLong = false;
    };
    auto progress = std::make_shared<Progress>();
    auto take = [reply, progress] {
        if (!reply->isOpen()) return;
        progress->body += reply->read(kMaxBodyBytes + 1 - progress->body.size());
        if (progress->body.size() > kMaxBodyBytes && !progress->tooLong) {
            progress->tooLong = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    // The transfer time-out only counts silence; this one also ends a slow trickle.
    QTimer::singleShot(VersionTimeoutMs, reply, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, manager, progress, take, done = std::move(done)] {
                         if (!progress->tooLong) take();
                         VersionAnswer answer;
                         answer.bytesRead = progress->body.size();
                         answer.newer = !progress->tooLong && Completed(*reply) &&
                                        NamesOtherVersion(progress->body);
                         manager->deleteLater();
                         done(answer);
                     });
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
