// The calculator contract as the main window meets it through the module table: texts,
// empty slots and rows, the start state, and what each operation leaves alone.
#include <QtTest>

#include "calcfixtures.h"
#include "moduletable.h"
#include "worksheetrules.h"

using namespace commonproc;
using calc::Result;

// Qt Test runs these private slots in declaration order, so the zero-output check sees the module
// table before any other slot has calculated; texts is run once per row that texts_data adds.
class ModuleTableTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first: nothing has been calculated in this process yet.
    void outputsReadZeroBeforeAnyCalculation();
    void texts_data();
    void texts();
    void rowsWithoutModuleStayEmpty();
    void indexWithoutModule();
    void setInputDoesNotCalculate();
};

namespace {
// Each descriptor is written as symbol, unit and description separated by '|'; these shared lists
// serve every module whose texts are identical.
const QStringList kSingleCutoffIn{"f|kHz|cutoff frequency", "Z|Ω|impedance"};
const QStringList kSectionOut{"C|nF|capacitor", "L|µH|inductor"};
const QStringList kCrossoverIn{"f|kHz|crossover frequency", "Z|Ω|impedance"};
const QStringList kBandIn{"fmin|kHz|lower cutoff frequency", "fmax|kHz|upper cutoff frequency",
                          "Z|Ω|impedance"};
const QStringList kBandOut{"C1|nF|capacitor", "C2|nF|capacitor", "L1|µH|inductor",
                           "L2|µH|inductor"};
const QStringList kThirdOrderOut{"C1|µF|capacitor", "C2|µF|capacitor", "C3|µF|capacitor",
                                 "L1|µH|inductor",  "L2|µH|inductor",  "L3|µH|inductor"};

// Holds the expected texts of one module, unpadded, so the list sizes double as the expected
// InputCount and OutputCount.
struct Texts {
    const char* name;
    QStringList inputs;
    QStringList outputs;
};

// Every module's name and descriptors, by ModuleIndex, as the user sees them.
const Texts kTexts[26] = {
    {"Collins-filter",
     {"Z1|kΩ|input impedance", "Z2|kΩ|output impedance", "f|MHz|frequency", "Q| |quality factor"},
     {"C1|pF|capacitor", "C2|pF|capacitor", "L|µH|inductor"}},
    {"Seefried impedance transformer",
     {"Z1|Ω|input impedance", "Z2|Ω|output impedance", "f|MHz|frequency"},
     {"C|pF|capacitor", "L|µH|inductors"}},
    {"Two way crossover filter #1", kCrossoverIn, {"C|µF|capacitor", "L|µH|inductor"}},
    {"Two way crossover filter #2", kCrossoverIn, {"C|µF|capacitor", "L|µH|inductor"}},
    {"Two way crossover filter #3",
     kCrossoverIn,
     {"C|µF|capacitor", "L1|µH|inductor", "L2|µH|inductor"}},
    {"Two way crossover filter #4", kCrossoverIn, {"C|µF|capacitor", "L|µH|inductor"}},
    {"Two way crossover filter #5", kCrossoverIn, kThirdOrderOut},
    {"Two way crossover filter #6", kCrossoverIn, kThirdOrderOut},
    {"Asymmetric low pass L-section filter", kSingleCutoffIn, kSectionOut},
    {"Asymmetric low pass Pi-section filter", kSingleCutoffIn, kSectionOut},
    {"Asymmetric low pass T-section filter", kSingleCutoffIn, kSectionOut},
    {"Symmetric low pass T-section filter", kSingleCutoffIn, kSectionOut},
    {"Symmetric low pass Pi-section filter", kSingleCutoffIn, kSectionOut},
    {"Asymmetric high pass L-section filter", kSingleCutoffIn, kSectionOut},
    {"Asymmetric high pass T-section filter", kSingleCutoffIn, kSectionOut},
    {"Asymmetric high pass Pi-section filter", kSingleCutoffIn, kSectionOut},
    {"Symmetric high pass T-section filter", kSingleCutoffIn, kSectionOut},
    {"Symmetric high pass Pi-section filter", kSingleCutoffIn, kSectionOut},
    {"Asymmetric band pass L-section filter", kBandIn, kBandOut},
    {"Asymmetric band pass T-section filter", kBandIn, kBandOut},
    {"Asymmetric band pass Pi-section filter", kBandIn, kBandOut},
    {"Symmetric band pass T-section filter", kBandIn, kBandOut},
    {"Asymmetric band stop L-section filter", kBandIn, kBandOut},
    {"Asymmetric band stop T-section filter", kBandIn, kBandOut},
    {"Asymmetric band stop Pi-section filter", kBandIn, kBandOut},
    {"Symmetric band stop T-section filter", kBandIn, kBandOut},
};

// Takes the list by value, so the constant table entry stays unpadded; the empty strings it
// appends up to kSlots are what every unused slot must read.
QStringList padded(QStringList texts) {
    while (texts.size() < kSlots) texts << QString();
    return texts;
}
}  // namespace

