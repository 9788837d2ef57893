#pragma once

#include <QString>
#include <functional>

class QObject;

// User settings, folders, and the outside programs (browser, mail program, maker's server).
namespace commonproc {

struct TUserSettings {
    QString BrowserCommand;    // WB=
    QString MailerCommand;     // MC=
    QString LanguageCode;      // LN=, two lower-case letters
    bool OfflineMode = false;  // OM=
    bool InputHints = false;   // H1=
    bool OutputHints = false;  // H2=
};

extern TUserSettings UserSettings;

// Each ends in "/" (the separator kept at the end).
extern QString ProgramFolder;
extern QString ConfigFolder;
extern QString UserFolder;

// Host of the maker's web server; the build's default, changed only by tests.
extern QString ServerHost;
// How long a version request may take in all, in milliseconds; tests shorten it.
extern int VersionTimeoutMs;

void FindProgramFolder();
void DetectLanguage();
void PrepareFolders();
void LoadSettings();
void SaveSettings();

// Start the browser with a URL or file path, the mail program with an address: the user's
// command line split into program and arguments (no shell), the target one argument more.
// A program that cannot be started is reported in a message box.
void RunBrowser(const QString& target);
void RunMailer(const QString& address);

// The command lines that "&Default" of the Preferences dialog fills in: followed by a URL or
// file path, or by an e-mail address, they open it with the desktop's own handler.
QString DefaultBrowserCommand();
QString DefaultMailerCommand();

// LanguageCode from the locale's language abbreviation: its first two characters with A-Z in
// lower case; "en" for an empty answer.
QString LanguageCodeFrom(const QString& abbreviation);

// True when the maker's server names a version other than ours. Blocks up to its time-out
// (the user-interface thread keeps painting, user input waits); false off-line, with no request.
bool CheckNewVersion();

// One version request, shared by the blocking check and the quiet start-up check: `done` runs
// once, on the thread of `context`, when the answer is in, the request failed or timed out;
// never if `context` is destroyed first. It does not look at OfflineMode: callers do.
struct VersionAnswer {
    bool newer = false;  // a completed request whose first line differs from our version
    // False when no request could be made: the network plugin is missing or was refused.
    bool made = true;
};
void RequestVersionCheck(QObject* context, std::function<void(const VersionAnswer&)> done);
// CheckNewVersion with its whole answer, for the menu command, which says when no check could
// be made. Off-line it makes no request and answers "not newer".
VersionAnswer CheckVersionNow();

// The rules behind the Help menu, without globals or a window, so they can be tested alone.
// Whether a version-file body names another version: its first line, cut to 255 characters,
// compared byte for byte with ours; a body without a line names none.
bool NamesOtherVersion(const QByteArray& body);
QString VersionFileUrl(const QString& host);
QString BugReportUrl(const QString& languageCode, const QString& host);
// The maker's homepage, "http://<host>/": the About box's link and the report's credit.
QString HomepageUrl(const QString& host);
// The help page to open: "help/<code>.html" below `programFolder` if that name exists relative
// to `workingFolder` or below `programFolder`, else "help/en.html" below `programFolder`.
// Both folders end in "/".
QString HelpFileTarget(const QString& languageCode, const QString& workingFolder,
                       const QString& programFolder);

}  // namespace commonproc
