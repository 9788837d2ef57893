#include "commonproc.h"

#include "version.h"

namespace commonproc {

TUserSettings UserSettings;
QString ProgramFolder;
QString ConfigFolder;
QString UserFolder;
QString ServerHost = QString::fromLatin1(kDefaultServerHost);

// TODO(settings): folders, language, settings file.
void FindProgramFolder() {}
void DetectLanguage() {}
void PrepareFolders() {}
void LoadSettings() {}
void SaveSettings() {}
void RunBrowser(const QString&) {}
void RunMailer(const QString&) {}

}  // namespace commonproc
