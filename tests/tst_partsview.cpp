// The Parts tab of the real window: made when first shown, filled by F3, following a change of
// series (table and Response curves), keeping its choices across a restart apart from the
// program's settings file, and exporting the parts list through the real save dialog.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QThreadPool>
#include <QtTest>
#include <ctime>
#include <memory>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "analysis.h"
#include "commonproc.h"
#include "designmodel.h"
#include "frmmain.h"
#include "partssettings.h"
#include "partsview.h"
#include "responseview.h"
#include "testsupport.h"

using namespace commonproc;

namespace {

void pick(QComboBox* box, const QString& text) {
    const int entry = box->findText(text);
    QVERIFY2(entry >= 0, qPrintable(text));
    box->setCurrentIndex(entry);
    emit box->activated(entry);
}

QString cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// CPU seconds the whole process (every thread) has used so far.
double processCpuSeconds() {
#ifdef Q_OS_UNIX
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_utime.tv_sec + use.ru_stime.tv_sec +
           (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
#else
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// CPU seconds this thread has used so far.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Sanitizers slow every instruction: the time bounds below grow by as much.
constexpr double kSlowdown =
#if defined(__SANITIZE_THREAD__)
    15;
#elif defined(__SANITIZE_ADDRESS__)
    4;
#else
    1;
#endif

}  // namespace

class PartsViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void partsTabAfterF3();
    void seriesChangeUpdatesTableAndResponse();
    void workFollowsTheShownTab();
    void overlayKeepsUpWithManyPresses();
    void choicesSurviveRestart();
    void exportPartsList();
    void exportWithoutCalculation();

private:
    void lowPassT();  // module_11 at 10 kHz, 600 Ω: C = 53.052 nF, two L of 9549.297 µH
    void showParts();
    void exportParts();  // the File menu's "Export parts list..."

    WindowInTempHome w_;
};

void PartsViewTest::init() {
    // Every test starts from the defaults (the window reads them as it starts; the first
    // start has no file yet).
    if (!ConfigFolder.isEmpty()) QVERIFY(SavePartsSettings(PartsSettingsPath(), PartsSettings{}));
    w_.open();
}

void PartsViewTest::cleanup() {
    w_.close();
}

void PartsViewTest::lowPassT() {
    const int entry = w_->ComboBox1->findText("Asymmetric low pass T-section filter");
    QVERIFY(entry >= 0);
    w_->ComboBox1->setCurrentIndex(entry);
    emit w_->ComboBox1->activated(entry);
    w_->StringGrid1->item(0, 1)->setText("10");
    w_->StringGrid1->item(1, 1)->setText("600");
    w_->MenuItem18Click();
    QVERIFY(w_->Model->hasDesign());
}

void PartsViewTest::exportParts() {
    for (QAction* entry : w_->ExportEntries)
        if (entry->text() == "Export parts list...") return entry->trigger();
    QFAIL("no \"Export parts list...\" entry");
}

void PartsViewTest::showParts() {
    w_->DrawingTabs->setCurrentWidget(w_->Parts);
    QTRY_VERIFY(w_->Parts->isVisible());
    QVERIFY(w_->Parts->table());
}

void PartsViewTest::partsTabAfterF3() {
    QCOMPARE(w_->DrawingTabs->tabText(2), QString("Parts"));
    QVERIFY(!w_->Parts->table());  // start-up did not make it
    lowPassT();
    showParts();
    QTableWidget* table = w_->Parts->table();
    QCOMPARE(table->rowCount(), 2);
    // Defaults: E12 for both, 5 %, 100 W.
    QCOMPARE(cell(table, 0, 0), QString("C"));
    QCOMPARE(cell(table, 0, 1), QString("1"));
    QCOMPARE(cell(table, 0, 2), QString("53.052 nF"));
    QCOMPARE(cell(table, 0, 3), QString("56 nF"));
    QCOMPARE(cell(table, 0, 4), QString("5.56 %"));
    QVERIFY(cell(table, 0, 5).endsWith("V peak"));
    QCOMPARE(cell(table, 1, 0), QString("L"));
    QCOMPARE(cell(table, 1, 1), QString("2"));
    QCOMPARE(cell(table, 1, 3), QString("10 mH"));
    QVERIFY(cell(table, 1, 5).endsWith("A RMS"));
    QVERIFY(!cell(table, 1, 7).isEmpty());  // turns
    // the note follows from the worker thread
    QTRY_VERIFY2(w_->Parts->note()->text().contains("cut-off frequency moves"),
                 qPrintable(w_->Parts->note()->text()));

    // F2 empties it and says why.
    ModalDriver driver;
    w_->MenuItem17Click();
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(w_->Parts->note()->text().contains("reset (F2)"));
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('|')));
}

