#pragma once

#include <QString>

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

// True when the maker's server names a version other than ours. Blocks up to its time-out.
bool CheckNewVersion();

}  // namespace commonproc
