// The source tree's include rules: neither front end (cli/, ui/) reaches a header of the other,
// not even through a shared folder, and the main window's files include no circle of ui/
// headers. Checked on the real tree and, to show the check can fail, on a small made-up tree.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// Every project header and source by path relative to the root ("ui/frmmain.cpp"), with the
// project files it includes ("..." includes only; <...> ones are the system's).
class IncludeGraph {
public:
    explicit IncludeGraph(const QString& root) : root_(root) {
        QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) {
            const QString path = QDir(root).relativeFilePath(it.next());
            if (path.startsWith("build") || path.startsWith('.')) continue;
            files << path;
            byName_[QFileInfo(path).fileName()] << path;
        }
        for (const QString& file : files) includes_[file] = resolvedIncludes(file);
    }

    QStringList files() const { return includes_.keys(); }
    QStringList includes(const QString& file) const { return includes_.value(file); }

    // Every chain "a -> b -> c" from `file` to a file for which `target` holds.
    QStringList chainsTo(const QString& file, const std::function<bool(const QString&)>& target,
                         int limit = 5) const {
        QStringList chains;
        QSet<QString> seen;
        std::function<void(const QString&, QStringList)> walk = [&](const QString& at,
                                                                    QStringList path) {
            path << at;
            if (path.size() > 1 && target(at)) {
                chains << path.join(" -> ");
                return;
            }
            if (seen.contains(at) || chains.size() >= limit) return;
            seen.insert(at);
            for (const QString& next : includes(at)) walk(next, path);
        };
        walk(file, {});
        return chains;
    }

    // The include circles met from `file` through files for which `inside` holds, each as
    // "a -> b -> a".
    QStringList circlesFrom(const QString& file,
                            const std::function<bool(const QString&)>& inside) const {
        QStringList circles;
        QSet<QString> done;
        QStringList stack;
        std::function<void(const QString&)> walk = [&](const QString& at) {
            const qsizetype open = stack.indexOf(at);
            if (open >= 0) {
                circles << (stack.mid(open) << at).join(" -> ");
                return;
            }
            if (done.contains(at)) return;
            stack << at;
            for (const QString& next : includes(at))
                if (inside(next)) walk(next);
            stack.removeLast();
            done.insert(at);
        };
        walk(file);
        return circles;
    }

private:
    // An include names a file beside the includer, or else the one file of that name in the
    // tree (the build adds each library's folder to the include path).
    QStringList resolvedIncludes(const QString& file) const {
        QFile f(QDir(root_).filePath(file));
        if (!f.open(QIODevice::ReadOnly)) return {};
        static const QRegularExpression include("^\\s*#\\s*include\\s*\"([^\"]+)\"",
                                                QRegularExpression::MultilineOption);
        QStringList out;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            const QString beside = QDir::cleanPath(QFileInfo(file).path() + '/' + name);
            if (includes_.contains(beside) || QFile::exists(QDir(root_).filePath(beside)))
                out << beside;
            else if (byName_.value(QFileInfo(name).fileName()).size() == 1)
                out << byName_.value(QFileInfo(name).fileName()).first();
        }
        return out;
    }

    QString root_;
    QHash<QString, QStringList> byName_;
    QMap<QString, QStringList> includes_;
};

bool under(const QString& path, const char* folder) {
    return path.startsWith(QLatin1String(folder) + '/');
}

// What breaks the rules in the tree at `root`, one line per fault.
QStringList includeProblems(const QString& root) {
    const IncludeGraph graph(root);
    QStringList problems;
    const std::pair<const char*, const char*> frontEnds[] = {{"cli", "ui"}, {"ui", "cli"}};
    for (const auto& [from, to] : frontEnds)
        for (const QString& file : graph.files())
            if (under(file, from))
                problems << graph.chainsTo(file,
                                           [to = to](const QString& f) { return under(f, to); });
    for (const QString& file : graph.files())
        if (under(file, "ui") && QFileInfo(file).fileName().startsWith("frmmain") &&
            file.endsWith(".cpp"))
            problems << graph.circlesFrom(file, [](const QString& f) { return under(f, "ui"); });
    problems.removeDuplicates();
    return problems;
}

void writeFile(const QDir& root, const QString& path, const QByteArray& text) {
    QVERIFY(root.mkpath(QFileInfo(path).path()));
    QFile f(root.filePath(path));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

class IncludesTest : public QObject {
    Q_OBJECT

private slots:
    void treeKeepsTheRules();
    void faultsAreFound();
};

void IncludesTest::treeKeepsTheRules() {
    const QString root = QStringLiteral(TESTS_SOURCE_DIR "/..");
    const IncludeGraph graph(root);
    // The check must see the tree: the window's file and its includes.
    QVERIFY(graph.includes("ui/frmmain.cpp").contains("ui/frmmain.h"));
    QVERIFY(graph.includes("cli/main.cpp").contains("cli/cliargs.h"));
    const QStringList problems = includeProblems(root);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// A made-up tree with each fault: the command line reaching a window header through a shared
// folder, a window file including the command line's header, and two window headers that
// include each other.
void IncludesTest::faultsAreFound() {
    QTemporaryDir dir;
    const QDir root(dir.path());
    writeFile(root, "cli/main.cpp", "#include \"shared.h\"\n#include <QString>\n");
    writeFile(root, "core/shared.h", "#pragma once\n#include \"view.h\"\n");
    writeFile(root, "ui/view.h", "#pragma once\n");
    writeFile(root, "ui/frmmain.cpp", "#include \"a.h\"\n  #  include \"args.h\"\n");
    writeFile(root, "ui/a.h", "#pragma once\n#include \"b.h\"\n");
    writeFile(root, "ui/b.h", "#pragma once\n#include \"a.h\"\n");
    writeFile(root, "cli/args.h", "#pragma once\n");
    writeFile(root, "ui/frmmain_other.cpp", "#include \"view.h\"\n");  // fine
    const QStringList problems = includeProblems(dir.path());
    QCOMPARE(problems, (QStringList{"cli/main.cpp -> core/shared.h -> ui/view.h",
                                    "ui/frmmain.cpp -> cli/args.h", "ui/a.h -> ui/b.h -> ui/a.h"}));
}

QTEST_GUILESS_MAIN(IncludesTest)
#include "tst_includes.moc"
