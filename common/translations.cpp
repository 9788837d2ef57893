#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
// The catalogues this program installed, so that a second call can take them back.
QTranslator* ownCatalogue = nullptr;
QTranslator* qtCatalogue = nullptr;

void Remove(QTranslator*& translator) {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

// Loads `file` (a full path) into a new translator and installs it.
QTranslator* Install(QCoreApplication& app, const QString& file) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(file)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QString CodeFromArguments(const QStringList& arguments) {
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--lang") || a == QLatin1String("--LANG") ||
            a == QLatin1String("-l"))
            return arguments[i + 1];
    }
    return {};
}
}  // namespace

QStringList TranslationCandidates(const QStringList& arguments, const QString& langVariable) {
    QString code = CodeFromArguments(arguments);
    if (code.isEmpty()) code = langVariable;
    // A locale name carries an encoding and a modifier that name no catalogue: "hu_HU.UTF-8@x".
    code = code.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    QStringList candidates;
    if (code.isEmpty() || code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')))
        return candidates;
    candidates << code;
    const QString language = code.section(QLatin1Char('_'), 0, 0);
    if (language != code && !language.isEmpty()) candidates << language;
    return candidates;
}

QString LoadedLanguage() {
    return ownCatalogue ? ownCatalogue->language() : QString();
}

void LoadTranslations(QCoreApplication& app, const QStringList& arguments) {
    LoadTranslations(app, arguments, QCoreApplication::applicationDirPath());
}

void LoadTranslations(QCoreApplication& app, const QStringList& arguments,
                      const QString& programFolder) {
    Remove(ownCatalogue);
    Remove(qtCatalogue);
    const QStringList candidates =
        TranslationCandidates(arguments, QString::fromLocal8Bit(qgetenv("LANG")));
    const QDir program(programFolder);
    for (const QString& code : candidates) {
        for (const char* folder : {"languages", "locale"}) {
            const QString file =
                program.filePath(QLatin1String(folder) + QStringLiteral("/reactonomix_") + code +
                                 QStringLiteral(".qm"));
            if (QFileInfo::exists(file)) ownCatalogue = Install(app, file);
            if (ownCatalogue) break;
        }
        if (ownCatalogue) break;
    }
    // Qt's own texts (Yes, No, OK, Cancel…) follow, but only into a language the program
    // speaks: a half-translated window is worse than an English one.
    if (!ownCatalogue) return;
    const QDir qtFolder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (const QString& code : candidates) {
        const QString file =
            qtFolder.filePath(QStringLiteral("qtbase_") + code + QStringLiteral(".qm"));
        if (QFileInfo::exists(file)) qtCatalogue = Install(app, file);
        if (qtCatalogue) break;
    }
}
