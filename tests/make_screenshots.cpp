// Remakes the screenshots of the design check: the real window, offscreen, grabbed with
// QWidget::grab into the folder REACTONOMIX_SCREENSHOTS names. Not run by CTest;
// tools/make-screenshots.sh builds and runs it.
#include <QDir>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "designline.h"
#include "frmmain.h"
#include "partsview.h"
#include "responseview.h"
#include "testsupport.h"

namespace {

// Types the inputs and presses F3, as a user does.
void calculate(TForm1& w, const QString& module, const QStringList& inputs) {
    w.ClearModified();  // no question about saving the last module's work
    selectModule(w, module);
    for (int row = 0; row < inputs.size(); ++row) typeCell(w, row, inputs[row]);
    QTest::keyClick(&w, Qt::Key_F3);
}

bool save(TForm1& w, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (w.grab().save(path)) return true;
    qWarning("cannot write %s", qPrintable(path));
    return false;
}

// Waits, without a fixed pause, until the Response tab has drawn its curves.
bool responseDrawn(TForm1& w) {
    return QTest::qWaitFor([&] {
        return w.Response->plot() && w.Response->checkDetails() &&
               w.Response->checkDetails()->isVisible() && !w.Response->refreshPending();
    });
}

}  // namespace

class Screenshots : public QObject {
    Q_OBJECT

private slots:
    void designCheck();
};

void Screenshots::designCheck() {
    const QString folder = qEnvironmentVariable("REACTONOMIX_SCREENSHOTS");
    QVERIFY2(!folder.isEmpty(), "REACTONOMIX_SCREENSHOTS names the output folder");
    QVERIFY(QDir().mkpath(folder));
    WindowInTempHome w;
    w.open();
    w->resize(900, 640);
    w->DrawingTabs->setCurrentWidget(w->Response);
    calculate(*w, "Asymmetric band pass L-section filter", {"0.3", "3", "600"});
    QVERIFY(responseDrawn(*w));
    QVERIFY(save(*w, folder, "response-check-failing.png"));

    calculate(*w, "Symmetric band pass T-section filter", {"9", "11", "600"});
    QVERIFY(responseDrawn(*w));
    QVERIFY(save(*w, folder, "response-check-passing.png"));

    calculate(*w, "Asymmetric low pass T-section filter", {"10", "600"});
    w->DrawingTabs->setCurrentWidget(w->Parts);
    QTRY_VERIFY(w->Parts->table() && w->Parts->table()->rowCount() > 0);
    typeCell(*w, 1, "700");
    QVERIFY(save(*w, folder, "parts-stale.png"));
    w.close();
}

QTEST_MAIN(Screenshots)
#include "make_screenshots.moc"