void ModuleTableTest::outputsReadZeroBeforeAnyCalculation() {
    // Covers module indices 0 to 25, every slot of each, and must run before anything calculates.
    for (int index = 0; index < 26; ++index)
        for (int s = 0; s < kSlots; ++s) QCOMPARE(GetModuleOutput(index, s), 0.0);
    // A refused Collins input right after start leaves those zeros.
    QVERIFY(!calc::Run(0, {1, 2, 7, 0}).ok);
    // Reading the outputs again after the refusal still gives all zeros, so the refused input
    // wrote no partial results.
    QVERIFY(calc::AllZero(calc::Outputs(0, false)));
}

void ModuleTableTest::texts_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    // Row names are module_01 to module_26, the index plus one, zero-padded to two digits.
    for (int i = 0; i < 26; ++i)
        QTest::addRow("module_%02d", i + 1)
            << i << QString::fromUtf8(kTexts[i].name) << padded(kTexts[i].inputs)
            << padded(kTexts[i].outputs);
}

// The table holds exactly each module's own texts, every unused slot (slot 7 always) empty;
// the symbols are UTF-8 with Ω U+03A9 and µ U+00B5.
void ModuleTableTest::texts() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    LoadModuleTable();
    const CircuitModule* module = ModuleAt(index);
    QVERIFY(module);
    // Checks both the global arrays and the module's own getters, so the two views must hold the
    // same texts.
    QCOMPARE(ModuleNames[index], name);
    QCOMPARE(module->GetModuleName(), name);
    for (int s = 0; s < kSlots; ++s) {
        QCOMPARE(InputDescriptors[index][s], inputs[s]);
        QCOMPARE(OutputDescriptors[index][s], outputs[s]);
        QCOMPARE(module->GetInputDescriptor(s), inputs[s]);
        QCOMPARE(module->GetOutputDescriptor(s), outputs[s]);
    }
    // The untranslated symbol and unit beside each descriptor are the descriptor's own.
    QCOMPARE(module->InputCount(), kTexts[index].inputs.size());
    QCOMPARE(module->OutputCount(), kTexts[index].outputs.size());
    for (int s = 0; s < kSlots; ++s) {
        // Pairs each input and output parameter with its expected descriptor so one loop body
        // checks both sides.
        for (const auto& [parameter, descriptor] :
             {std::pair{module->Input(s), inputs[s]}, std::pair{module->Output(s), outputs[s]}}) {
            // A slot counts as used exactly when its expected descriptor is non-empty.
            QCOMPARE(parameter.used(), !descriptor.isEmpty());
            if (!parameter.used()) continue;
            QCOMPARE(parameter.symbolText(), DescriptorField(descriptor, SymbolField));
            QCOMPARE(parameter.unitText(), DescriptorField(descriptor, UnitField));
        }
    }
    // U+2126 and U+03BC look like Ω U+03A9 and µ U+00B5 but are different code points, so neither
    // may appear anywhere in a module's descriptors.
    const QString all = inputs.join(QString()) + outputs.join(QString());
    QVERIFY(!all.contains(QChar(0x2126)));  // OHM SIGN
    QVERIFY(!all.contains(QChar(0x03BC)));  // GREEK SMALL LETTER MU
}

void ModuleTableTest::rowsWithoutModuleStayEmpty() {
    LoadModuleTable();
    // Rows from 26 up to kTableRows exist in the table but have no module; name and all
    // descriptors must stay empty.
    for (int row = 26; row < kTableRows; ++row) {
        QVERIFY(ModuleNames[row].isEmpty());
        for (int s = 0; s < kSlots; ++s) {
            QVERIFY(InputDescriptors[row][s].isEmpty());
            QVERIFY(OutputDescriptors[row][s].isEmpty());
        }
    }
}

void ModuleTableTest::indexWithoutModule() {
    // Indices at and past the last module's end: setting an input must not crash, CalculateModule
    // returns false, and the output reads 0.0.
    for (int index : {26, 63, 64, 255}) {
        QVERIFY(!ModuleAt(index));
        SetModuleInput(index, 0, 1.0);
        QVERIFY(!CalculateModule(index));
        QCOMPARE(GetModuleOutput(index, 0), 0.0);
    }
}

// New inputs change no output until Calculate runs.
void ModuleTableTest::setInputDoesNotCalculate() {
    for (int index = 0; index < 26; ++index) {
        const Result before = calc::Run(index, calc::GoodInputs(index));
        QVERIFY(before.ok);
        QList<double> other = calc::GoodInputs(index);
        // Doubling every good input gives a set that differs in each slot, so a real calculation
        // would change the outputs.
        for (double& v : other) v *= 2;
        for (int s = 0; s < other.size(); ++s) SetModuleInput(index, s, other[s]);
        // Outputs packs the current outputs with the given ok flag; with true it compares directly
        // to before, showing SetModuleInput alone left the outputs untouched.
        QVERIFY(calc::Same(calc::Outputs(index, true), before));
        // CalculateModule's return value becomes the ok flag, so a failed calculation also makes
        // the results differ from before.
        QVERIFY(!calc::Same(calc::Outputs(index, CalculateModule(index)), before));
    }
}

// Builds main around a QCoreApplication, with no GUI needed to run the tests.
QTEST_GUILESS_MAIN(ModuleTableTest)
#include "tst_moduletable.moc"
