// The Hungarian catalogue: chosen by "--lang", "-l" or LANG, applied to the windows, the module
// table and the keyed messages; complete for every keyed text, with the symbols and units of
// the descriptors as they are. And a catalogue that garbles symbols and units: the worksheet
// shows its words, while the plot, the command line and the exports keep their figures.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include "calculation.h"
#include "designmodel.h"
#include "exports.h"
#include "frmmain.h"
#include "moduletable.h"
#include "parts.h"
#include "responsechartplan.h"
#include "testsupport.h"
#include "translations.h"
#include "worksheetrules.h"

using namespace commonproc;

namespace {
// The XML source of the Hungarian catalogue in the source tree, read directly instead of the
// compiled .qm.
const QString kCatalogue = QStringLiteral(TESTS_SOURCE_DIR "/../languages/reactonomix_hu.ts");

// One <message> of a .ts file, tagged with the context it sits in. type is the translation's
// "type" attribute ("unfinished", "vanished", "obsolete"), and it is empty once the message is
// finished.
struct Message {
    QString context, source, comment, translation, type;
};

// Returns an empty list if the file cannot be opened, which catalogueIsComplete reports through
// its isEmpty check.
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
            // A message is stored at its end tag, so its child elements may come in any order. m
            // is then reset so no field carries over to the next message.
            if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                m.context = context;
                messages << m;
                m = Message{};
            }
            continue;
        }
        const auto name = xml.name();
        // The only <name> element read here is the context's own, so every later message takes
        // that context until the next one starts.
        if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("source"))
            m.source = xml.readElementText();
        else if (name == QLatin1String("comment"))
            m.comment = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            // The attribute is taken before readElementText, because that call moves the reader
            // past the element.
            m.type = xml.attributes().value("type").toString();
            m.translation = xml.readElementText();
        }
    }
    return messages;
}

// "f|kHz|cutoff frequency" as the garbling catalogue has it: another symbol, a unit no
// calculator knows, other words.
QString garbled(const QString& descriptor) {
    // Example: "f|kHz|cutoff frequency" becomes "qf|furlong|garbled cutoff frequency".
    return QStringLiteral("q%1|furlong|garbled %2")
        .arg(DescriptorField(descriptor, SymbolField),
             DescriptorField(descriptor, DescriptionField));
}

// Writes a catalogue for the language "zz" that garbles every module's descriptors, builds it
// with lrelease into `program`/languages, and puts a copy of reactonomix-calc beside it.
bool makeGarblingProgram(const QString& program) {
    // Returns false at the first step that fails: folder, .ts file, lrelease or copy.
    QDir dir(program);
    if (!dir.mkpath("languages")) return false;
    QFile ts(dir.filePath("languages/reactonomix_zz.ts"));
    if (!ts.open(QIODevice::WriteOnly)) return false;
    QXmlStreamWriter xml(&ts);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD("<!DOCTYPE TS>");
    xml.writeStartElement("TS");
    xml.writeAttribute("version", "2.1");
    xml.writeAttribute("language", "zz");
    for (int i = 0; i < kModuleCount; ++i) {
        const CircuitModule& module = *ModuleAt(ModuleIndex(i));
        xml.writeStartElement("context");
        // Contexts are named module_01, module_02 and so on, two digits zero-padded from i+1,
        // matching the contexts the module texts are translated in.
        xml.writeTextElement("name", QString("module_%1").arg(i + 1, 2, 10, QChar('0')));
        for (Slot s = 0; s < kSlots; ++s)
            for (const Parameter* p : {&module.Input(s), &module.Output(s)}) {
                // Each slot has an input and an output parameter; unused ones have no text to
                // translate.
                if (!p->used()) continue;
                xml.writeStartElement("message");
                xml.writeTextElement("source", QString::fromUtf8(p->text.source));
                // The key goes in the comment, because translate() matches its third argument
                // against it, as with "message15" below.
                xml.writeTextElement("comment", QString::fromUtf8(p->text.key));
                xml.writeTextElement("translation", garbled(QString::fromUtf8(p->text.source)));
                xml.writeEndElement();
            }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    ts.close();
    QProcess lrelease;
    // lrelease compiles the .ts into the .qm that LoadTranslations loads; a timeout or nonzero
    // exit fails the whole setup.
    lrelease.start(LRELEASE_PROGRAM,
                   {"-silent", ts.fileName(), "-qm", dir.filePath("languages/reactonomix_zz.qm")});
    if (!lrelease.waitForFinished(60000) || lrelease.exitCode() != 0) return false;
    // The test relies on the copied program finding languages/reactonomix_zz.qm beside itself when
    // given "--lang zz".
    return QFile::copy(REACTONOMIX_CALC_PROGRAM, dir.filePath("reactonomix-calc"));
}

// Used to cut one design's entries out of the flat list that everything() builds.
constexpr int kFiguresPerDesign = 6;  // the entries of figuresOf

// A JSON answer without its words: every "description" left out, everything else kept.
QJsonValue withoutWords(const QJsonValue& v) {
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : v.toArray()) out.append(withoutWords(item));
        return out;
    }
    if (!v.isObject()) return v;
    QJsonObject out;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != "description") out[it.key()] = withoutWords(it.value());
    return out;
}

