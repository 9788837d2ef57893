#include "commonproc.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

#include "platform.h"
#include "safefile.h"
#include "settingsfile.h"
#include "version.h"

namespace commonproc {

TUserSettings UserSettings;
QString ProgramFolder;
QString ConfigFolder;
QString UserFolder;
QString ServerHost = QString::fromLatin1(kDefaultServerHost);
int VersionTimeoutMs = 3000;

namespace {

constexpr char kSettingsFileName[] = "reactonomix.cfg";

void ShowInformation(const QString& text) {
    QMessageBox::information(QApplication::activeWindow(),
                             QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

// Starts the program of `command` with `target` as its last argument. The joined line
// "command target" is cut at 255 characters like every setting; the cut falls on the target
// unless the command alone is that long. A command that is the bare path of an existing file
// (as the "..." button of the Preferences dialog leaves it) is that program, blanks and all;
// any other command is split into program and arguments, quoted words staying whole.
bool Launch(const QString& command, const QString& target) {
    const QString line = (command + QLatin1Char(' ') + target).left(kMaxTextLength);
    const QString commandPart = line.left(command.size());
    QStringList arguments = QFileInfo(commandPart).isFile() ? QStringList{commandPart}
                                                            : QProcess::splitCommand(commandPart);
    if (arguments.isEmpty()) return false;
    const QString program = arguments.takeFirst();
    if (line.size() > command.size() + 1) arguments << line.mid(command.size() + 1);
    return platform::StartDetached(program, arguments);
}

}  // namespace

QString LanguageCodeFrom(const QString& abbreviation) {
    QString code = abbreviation.isEmpty() ? QStringLiteral("en") : abbreviation.left(2);
    for (QChar& c : code)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return code;
}

void FindProgramFolder() {
    const QString path = platform::ProgramFilePath();
    qsizetype end = path.lastIndexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    end = qMax({end, path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':'))});
#endif
    ProgramFolder = path.left(end + 1);
}

void DetectLanguage() {
    UserSettings.LanguageCode = LanguageCodeFrom(platform::UserLocaleLanguage());
}

void PrepareFolders() {
    const QString home = platform::HomeFolder();
    const QString appData = home + QStringLiteral("/Application data/");
    platform::CreateFolder(appData);
    ConfigFolder = appData + QStringLiteral("Penniware/");
    platform::CreateFolder(ConfigFolder);
    UserFolder = home + QStringLiteral("/Penniware/");
    platform::CreateFolder(UserFolder);
}

void LoadSettings() {
    // Only a regular file of sane size is read: a pipe would hang the start-up, a link to
    // /dev/zero or a huge file would fill the memory.
    const safefile::ReadResult file = safefile::ReadBounded(
        ConfigFolder + QLatin1String(kSettingsFileName), kMaxSettingsFileBytes);
    if (file.ok) ParseSettingsFile(file.bytes, UserSettings);
    if (!file.ok) {
        DetectLanguage();
        ShowInformation(QCoreApplication::translate(
            "commonproc", "Cannot read the users's configuration file!", "message01"));
    }
}

void SaveSettings() {
    // Written whole or not at all: a failed write leaves the old file as it was.
    const safefile::Result saved = safefile::WriteWhole(
        ConfigFolder + QLatin1String(kSettingsFileName), FormatSettingsFile(UserSettings));
    if (!saved.ok)
        ShowInformation(QCoreApplication::translate(
            "commonproc", "Cannot write the user's configuration file!", "message02"));
}

void RunBrowser(const QString& target) {
    if (!Launch(UserSettings.BrowserCommand, target))
        ShowInformation(QCoreApplication::translate(
            "commonproc", "Please check browser application setting!", "message03"));
}

void RunMailer(const QString& address) {
    if (!Launch(UserSettings.MailerCommand, address))
        ShowInformation(QCoreApplication::translate(
            "commonproc", "Please check mailer application setting!", "message04"));
}

QString DefaultBrowserCommand() {
#ifdef Q_OS_WIN
    return QStringLiteral("rundll32.exe url.dll,FileProtocolHandler");
#else
    return QStringLiteral("xdg-open");
#endif
}

QString DefaultMailerCommand() {
#ifdef Q_OS_WIN
    return QStringLiteral("rundll32.exe url.dll,FileProtocolHandler mailto:");
#else
    return QStringLiteral("xdg-email");
#endif
}

}  // namespace commonproc
