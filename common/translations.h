#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// Installs the program's catalogue (and Qt's own) for the language that "--lang", "--LANG" or
// "-l" followed by a code names, else the LANG environment variable. Without one, English stays.
// Catalogues are looked for in "languages" and "locale" beside the program. A second call
// replaces what the first installed.
void LoadTranslations(QCoreApplication& app, const QStringList& arguments);
// The same with the program's folder given, for a caller that is not the program itself.
void LoadTranslations(QCoreApplication& app, const QStringList& arguments,
                      const QString& programFolder);

// The language of the catalogue installed ("hu_HU"), empty while English stays.
QString LoadedLanguage();

// The language codes to try, most specific first: "hu_HU.UTF-8" gives "hu_HU", "hu".
QStringList TranslationCandidates(const QStringList& arguments, const QString& langVariable);
