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

}  // namespace

class PartsViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void partsTabAfterF3();
    void seriesChangeUpdatesTableAndResponse();
    void workFollowsTheShownTab();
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
    const QStringList lines = QString::fromUtf8(fileBytes(path)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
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
