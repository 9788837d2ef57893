#include "platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

QString HomeFolder() {
    // Unix: $HOME; Windows: %USERPROFILE%, the profile folder.
    QString home = qEnvironmentVariable("HOME").isEmpty() ? QString() : QDir::homePath();
#ifdef Q_OS_UNIX
    // Without HOME, Qt answers the root folder; the user database knows the real home.
    if (home.isEmpty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
            home = QFile::decodeName(user->pw_dir);
    }
#endif
    if (home.isEmpty()) home = QDir::homePath();
    while (home.endsWith(QLatin1Char('/'))) home.chop(1);
    return home;
}

QString UserLocaleLanguage() {
    const QLocale::Language language = QLocale::system().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage) return QString();
    return QLocale::languageToCode(language);  // two letters where ISO 639-1 has a code
}

QString ProgramFilePath() {
    // Taken from the running executable, not from argument 0: started through PATH, argument 0
    // is a bare name without any folder.
    return QCoreApplication::applicationFilePath();
}

bool OpenRegularFile(QFile& file, const QString& path) {
#ifdef Q_OS_UNIX
    // Opened without waiting (a FIFO would block in open() until a writer comes), then checked
    // on the open descriptor, so a file swapped after a check cannot slip through.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile()) return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

void CreateFolder(const QString& path) {
    QDir().mkdir(path);
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace platform