struct Run {
    // −1 stays when the process did not finish within the wait.
    int status = -1;
    QByteArray out;
};

Run run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LANG is removed from the child's environment so only the arguments can choose its language.
    env.remove("LANG");
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input);
    // Closing stdin lets a command that reads its input to the end stop waiting.
    p.closeWriteChannel();
    Run r;
    if (!p.waitForFinished(60000)) return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    return r;
}

// What the plot, the exports and the parts list make of a design, as text to compare.
QStringList figuresOf(const circuit::Design& d) {
    const std::vector<double> hz = circuit::exportFrequencies(d);
    const ChartPlan plan = responseChartPlan(d, circuit::analyse(d, hz), {});
    QStringList markers;
    for (const ChartMarker& m : plan.markers) markers << QString("%1 at %2").arg(m.label).arg(m.x);
    return {QString("valid %1, %2 %3 Hz per unit")
                .arg(int(d.valid))
                .arg(d.frequencyUnit)
                .arg(d.frequencyScale),
            QString("x %1: %2 to %3").arg(plan.xLabel).arg(plan.xLow).arg(plan.xHigh),
            "markers " + markers.join(", "),
            circuit::spiceNetlist(d, "title"),
            circuit::responseCsv(d, circuit::analyse(d, hz)),
            parts::partsListCsv(parts::partRows(d, parts::Choice{}, 100, parts::Winding{}))};
}

// A null lang unsets LANG. "reactonomix" is placed first, where a real argv[0] would be, so
// options are looked for after it.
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
    // Runs after every test function, so a language loaded by one test cannot carry over into the
    // next.
    void cleanup() { load({}, QByteArray()); }
    void languageChoice_data();
    void languageChoice();
    void hungarianReachesWindowsAndTables();
    void localeFolderServesToo();
    void catalogueIsComplete();
    void garbledUnitsAndSymbolsReachOnlyTheWords();

