// Typed values through the real window: what F3 writes back into the input cells must read
// again as the very number the outputs were computed from, on the next F3 and in the saved
// report; a text is refused only where the cut at 255 characters would change it, never for
// being a short text of a huge number.
#include <QMessageBox>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "commonproc.h"
#include "frmmain.h"
#include "moduletable.h"
#include "testsupport.h"
#include "worksheetrules.h"

using namespace commonproc;

namespace {

const QString kBandPassL = QStringLiteral("Asymmetric band pass L-section filter");
const QString kLowPassT = QStringLiteral("Asymmetric low pass T-section filter");
const QString kHighPassPi = QStringLiteral("Asymmetric high pass Pi-section filter");
const QString kCrossover = QStringLiteral("Two way crossover filter #1");
const QString kWarning = QStringLiteral("Warning! Calculating error, the result can be wrong.");

QStringList column(const QTableWidget* grid) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row) texts << grid->item(row, 1)->text();
    return texts;
}

// The outputs grid as it must read for these typed texts: the module run on the numbers the
// texts mean, straight through the module table, without the grid in between.
QStringList outputsFor(int module, const QStringList& typed) {
    const auto index = static_cast<ModuleIndex>(module);
    for (int slot = 0; slot < kSlots; ++slot)
        SetModuleInput(index, static_cast<Slot>(slot),
                       slot < typed.size() ? parseValue(typed[slot]).value() : 0.0);
    CalculateModule(index);
    QStringList texts;
    for (int slot = 0; slot < kSlots && !OutputDescriptors[module][slot].isEmpty(); ++slot) {
        const QString text = formatValue(GetModuleOutput(index, static_cast<Slot>(slot)));
        texts << (text.isEmpty() ? QStringLiteral("0") : text);
    }
    return texts;
}

}  // namespace

class TypedValuesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void secondF3Agrees_data();
    void secondF3Agrees();
    void reportMatchesOutputs_data();
    void reportMatchesOutputs();
    void refusedOnlyWhereTheCutChangesIt_data();
    void refusedOnlyWhereTheCutChangesIt();

private:
    void typeAll(const QString& module, const QStringList& typed);

    TempHome home_;
    std::unique_ptr<TForm1> w_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TypedValuesTest::initTestCase() {
    home_.writeConfig("LN=en\nOM=1\nH1=0\nH2=0\n");
}

void TypedValuesTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    w_ = std::make_unique<TForm1>();
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    UserFolder = dir_->path() + QLatin1Char('/');
}

void TypedValuesTest::cleanup() {
    w_.reset();
    dir_.reset();
    QLocale::setDefault(QLocale::c());
}

void TypedValuesTest::typeAll(const QString& module, const QStringList& typed) {
    selectModule(*w_, module);
    for (int row = 0; row < typed.size(); ++row) typeCell(*w_, row, typed[row]);
}

void TypedValuesTest::secondF3Agrees_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("written");
    const QLocale c = QLocale::c();
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    // ".063" would size C1 = 7808.911 nF on the next F3.
    QTest::newRow("four decimals")
        << c << kBandPassL << QStringList{"0.0625", "10", "8"} << QStringList{".0625", "10", "8"};
    QTest::newRow("four decimals, decimal comma")
        << hu << kBandPassL << QStringList{"0,0625", "10", "8"} << QStringList{",0625", "10", "8"};
    // An empty cell would read as 0 and fail the next F3.
    QTest::newRow("below a thousandth")
        << c << kLowPassT << QStringList{"10", "0.0001"} << QStringList{"10", ".0001"};
    QTest::newRow("tiny, with exponent")
        << c << kLowPassT << QStringList{"1e-8", "600"} << QStringList{"1e-8", "600"};
    QTest::newRow("rounded up by the picture")
        << c << kLowPassT << QStringList{"2.9996", "600"} << QStringList{"2.9996", "600"};
    QTest::newRow("ordinary values keep the picture")
        << c << kLowPassT << QStringList{"10,0", "6e2"} << QStringList{"10", "600"};
    QTest::newRow("long text the cut leaves the same")
        << c << kLowPassT << QStringList{"10." + QString(300, '0'), "600"}
        << QStringList{"10", "600"};
}

void TypedValuesTest::secondF3Agrees() {
    QFETCH(QLocale, locale);
    QFETCH(QString, module);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, written);
    QLocale::setDefault(locale);
    typeAll(module, typed);
    const QStringList expected = outputsFor(w_->CurrentModule, typed);
    ModalDriver driver;
    w_->MenuItem18Click();
    QCOMPARE(column(w_->StringGrid1), written);
    QCOMPARE(column(w_->StringGrid2), expected);
    w_->MenuItem18Click();
    QCOMPARE(column(w_->StringGrid1), written);
    QCOMPARE(column(w_->StringGrid2), expected);
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('|')));
}

