// Help page and bug-report addresses, and the check for a newer version on the maker's server.
#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>

#include "commonproc.h"
#include "httpget.h"
#include "pluginload.h"
#include "textlimit.h"
#include "version.h"
#include "versiontesting.h"

namespace commonproc {

namespace {
// A version file is one short line. Waiting and reading are both bounded, so a slow, silent,
// dripping or endless server can neither hold the program up for long nor fill its memory.
constexpr qint64 kMaxBodyBytes = 4096;
constexpr qint64 kMaxHeaderBytes = 16384;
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
        context,
        [done = std::move(done)](const VersionAnswer& answer, qint64, qint64) { done(answer); });
}

void testing::RequestVersionCheckCounted(
    QObject* context,
    std::function<void(const VersionAnswer&, qint64 bodyBytes, qint64 receivedBytes)> done) {
    const QUrl url(VersionFileUrl(ServerHost));
    httpget::Request request;
    request.host = url.host();
    request.port = quint16(url.port(80));
    request.path = url.path(QUrl::FullyEncoded).toLatin1();
    request.hostField = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() > 0) request.hostField += ':' + QByteArray::number(url.port());
    request.userAgent = QByteArray(kProgramName) + '/' + kProgramVersion;
    request.timeoutMs = VersionTimeoutMs;
    request.maxHeaderBytes = kMaxHeaderBytes;
    request.maxBodyBytes = kMaxBodyBytes;

    // The network plugin is loaded on the first check, never at start-up.
    httpget::Plugin* network = plugins::load<httpget::Plugin>(httpget::kPluginFile);
    if (!network) {
        // No request: told after the caller returns, as an answer would be.
        QMetaObject::invokeMethod(
            context,
            [done = std::move(done)] {
                VersionAnswer a;
                a.made = false;
                done(a, 0, 0);
            },
            Qt::QueuedConnection);
        return;
    }
    network->get(context, request, [done = std::move(done)](const httpget::Result& result) {
        VersionAnswer a;
        a.newer = result.completed && NamesOtherVersion(result.body);
        done(a, result.body.size(), result.received);
    });
}

VersionAnswer CheckVersionNow() {
    if (UserSettings.OfflineMode) return {};
    QEventLoop loop;
    bool answered = false;
    VersionAnswer answer;
    RequestVersionCheck(&loop, [&](const VersionAnswer& a) {
        answered = true;
        answer = a;
        loop.quit();
    });
    // Windows keep painting while we wait, but take no input that could start a second check.
    if (!answered) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return answer;
}

bool CheckNewVersion() {
    return CheckVersionNow().newer;
}

}  // namespace commonproc
