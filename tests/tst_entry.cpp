// The program entry: "-h" and "-v" answer on standard output without any display; anything
// else, including near misses, starts the window.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class EntryTest : public QObject {
    Q_OBJECT

private slots:
    void informational_data();
    void informational();
    void startsNormally_data();
    void startsNormally();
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
    QTest::newRow("only the first counts")
        << QStringList{"-v", "-o"} << QByteArray("Reactonomix v0.1.1\n");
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

void EntryTest::startsNormally_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("-V") << QStringList{"-V"};
    QTest::newRow("-help") << QStringList{"-help"};
    QTest::newRow("x -h") << QStringList{"x", "-h"};
    QTest::newRow("-o -v") << QStringList{"-o", "-v"};
}

void EntryTest::startsNormally() {
    QFETCH(QStringList, args);
    QTemporaryDir home;
    const QString folder = home.path() + "/Application data/Penniware/";
    QVERIFY(QDir().mkpath(folder));
    QFile config(folder + "reactonomix.cfg");
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("OM=1\r\n");  // no network use, no first-start message
    config.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(REACTONOMIX_PROGRAM, args);
    QVERIFY(p.waitForStarted(10000));
    // A started window runs its event loop until closed; an answered option would have ended.
    QVERIFY2(!p.waitForFinished(1500), p.readAllStandardOutput().constData());
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    p.kill();
    p.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(EntryTest)
#include "tst_entry.moc"
