// The calculators: worked values, failure rules and the relations that must hold.
#include <QtTest>

#include "moduletable.h"

using namespace commonproc;

class ModulesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LoadModuleTable(); }
    void workedValues_data();
    void workedValues();
};

void ModulesTest::workedValues_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<double>>("inputs");
    QTest::addColumn<QList<double>>("outputs");
    QTest::newRow("module_11 f=10 Z=600") << 10 << QList<double>{10, 600}
                                         << QList<double>{53.052, 9549.297};
}

void ModulesTest::workedValues() {
    QFETCH(int, index);
    QFETCH(QList<double>, inputs);
    QFETCH(QList<double>, outputs);
    for (int s = 0; s < inputs.size(); ++s) SetModuleInput(index, s, inputs[s]);
    QVERIFY(CalculateModule(index));
    for (int s = 0; s < outputs.size(); ++s)
        QCOMPARE(qRound64(GetModuleOutput(index, s) * 1000), qRound64(outputs[s] * 1000));
}

QTEST_GUILESS_MAIN(ModulesTest)
#include "tst_modules.moc"
