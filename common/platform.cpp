#include "platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>

namespace platform {

QString HomeFolder() {
    // Unix: $HOME; Windows: %USERPROFILE%, the profile folder.
    QString home = QDir::homePath();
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

void CreateFolder(const QString& path) {
    QDir().mkdir(path);
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace platform
