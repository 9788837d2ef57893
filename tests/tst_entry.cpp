// The program entry: "-h" and "-v" answer on standard output without any display.
#include <QProcess>
#include <QtTest>

class EntryTest : public QObject {
    Q_OBJECT

private slots:
    void informational_data();
    void informational();
};

void EntryTest::informational_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray usage =
        "Useable parameters:\n"
        "\t\"-o\" or \"--offline\"\tfull off-line mode;\n"
        "\t\"-v\" or \"--version\"\tversion information.\n";
    QTest::newRow("-h") << QStringList{"-h"} << usage;
    QTest::newRow("--help") << QStringList{"--help"} << usage;
    QTest::newRow("-v") << QStringList{"-v"} << QByteArray("Reactonomix v0.1.1\n");
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray("Reactonomix v0.1.1\n");
    QTest::newRow("only the first counts") << QStringList{"-v", "-o"}
                                           << QByteArray("Reactonomix v0.1.1\n");
}

void EntryTest::informational() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
    p.setProcessEnvironment(env);
    p.start(REACTONOMIX_PROGRAM, args);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), expected);
}

QTEST_GUILESS_MAIN(EntryTest)
#include "tst_entry.moc"