void PartsViewTest::seriesChangeUpdatesTableAndResponse() {
    lowPassT();
    showParts();
    QTRY_VERIFY(!w_->Response->partsOverlay().standard.empty());
    const auto before = w_->Response->partsOverlay().standard;
    pick(w_->Parts->capacitorSeries(), "E24");
    QCOMPARE(cell(w_->Parts->table(), 0, 3), QString("51 nF"));
    auto moved = [&] {
        const auto after = w_->Response->partsOverlay().standard;
        for (std::size_t k = 0; k < after.size() && k < before.size(); ++k)
            if (qAbs(after[k].s21Db - before[k].s21Db) > 0.01) return after.size() == before.size();
        return false;
    };
    QTRY_VERIFY(moved());
    // "exact": no deviation, and the standard-value curve is the ideal one.
    pick(w_->Parts->capacitorSeries(), "exact");
    pick(w_->Parts->inductorSeries(), "exact");
    QCOMPARE(cell(w_->Parts->table(), 0, 4), QString("0.00 %"));
    QTRY_VERIFY(w_->Parts->note()->text().contains("moves +0.00 %"));
}

// F3 computes only what a tab on screen shows: with the drawing in front nothing of the parts;
// with the Parts tab the rows at once, and the overlay (standard-value curve, band, note) from
// a worker thread. A job overtaken by a newer design is not taken.
void PartsViewTest::workFollowsTheShownTab() {
    auto settle = [] {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    };
    lowPassT();
    settle();
    QVERIFY(w_->Response->partsOverlay().empty());
    showParts();
    QCOMPARE(w_->Parts->table()->rowCount(), 2);
    QTRY_VERIFY(!w_->Response->partsOverlay().band.hz.empty());
    QVERIFY(!w_->Response->partsOverlay().standard.empty());

    // Two presses in a row: the first job may still run when the second starts.
    w_->StringGrid1->item(0, 1)->setText("1");
    w_->MenuItem18Click();
    w_->StringGrid1->item(0, 1)->setText("2");
    w_->MenuItem18Click();
    settle();
    settle();
    const auto& standard = w_->Response->partsOverlay().standard;
    QVERIFY(!standard.empty());
    const circuit::Range range = circuit::plotRange(w_->Model->design());
    QCOMPARE(standard.front().hz, range.lowHz);  // the second design's range
    QCOMPARE(w_->Parts->table()->rowCount(), 2);
}

// F3 held down: 300 presses, each a new design, with the Response tab in front. Only the last
// design's overlay is wanted: the older jobs are stopped, not queued behind each other (that
// took 12-17 s and 39 CPU-seconds for 1000 presses), and the curves are drawn about once a
// frame rather than at every press. So the window can take 300 presses a second (they cost its
// thread under a second of CPU), the last overlay is drawn within a second after them, and the
// whole run costs under 2 CPU-seconds. The bounds are safe by a wide margin: the run takes
// about 0.15 CPU-seconds of the window's thread and 0.3 in all, and the overlay arrives about
// 0.1 s after the last press, on a 2-core machine at a load of 18. CPU time, not the clock,
// bounds the presses, so a busy machine does not fail the test; the bounds grow for builds
// with sanitizers.
void PartsViewTest::overlayKeepsUpWithManyPresses() {
    lowPassT();
    w_->DrawingTabs->setCurrentWidget(w_->Response);
    QTRY_VERIFY(w_->Response->isVisible());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();

    constexpr int kPresses = 300;
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = processCpuSeconds();
    const double windowBefore = threadCpuSeconds();
    for (int k = 0; k < kPresses; ++k) {
        w_->StringGrid1->item(0, 1)->setText(QString::number(10 + k));
        QTest::keyClick(w_.get(), Qt::Key_F3);
        QCoreApplication::processEvents();  // what arrives between two key events
    }
    const qint64 pressing = clock.elapsed();
    const double window = threadCpuSeconds() - windowBefore;
    clock.restart();
    const double lastHz = (10 + kPresses - 1) * 1000.0;
    QCOMPARE(w_->Model->design().designHz, std::vector<double>{lastHz});
    const double lowHz = circuit::plotRange(w_->Model->design()).lowHz;
    auto lastDrawn = [&] {
        const PartsOverlay& overlay = w_->Response->partsOverlay();
        return !overlay.standard.empty() && overlay.standard.front().hz == lowHz &&
               !overlay.band.hz.empty() && overlay.band.hz.front() == lowHz &&
               !overlay.note.isEmpty() && !w_->Response->refreshPending();  // and drawn
    };
    QTRY_VERIFY_WITH_TIMEOUT(lastDrawn(), 30000);
    const qint64 waiting = clock.elapsed();
    const double cpu = processCpuSeconds() - cpuBefore;
    const QString figures =
        QStringLiteral(
            "presses %1 ms (%4 CPU-s of the window's thread), then overlay after %2 "
            "ms, %3 CPU-s in all")
            .arg(pressing)
            .arg(waiting)
            .arg(cpu, 0, 'f', 2)
            .arg(window, 0, 'f', 2);
    qInfo().noquote() << figures;
    QVERIFY2(window < 1 * kSlowdown, qPrintable(figures));
    QVERIFY2(waiting < 1000 * kSlowdown, qPrintable(figures));
    QVERIFY2(cpu < 2 * kSlowdown, qPrintable(figures));
}

