// Makes the Response tab's screenshots from the real window, offscreen: the 7.0-7.3 MHz band-pass
// zoomed to its band, the Smith charts of the Seefried transformer and the Collins filter, and
// the window at its smallest size with each of its three tabs. Not a test: run by
// tools/screenshots.sh, which names the folder to write into.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdio>

#include "designmodel.h"
#include "frmmain.h"
#include "partsview.h"
#include "responseview.h"
#include "testsupport.h"

namespace {

void calculate(TForm1& w, const QString& module, const QStringList& values) {
    selectModule(w, module);
    for (int row = 0; row < values.size(); ++row) w.StringGrid1->item(row, 1)->setText(values[row]);
    w.MenuItem18Click();
}

// Waits until the Response tab has drawn its newest design and the Parts tab's overlay.
void settle(TForm1& w) {
    (void)QTest::qWaitFor([&] { return !w.Response->refreshPending(); }, 5000);
    (void)QTest::qWaitFor([&] { return !w.Response->partsOverlay().empty(); }, 5000);
    (void)QTest::qWaitFor([&] { return !w.Response->refreshPending(); }, 5000);
}

bool save(TForm1& w, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool ok = w.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

void showResponse(TForm1& w) {
    w.DrawingTabs->setCurrentWidget(w.Response);
    (void)QTest::qWaitFor([&] { return w.Response->isVisible(); }, 5000);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    WindowInTempHome w;
    w.open();
    bool ok = true;
    w->resize(1000, 680);

    // The band-pass of the 40 m band, zoomed to its band by a typed range.
    calculate(*w, "Symmetric band pass T-section filter", {"7000", "7300", "50"});
    showResponse(*w);
    w->Response->fromField()->setText("6800");
    emit w->Response->fromField()->editingFinished();
    w->Response->toField()->setText("7500");
    emit w->Response->toField()->editingFinished();
    settle(*w);
    ok = save(*w, folder, "bandpass-7mhz-zoomed") && ok;

    // Smith charts of the two matching networks.
    calculate(*w, "Seefried impedance transformer", {"50", "200", "7"});
    showResponse(*w);
    w->Response->smithSwitch()->setChecked(true);
    settle(*w);
    ok = save(*w, folder, "smith-seefried") && ok;
    calculate(*w, "Collins-filter", {"5", "0.05", "3.5", "0"});
    settle(*w);
    ok = save(*w, folder, "smith-collins") && ok;
    w->Response->smithSwitch()->setChecked(false);

    // The smallest window, each tab.
    w->resize(w->minimumSize());
    calculate(*w, "Symmetric band pass T-section filter", {"7000", "7300", "50"});
    w->DrawingTabs->setCurrentIndex(0);
    QTest::qWait(50);
    ok = save(*w, folder, "minimum-circuit") && ok;
    showResponse(*w);
    settle(*w);
    ok = save(*w, folder, "minimum-response") && ok;
    w->DrawingTabs->setCurrentWidget(w->Parts);
    (void)QTest::qWaitFor([&] { return w->Parts->isVisible(); }, 5000);
    QTest::qWait(200);
    ok = save(*w, folder, "minimum-parts") && ok;
    w.close();
    return ok ? 0 : 1;
}