private:
    // Gives writeConfig a place for the settings the window reads when it is built in the last
    // test.
    TempHome home_;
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
    // An explicit argument wins over LANG.
    QTest::newRow("argument before LANG")
        << QStringList{"--lang", "en"} << QByteArray("hu_HU.UTF-8") << false;
    QTest::newRow("LANG C.UTF-8") << QStringList{} << QByteArray("C.UTF-8") << false;
    QTest::newRow("nothing") << QStringList{} << QByteArray() << false;
    QTest::newRow("--lang without code") << QStringList{"--lang"} << QByteArray() << false;
    // Only the listed spellings are options: "--LANG" is accepted but "--Lang" is not.
    QTest::newRow("--Lang is no option") << QStringList{"--Lang", "hu"} << QByteArray() << false;
    // A code shaped like a path is refused, even though it names the Hungarian catalogue.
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
    // The language is loaded before TForm1 is built, so its menus take the Hungarian texts when
    // they are created.
    load({"--lang", "hu"}, QByteArray());
    TForm1 form;
    QCOMPARE(form.MenuHelp->title(), QString("&Súgó"));
    QCOMPARE(form.MenuItem2->text(), QString("&Tartalom"));
    QCOMPARE(form.MenuItem9->text(), QString("&Kilépés"));
    QCOMPARE(form.MenuItem15->text(), QString("Ú&j verzió keresése"));
    // LoadModuleTable is re-run after each language change, because the module tables keep the
    // texts they held when last loaded.
    LoadModuleTable();
    QCOMPARE(ModuleNames[0], QString("Collins-szűrő"));
    QCOMPARE(ModuleNames[18], QString("Aszimmetrikus sáváteresztő L-tagos szűrő"));
    QCOMPARE(InputDescriptors[0][3], QString("Q| |jósági tényező"));
    QCOMPARE(OutputDescriptors[1][1], QString("L|µH|tekercsek"));

    // "xx" has no catalogue, so the reloaded tables fall back to English.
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
    // With LANG unset, only "-l hu" can choose Hungarian.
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
        // Vanished and obsolete entries are no longer used by the program and are not counted.
        if (m.type == "vanished" || m.type == "obsolete") continue;
        const bool moduleText = m.context.startsWith("module_");
        // A message is checked if it belongs to a module context or is keyed "message" plus two
        // digits; Qt's and other unkeyed texts are skipped.
        if (!moduleText && !key.match(m.comment).hasMatch()) continue;
        ++keyed;
        const QString where = m.context + "/" + m.comment + " \"" + m.source + "\"";
        if (m.type == "unfinished" || m.translation.isEmpty()) problems << where + ": untranslated";
        // A module descriptor is "symbol|unit|words", e.g. "L|µH|tekercsek", so a source with two
        // bars is held to the same shape.
        if (m.source.count('|') == 2 && m.context.startsWith("module_")) {
            if (m.translation.count('|') != 2)
                problems << where + ": descriptor needs exactly two \"|\"";
            // Only the words are translated: the symbol and unit are the module's data.
            for (int field : {SymbolField, UnitField})
                if (DescriptorField(m.translation, field) != DescriptorField(m.source, field))
                    problems << where + ": symbol and unit stay as they are";
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY(keyed > 150);  // the 26 modules' texts alone are far more; an empty read fails here
}

