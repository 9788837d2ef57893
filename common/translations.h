#pragma once

#include <QStringList>

class QCoreApplication;

// Installs the program's catalogue (and Qt's own) for the language that "--lang", "--LANG" or
// "-l" followed by a code names, else the LANG environment variable. Without one, English stays.
void LoadTranslations(QCoreApplication& app, const QStringList& arguments);
