// The worksheet's rules that need no window: the list order, module lookup, drawing names and
// the save dialog's filters. Descriptor fields have their table in tst_descriptor.
#include <QtTest>

#include "moduletable.h"
#include "worksheetrules.h"

using namespace commonproc;

class WorksheetRulesTest : public QObject {
    Q_OBJECT

private slots:
    void listOrderAndLookup();
    void drawingFileName_data();
    void drawingFileName();
    void drawingCandidates_data();
    void drawingCandidates();
    void dialogFilters_data();
    void dialogFilters();
};

// The list is sorted, so its positions are not module indexes: every name must lead back to
// the table row it came from.
void WorksheetRulesTest::listOrderAndLookup() {
    LoadModuleTable();
    QStringList names;
    for (const QString& name : ModuleNames)
        if (!name.isEmpty()) names << name;
    const QStringList sorted = sortedNames(names);
    QCOMPARE(sorted.size(), 26);
    QCOMPARE(sorted.first(), QStringLiteral("Asymmetric band pass L-section filter"));
    QCOMPARE(sorted.last(), QStringLiteral("Two way crossover filter #6"));
    for (qsizetype i = 1; i < sorted.size(); ++i)
        QVERIFY2(QString::compare(sorted[i - 1], sorted[i], Qt::CaseInsensitive) < 0,
                 qPrintable(sorted[i]));
    for (const QString& name : sorted) {
        const int index = moduleIndexOf(name, ModuleNames, kTableRows);
        QCOMPARE(ModuleNames[index], name);
    }
    QCOMPARE(moduleIndexOf(QStringLiteral("Collins-filter"), ModuleNames, kTableRows), 0);
    QCOMPARE(moduleIndexOf(QStringLiteral("Asymmetric low pass T-section filter"), ModuleNames,
                           kTableRows),
             10);
    QCOMPARE(moduleIndexOf(QStringLiteral("collins-filter"), ModuleNames, kTableRows), 63);
    QCOMPARE(sortedNames({"b", "A", "a", "B"}), (QStringList{"A", "a", "B", "b"}));
}

void WorksheetRulesTest::drawingFileName_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << "module_01.png";
    QTest::newRow("tenth") << 9 << "module_10.png";
    QTest::newRow("last") << 25 << "module_26.png";
}

void WorksheetRulesTest::drawingFileName() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(::drawingFileName(index), name);
}

// A Hungarian window looks for the Hungarian drawing set first and falls back on the English
// one; a language code that could step out of the figures folder names no set.
void WorksheetRulesTest::drawingCandidates_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("candidates");
    QTest::newRow("English") << "" << QStringList{"module_03.png"};
    QTest::newRow("hu") << "hu" << QStringList{"hu/module_03.png", "module_03.png"};
    QTest::newRow("hu_HU") << "hu_HU"
                           << QStringList{"hu_HU/module_03.png", "hu/module_03.png",
                                          "module_03.png"};
    QTest::newRow("a path") << "../../etc" << QStringList{"module_03.png"};
    QTest::newRow("a folder of its own") << "hu/x" << QStringList{"module_03.png"};
}

void WorksheetRulesTest::drawingCandidates() {
    QFETCH(QString, language);
    QFETCH(QStringList, candidates);
    QCOMPARE(::drawingCandidates(2, language), candidates);
}

void WorksheetRulesTest::dialogFilters_data() {
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("built-in") << "text files (*.txt)|*.txt| all files (*.*)|*.*|"
                              << QStringList{"text files (*.txt)", "all files (*)"};
    QTest::newRow("label without pattern") << "Texte|*.txt" << QStringList{"Texte (*.txt)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void WorksheetRulesTest::dialogFilters() {
    QFETCH(QString, pairs);
    QFETCH(QStringList, filters);
    QCOMPARE(::dialogFilters(pairs), filters);
}

QTEST_GUILESS_MAIN(WorksheetRulesTest)
#include "tst_worksheetrules.moc"
