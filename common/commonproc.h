#pragma once

#include <QString>

// User settings, folders, and the outside programs (browser, mail program, maker's server).
namespace commonproc {

struct TUserSettings {
    QString BrowserCommand;  // WB=
    QString MailerCommand;   // MC=
    QString LanguageCode;    // LN=, two lower-case letters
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

void RunBrowser(const QString& target);
void RunMailer(const QString& address);

// True when the maker's server names a version other than ours. Blocks up to its time-out.
bool CheckNewVersion();

}  // namespace commonproc