// The choices live in their own INI file; the program's settings file is not touched.
void PartsViewTest::choicesSurviveRestart() {
    const QString config = ConfigFolder + "reactonomix.cfg";
    const QByteArray settingsBefore = fileBytes(config);
    QVERIFY(!settingsBefore.isEmpty());
    showParts();
    pick(w_->Parts->capacitorSeries(), "E96");
    pick(w_->Parts->inductorSeries(), "exact");
    auto* power = w_->Parts->findChild<QDoubleSpinBox*>("Power");
    power->setValue(400);
    pick(w_->Parts->findChild<QComboBox*>("Winding"), "on a core");
    w_->findChild<QDoubleSpinBox*>("AL")->setValue(57);
    w_.closeWindow();

    w_.open();
    showParts();
    QCOMPARE(w_->Parts->capacitorSeries()->currentText(), QString("E96"));
    QCOMPARE(w_->Parts->inductorSeries()->currentText(), QString("exact"));
    QCOMPARE(w_->Parts->findChild<QDoubleSpinBox*>("Power")->value(), 400.0);
    QCOMPARE(w_->Parts->findChild<QComboBox*>("Winding")->currentIndex(), 1);
    QCOMPARE(w_->Parts->findChild<QDoubleSpinBox*>("AL")->value(), 57.0);
    QVERIFY(QFileInfo::exists(ConfigFolder + "reactonomix-parts.ini"));
    QCOMPARE(fileBytes(config), settingsBefore);
}

void PartsViewTest::exportPartsList() {
    lowPassT();
    ModalDriver driver;
    const QString path = w_.folder()->filePath("parts.csv");
    QString dialog;
    driver.chooseFile(path, &dialog);
    exportParts();
    QVERIFY(driver.allDone());
    QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join('|')));
    QCOMPARE(dialog, QString("Export parts list | CSV files (*.csv);all files (*)"));
    QStringList lines = QString::fromUtf8(fileBytes(path)).split('\n', Qt::SkipEmptyParts);
    // Headed by the design check's verdict and the ratings' conditions.
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines[0].startsWith("# Design check passed"), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith("# "), qPrintable(lines[1]));
    lines = lines.mid(2);
    QCOMPARE(lines[0], QString("symbol,quantity,value,tolerance,rating"));
    const QStringList c = lines[1].split(',');
    QCOMPARE(c.mid(0, 4), QStringList({"C", "1", "56 nF", "5 %"}));
    QVERIFY(c[4].endsWith("V peak"));
    const QStringList l = lines[2].split(',');
    QCOMPARE(l.mid(0, 4), QStringList({"L", "2", "10 mH", "5 %"}));
    QVERIFY(l[4].endsWith("A RMS"));

    // An existing file: answered No, it stays as it was.
    QFile::remove(path);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    driver.chooseFile(path, &dialog);
    driver.answer(QMessageBox::No);
    exportParts();
    QVERIFY(driver.allDone());
    QCOMPARE(fileBytes(path), QByteArray("old"));
}

void PartsViewTest::exportWithoutCalculation() {
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    exportParts();
    QVERIFY(driver.allDone());
    QVERIFY(driver.texts.value(0).contains("Calculate! (F3)"));
    QVERIFY(QDir(w_.folder()->path()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(PartsViewTest)
#include "tst_partsview.moc"