void TypedValuesTest::reportMatchesOutputs_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QByteArray>("inputLines");
    QTest::addColumn<QByteArray>("firstOutput");
    QTest::newRow("four decimals") << kBandPassL << QStringList{"0.0625", "10", "8"}
                                   << QByteArray(
                                          " fmin:           .0625 kHz\r\n"
                                          " fmax:           10 kHz\r\n"
                                          " Z:              8 \xce\xa9\r\n")
                                   << QByteArray(" C1:             7810.08 nF\r\n");
    QTest::newRow("below a thousandth") << kLowPassT << QStringList{"10", "0.0001"}
                                        << QByteArray(
                                               " f:              10 kHz\r\n"
                                               " Z:              .0001 \xce\xa9\r\n")
                                        << QByteArray(" C:              318309886.184 nF\r\n");
}

// Typed, F3, saved through the real dialog: the file's inputs are the numbers the file's
// outputs were computed from.
void TypedValuesTest::reportMatchesOutputs() {
    QFETCH(QString, module);
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, inputLines);
    QFETCH(QByteArray, firstOutput);
    typeAll(module, typed);
    ModalDriver driver;
    w_->MenuItem18Click();
    const QString path = dir_->filePath(QStringLiteral("result.txt"));
    driver.chooseFile(path);
    w_->MenuItem14Click();
    QVERIFY(driver.allDone());
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('|')));

    const QByteArray report = fileBytes(path);
    QVERIFY2(report.contains("Initial values:\r\n" + inputLines + "\r\nCalculated values:\r\n" +
                             firstOutput),
             report.constData());
    // Read back from the file alone, the inputs size the outputs the file holds.
    QStringList inputs, outputs;
    bool inOutputs = false;
    for (const QByteArray& line : report.split('\n')) {
        if (line.startsWith("Calculated values:")) inOutputs = true;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2 || !words[0].endsWith(':') || words[0] == "values:") continue;
        (inOutputs ? outputs : inputs) << QString::fromUtf8(words[1]);
    }
    QCOMPARE(inputs.size(), typed.size());
    QCOMPARE(outputs, outputsFor(w_->CurrentModule, inputs));
    QCOMPARE(outputs, outputsFor(w_->CurrentModule, typed));
}

void TypedValuesTest::refusedOnlyWhereTheCutChangesIt_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("written");
    const QString zeros300(300, '0');
    const QString bad = QStringLiteral("Bad value, fix it: ");
    // Cut at 255 characters these read as 1e254 and as 10: refused instead.
    QTest::newRow("cut would change fmin") << kBandPassL << QStringList{"1" + zeros300, "10", "8"}
                                           << bad + "fmin" << QStringList{"0", "10", "8"};
    QTest::newRow("cut would change Z") << kBandPassL << QStringList{"1", "10", "1" + zeros300}
                                        << bad + "Z" << QStringList{"1", "10", "0"};
    QTest::newRow("cut would hide letters")
        << kHighPassPi << QStringList{"10." + QString(252, '0') + "abc", "50"} << bad + "f"
        << QStringList{"0", "50"};
    // A short text is never refused for its size: F = 1000 × f overflows in the calculator.
    QTest::newRow("1e306, crossover")
        << kCrossover << QStringList{"1e306", "8"} << kWarning << QStringList{"1e306", "8"};
    QTest::newRow("1e306, low pass")
        << kLowPassT << QStringList{"1e306", "600"} << kWarning << QStringList{"1e306", "600"};
    QTest::newRow("1e306, high pass")
        << kHighPassPi << QStringList{"1e306", "50"} << kWarning << QStringList{"1e306", "50"};
}

void TypedValuesTest::refusedOnlyWhereTheCutChangesIt() {
    QFETCH(QString, module);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    typeAll(module, typed);
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    w_->MenuItem18Click();
    QVERIFY(driver.allDone());
    QCOMPARE(driver.texts, QStringList{message});
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('|')));
    QCOMPARE(column(w_->StringGrid1), written);
    const QStringList outputs = column(w_->StringGrid2);
    QCOMPARE(outputs, QStringList(outputs.size(), QStringLiteral("0")));
}

QTEST_MAIN(TypedValuesTest)
#include "tst_typedvalues.moc"
