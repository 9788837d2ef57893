#include "pluginload.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPluginLoader>

#include "librarystamp.h"
#include "platformload.h"

namespace plugins {

namespace {

struct Loaded {
    QObject* instance = nullptr;
    Failure failure = Failure::None;
};

QString& chosenFolder() {
    static QString folder;  // set before main by the tests: made on first use
    return folder;
}

Loaded load(const QString& path, const char* iid) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray stamp = QByteArray(iid) + ' ' + REACTONOMIX_VERSION_TEXT;
    const platform::LibraryCheck check = platform::CheckLibraryFile(file, stamp);
    if (check != platform::LibraryCheck::Good) {
        qWarning("%s: %s", file.constData(), platform::DescribeLibraryCheck(check));
        return {nullptr,
                check == platform::LibraryCheck::Missing ? Failure::Missing : Failure::Refused};
    }
    QPluginLoader loader(path);
    // Bound now, so that a library that does not fit fails here rather than at a later call;
    // its names stay its own.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QObject* instance = loader.instance();
    if (!instance) {
        qWarning("%s: %s", file.constData(), qPrintable(loader.errorString()));
        return {nullptr, Failure::Refused};
    }
    if (!instance->qt_metacast(iid)) {
        qWarning("%s: its plugin does not serve %s", file.constData(), iid);
        return {nullptr, Failure::Refused};
    }
    return {instance, Failure::None};
}

}  // namespace

QString folder() {
    if (!chosenFolder().isEmpty()) return chosenFolder();
    char path[4096];
    if (!platform::PathBesideThisBinary("", path, sizeof path)) return QString();
    return QFile::decodeName(path);
}

void setFolder(const QString& folder) {
    chosenFolder() =
        folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QObject* loadInstance(const QString& fileName, const char* iid, Failure* failure) {
    // Loaded on the user-interface thread only, so the table needs no lock.
    static QHash<QString, Loaded> loaded;
    const QString where = folder();
    // Never a name relative to the working folder: that could be anybody's file.
    if (where.isEmpty() && QDir::isRelativePath(fileName)) {
        if (failure) *failure = Failure::Missing;
        return nullptr;
    }
    const QString path = QDir(where).filePath(fileName);
    const QString key = path + QLatin1Char('\n') + QLatin1String(iid);
    auto known = loaded.constFind(key);
    if (known == loaded.constEnd()) known = loaded.insert(key, load(path, iid));
    if (failure) *failure = known->failure;
    return known->instance;
}

}  // namespace plugins