// Each descriptor's symbol, unit and words translated into others: the worksheet shows the
// catalogue's texts, while the figures (design, plot scale and markers, netlist, response,
// parts list) and the command line's symbols, units and answers stay as they are in English.
void TranslationTest::garbledUnitsAndSymbolsReachOnlyTheWords() {
    QTemporaryDir program;
    QVERIFY(makeGarblingProgram(program.path()));
    const QString calc = program.filePath("reactonomix-calc");
    // clang-format off
    const QList<QPair<ModuleIndex, CircuitModule::Values>> designs{
        {0, {5, 0.05, 3.5, 0}}, {5, {3, 8}}, {10, {10, 600}}, {19, {9, 11, 600}}};
    // Module numbers on the command line count from 1, so "20" is index 19, the band-pass design
    // in the list above.
    const QList<QStringList> commands{
        {"calc", "20", "fmin=9", "fmax=11", "Z=600"},
        {"calc", "1", "Z1=5", "Z2=0.05", "f=3.5", "--json"},
        {"netlist", "20", "fmin=9", "fmax=11", "Z=600"},
        {"response", "6", "f=3", "Z=8", "--points", "5", "--json"},
        {"parts", "11", "f=10", "Z=600", "--json"},
        {"calc", "11", "--csv"}};
    // clang-format on
    auto everything = [&](const QStringList& language) {
        QStringList out;
        for (const auto& [index, inputs] : designs)
            out << figuresOf(calculate(index, inputs).design);
        for (const QStringList& command : commands) {
            // Every command gets the same CSV on stdin; only those that read it use it.
            const Run r = run(calc, language + command, "Z,f\n600,10\n");
            const QJsonDocument json = QJsonDocument::fromJson(r.out);
            // JSON answers are compared without their words, and all other output as raw text.
            out << QString("status %1").arg(r.status)
                << (command.contains("--json")
                        ? QString::fromUtf8(
                              QJsonDocument(withoutWords(json.object()).toObject()).toJson())
                        : QString::fromUtf8(r.out));
        }
        return out;
    };
    auto describe = [&](const QStringList& language) {
        // "describe 1" lists each input and output of module 1 with its symbol, unit and
        // description.
        const Run r = run(calc, language + QStringList{"describe", "1", "--json"});
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QStringList symbolsAndUnits;
        for (const char* side : {"inputs", "outputs"})
            for (const QJsonValue& v : o[side].toArray())
                symbolsAndUnits << v["symbol"].toString() + " [" + v["unit"].toString() + "] " +
                                       v["description"].toString();
        return symbolsAndUnits;
    };

    load({}, QByteArray());
    LoadModuleTable();
    // The English baseline is taken first, with no catalogue loaded, so every later figure has a
    // fixed reference.
    const QStringList english = everything({});
    QCOMPARE(describe({}).first(), QString("Z1 [kΩ] input impedance"));

    // This process now also loads the garbled catalogue, so the in-process designs in everything()
    // are worked out under garbled module tables.
    LoadTranslations(*qApp, {"reactonomix", "--lang", "zz"}, program.path());
    LoadModuleTable();
    QCOMPARE(InputDescriptors[18][0], QString("qfmin|furlong|garbled lower cutoff frequency"));
    const QStringList translated = everything({"--lang", "zz"});
    QCOMPARE(translated.size(), english.size());
    // Comparing entry by entry shows which figure differs, not just that the lists differ.
    for (int i = 0; i < english.size(); ++i) QCOMPARE(translated[i], english[i]);
    // The command line's words follow the catalogue, its symbols and units do not.
    QCOMPARE(describe({"--lang", "zz"}).first(), QString("Z1 [kΩ] garbled input impedance"));

    // The window's worksheet shows the catalogue's texts, and F3 sizes the same circuit.
    home_.writeConfig("LN=en\nOM=1\nH1=1\nH2=1\n");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    selectModule(form, "Asymmetric band pass T-section filter");
    const QTableWidget* grid = form.StringGrid1;
    // The grid header joins the catalogue's symbol and unit as "symbol [unit]", so both garbled
    // fields appear here.
    QCOMPARE(grid->item(0, 0)->text(), QString("qfmin [furlong]"));
    QCOMPARE(grid->item(2, 2)->text(), QString("garbled impedance"));
    QCOMPARE(form.StringGrid2->item(3, 0)->text(), QString("qL2 [furlong]"));
    // The same inputs as the fourth design above: fmin 9, fmax 11 and 600 in the impedance row.
    for (const auto& [row, value] : {std::pair{0, "9"}, {1, "11"}, {2, "600"}})
        form.StringGrid1->item(row, 1)->setText(value);
    form.MenuItem18Click();
    QVERIFY(form.Model->hasDesign());
    const circuit::Design& d = form.Model->design();
    QCOMPARE(d.frequencyUnit, QString("kHz"));
    // The frequencies still come out in kHz and are converted to Hz, 9 → 9000, despite the
    // "furlong" shown in the grid.
    QCOMPARE(d.designHz, (std::vector<double>{9000, 11000}));
    // mid(18, 6) is the English baseline's fourth design, index 19 with 9, 11 and 600.
    QCOMPARE(figuresOf(d), english.mid(3 * kFiguresPerDesign, kFiguresPerDesign));
}

// QTEST_MAIN creates a full application, which the windows in these tests need.
QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
