// The worksheet's rules that need no window: descriptor fields, the list order, module lookup,
// drawing names and the save dialog's filters.
#include <QtTest>

#include "moduletable.h"
#include "worksheetrules.h"

using namespace commonproc;

class WorksheetRulesTest : public QObject {
    Q_OBJECT

private slots:
    void descriptorField_data();
    void descriptorField();
    void listOrderAndLookup();
    void drawingFileName_data();
    void drawingFileName();
    void dialogFilters_data();
    void dialogFilters();
};

void WorksheetRulesTest::descriptorField_data() {
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<QStringList>("fields");  // fields 1 to 4
    QTest::newRow("full") << "Z1|kΩ|input impedance"
                          << QStringList{"Z1", "kΩ", "input impedance", "Z1 [kΩ]"};
    QTest::newRow("blank unit") << "Q| |quality factor"
                                << QStringList{"Q", " ", "quality factor", "Q [ ]"};
    QTest::newRow("no separator") << "Z" << QStringList{"Z", "", "", "Z []"};
    QTest::newRow("one separator") << "f|kHz" << QStringList{"f", "kHz", "", "f [kHz]"};
    QTest::newRow("empty") << "" << QStringList{"", "", "", " []"};
    QTest::newRow("after a third bar")
        << "C1|nF|capacitor|extra" << QStringList{"C1", "nF", "capacitor", "C1 [nF]"};
    QTest::newRow("multi-byte unit")
        << "L|µH|inductor" << QStringList{"L", "µH", "inductor", "L [µH]"};
}

void WorksheetRulesTest::descriptorField() {
    QFETCH(QString, descriptor);
    QFETCH(QStringList, fields);
    for (int field = 1; field <= 4; ++field)
        QCOMPARE(DescriptorField(descriptor, field), fields[field - 1]);
}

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
