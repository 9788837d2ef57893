// The sizing report's text, byte for byte, without a window.
#include <QtTest>

#include "moduletable.h"
#include "report.h"

using namespace commonproc;

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void parameterLine_data();
    void parameterLine();
    void valueColumnForEverySymbol();
    void wholeReport();
};

void ReportTest::parameterLine_data() {
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("Collins Z1") << "Z1|kΩ|input impedance"
                                << "10"
                                << " Z1:" + QString(13, ' ') + "10 kΩ";
    QTest::newRow("dimensionless ends in two blanks") << "Q| |quality factor"
                                                      << "0"
                                                      << " Q:" + QString(14, ' ') + "0  ";
    QTest::newRow("empty value cell") << "f|kHz|frequency"
                                      << ""
                                      << " f:" + QString(14, ' ') + " kHz";
    QTest::newRow("four-letter symbol") << "fmin|kHz|lower cutoff frequency"
                                        << ",5"
                                        << " fmin:" + QString(11, ' ') + ",5 kHz";
    QTest::newRow("width counts bytes") << "Ω|x|y"
                                        << "1"
                                        << " Ω:" + QString(13, ' ') + "1 x";
    QTest::newRow("symbol wider than the field") << QString(16, 'S') + "|u|d"
                                                 << "1"
                                                 << " " + QString(16, 'S') + ":1 u";
}

void ReportTest::parameterLine() {
    QFETCH(QString, descriptor);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QCOMPARE(reportParameterLine({descriptor, value}), line);
}

// Whatever the module, the value starts at the 18th character of its line.
void ReportTest::valueColumnForEverySymbol() {
    LoadModuleTable();
    for (int m = 0; m < kModuleCount; ++m) {
        for (int s = 0; s < kSlots; ++s) {
            for (const QString& d : {InputDescriptors[m][s], OutputDescriptors[m][s]}) {
                if (d.isEmpty()) continue;
                const QString line = reportParameterLine({d, QStringLiteral("#")});
                QCOMPARE(line.indexOf(QLatin1Char('#')), 17);
                const qsizetype colon = line.indexOf(QLatin1Char(':'));
                QVERIFY2(line.mid(colon + 1, 17 - colon - 1).trimmed().isEmpty(), qPrintable(line));
            }
        }
    }
}

void ReportTest::wholeReport() {
    ReportContent content;
    content.heading = QStringLiteral("Sizing report");
    content.moduleName = QStringLiteral("Asymmetric low pass T-section filter");
    content.inputsLabel = QStringLiteral("Initial values");
    content.inputs = {{"f|kHz|cutoff frequency", "10"}, {"Z|Ω|impedance", "600"}};
    content.outputsLabel = QStringLiteral("Calculated values");
    content.outputs = {{"C|nF|capacitor", "53.052"}, {"L|µH|inductor", "9549.297"}};
    content.footer = QStringLiteral("Reactonomix v0.1.1 credit");
    const QStringList lines = reportLines(content);
    QCOMPARE(lines.size(), 11);

    const QByteArray dashes(80, '-');
    const QByteArray expected = "Sizing report - Asymmetric low pass T-section filter\r\n" +
                                dashes +
                                "\r\n"
                                "Initial values:\r\n"
                                " f:              10 kHz\r\n"
                                " Z:              600 \xce\xa9\r\n"
                                "\r\n"
                                "Calculated values:\r\n"
                                " C:              53.052 nF\r\n"
                                " L:              9549.297 \xc2\xb5H\r\n" +
                                dashes +
                                "\r\n"
                                "Reactonomix v0.1.1 credit\r\n";
    QCOMPARE(reportBytes(lines), expected);
    QCOMPARE(reportBytes({}), QByteArray());
}

QTEST_GUILESS_MAIN(ReportTest)
#include "tst_report.moc"
