// The Hungarian catalogue: chosen by "--lang", "-l" or LANG, applied to the windows, the module
// table and the keyed messages; and complete for every keyed text.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "frmmain.h"
#include "moduletable.h"
#include "translations.h"

using namespace commonproc;

namespace {
const QString kCatalogue = QStringLiteral(TESTS_SOURCE_DIR "/../languages/reactonomix_hu.ts");

struct Message {
    QString context, source, comment, translation, type;
};

QList<Message> readCatalogue(const QString& path) {
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                m.context = context;
                messages << m;
                m = Message{};
            }
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("source"))
            m.source = xml.readElementText();
        else if (name == QLatin1String("comment"))
            m.comment = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            m.type = xml.attributes().value("type").toString();
            m.translation = xml.readElementText();
        }
    }
    return messages;
}

void load(const QStringList& args, const QByteArray& lang) {
    if (lang.isNull())
        qunsetenv("LANG");
    else
        qputenv("LANG", lang);
    LoadTranslations(*qApp, QStringList{"reactonomix"} + args, REACTONOMIX_PROGRAM_DIR);
}
}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { load({}, QByteArray()); }
    void languageChoice_data();
    void languageChoice();
    void hungarianReachesWindowsAndTables();
    void localeFolderServesToo();
    void catalogueIsComplete();
};

void TranslationTest::languageChoice_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("lang");  // null: LANG unset
    QTest::addColumn<bool>("hungarian");
    QTest::newRow("--lang hu") << QStringList{"--lang", "hu"} << QByteArray() << true;
    QTest::newRow("--LANG hu") << QStringList{"--LANG", "hu"} << QByteArray() << true;
    QTest::newRow("-l hu, later argument") << QStringList{"-o", "-l", "hu"} << QByteArray() << true;
    QTest::newRow("--lang hu_HU") << QStringList{"--lang", "hu_HU"} << QByteArray() << true;
    QTest::newRow("LANG hu_HU.UTF-8") << QStringList{} << QByteArray("hu_HU.UTF-8") << true;
    QTest::newRow("LANG hu") << QStringList{} << QByteArray("hu") << true;
    QTest::newRow("--lang xx") << QStringList{"--lang", "xx"} << QByteArray() << false;
    QTest::newRow("argument before LANG")
        << QStringList{"--lang", "en"} << QByteArray("hu_HU.UTF-8") << false;
    QTest::newRow("LANG C.UTF-8") << QStringList{} << QByteArray("C.UTF-8") << false;
    QTest::newRow("nothing") << QStringList{} << QByteArray() << false;
    QTest::newRow("--lang without code") << QStringList{"--lang"} << QByteArray() << false;
    QTest::newRow("--Lang is no option") << QStringList{"--Lang", "hu"} << QByteArray() << false;
    QTest::newRow("path as code") << QStringList{"--lang", "../languages/reactonomix_hu"}
                                  << QByteArray() << false;
}

void TranslationTest::languageChoice() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, lang);
    QFETCH(bool, hungarian);
    load(args, lang);
    const QString bad = QCoreApplication::translate("frmmain", "Bad value, fix it", "message15");
    QCOMPARE(bad, hungarian ? QString("Hibás érték, javítsa ki") : QString("Bad value, fix it"));
    // Qt's own buttons follow only into a language the program speaks.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"),
             hungarian ? QString("&Igen") : QString("&Yes"));
}

void TranslationTest::hungarianReachesWindowsAndTables() {
    load({"--lang", "hu"}, QByteArray());
    TForm1 form;
    QCOMPARE(form.MenuHelp->title(), QString("&Súgó"));
    QCOMPARE(form.MenuItem2->text(), QString("&Tartalom"));
    QCOMPARE(form.MenuItem9->text(), QString("&Kilépés"));
    QCOMPARE(form.MenuItem15->text(), QString("Ú&j verzió keresése"));
    LoadModuleTable();
    QCOMPARE(ModuleNames[0], QString("Collins-szűrő"));
    QCOMPARE(ModuleNames[18], QString("Aszimmetrikus sáváteresztő L-tagos szűrő"));
    QCOMPARE(InputDescriptors[0][3], QString("Q| |jósági tényező"));
    QCOMPARE(OutputDescriptors[1][1], QString("L|µH|tekercsek"));

    load({"--lang", "xx"}, QByteArray());
    LoadModuleTable();
    QCOMPARE(ModuleNames[0], QString("Collins-filter"));
    QCOMPARE(InputDescriptors[0][3], QString("Q| |quality factor"));
}

// A catalogue installed in "locale" instead of "languages" is found as well.
void TranslationTest::localeFolderServesToo() {
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath("locale"));
    QVERIFY(QFile::copy(REACTONOMIX_PROGRAM_DIR "/languages/reactonomix_hu.qm",
                        program.filePath("locale/reactonomix_hu.qm")));
    qunsetenv("LANG");
    LoadTranslations(*qApp, {"reactonomix", "-l", "hu"}, program.path());
    QCOMPARE(QCoreApplication::translate("module_01", "Collins-filter", "message01"),
             QString("Collins-szűrő"));
}

void TranslationTest::catalogueIsComplete() {
    const QList<Message> messages = readCatalogue(kCatalogue);
    QVERIFY2(!messages.isEmpty(), qPrintable(kCatalogue));
    const QRegularExpression key("^message\\d\\d$");
    QStringList problems;
    int keyed = 0;
    for (const Message& m : messages) {
        if (m.type == "vanished" || m.type == "obsolete") continue;
        const bool moduleText = m.context.startsWith("module_");
        if (!moduleText && !key.match(m.comment).hasMatch()) continue;
        ++keyed;
        const QString where = m.context + "/" + m.comment + " \"" + m.source + "\"";
        if (m.type == "unfinished" || m.translation.isEmpty()) problems << where + ": untranslated";
        if (m.source.count('|') == 2 && m.context.startsWith("module_") &&
            m.translation.count('|') != 2)
            problems << where + ": descriptor needs exactly two \"|\"";
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY(keyed > 150);  // the 26 modules' texts alone are far more; an empty read fails here
}

QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
