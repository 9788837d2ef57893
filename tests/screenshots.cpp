// Remakes the Parts tab's screenshots in docs/screenshots/ from the real window on the
// offscreen platform (tools/make-screenshots.sh builds and runs it; not a CTest test):
//   parts-collins-toroid.png       module_01 (Collins, 5 kΩ → 50 Ω, 3.5 MHz), inductor wound on
//                                  a T-50-2 ring core;
//   parts-crossover-multilayer.png module_03 (3 kHz, 8 Ω), the woofer coil wound multi-layer on
//                                  a 20 mm bobbin of AWG 18, its resistance in the response;
//   response-crossover-coil-loss.png  the Response tab of the same: the standard-value curves
//                                  with the coil's DC resistance (the woofer's level loss).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTableWidget>
#include <QThreadPool>
#include <cstdio>

#include "coilpanel.h"
#include "commonproc.h"
#include "frmmain.h"
#include "moduletable.h"
#include "partsview.h"
#include "responseview.h"
#include "testsupport.h"

namespace {

void settle() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void pick(QComboBox* box, int entry) {
    box->setCurrentIndex(entry);
    emit box->activated(entry);
    settle();
}

void calculate(TForm1& w, const QString& module, const QStringList& inputs) {
    pick(w.ComboBox1, w.ComboBox1->findText(module));
    for (int row = 0; row < inputs.size(); ++row) w.StringGrid1->item(row, 1)->setText(inputs[row]);
    w.MenuItem18Click();
    settle();
}

bool save(QWidget* widget, const QString& folder, const QString& name) {
    settle();
    const bool ok = widget->grab().save(folder + u'/' + name);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(folder + u'/' + name));
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(TESTS_SOURCE_DIR "/../docs/screenshots");
    WindowInTempHome w;
    w.open();
    commonproc::ProgramFolder = QStringLiteral(TESTS_SOURCE_DIR "/../");  // the drawings
    w->resize(1280, 800);
    PartsView* parts = w->Parts;
    w->DrawingTabs->setCurrentWidget(parts);
    settle();
    pick(parts->inductorSupply(), 1);  // wind to the computed value
    bool ok = true;

    calculate(*w, commonproc::ModuleNames[0], {"5", "0.05", "3.5", "0"});
    CoilPanel* coil = parts->coilPanel();
    pick(coil->form(), coil->form()->findData(int(parts::CoilForm::Core)));
    pick(coil->core(), coil->core()->findData(QStringLiteral("T-50-2")));
    ok = save(w.get(), folder, "parts-collins-toroid.png") && ok;

    calculate(*w, commonproc::ModuleNames[2], {"3", "8"});
    pick(coil->form(), coil->form()->findData(int(parts::CoilForm::MultiLayer)));
    parts->coilLoss()->setChecked(true);
    settle();
    // The coil's columns in view: layers, length, wire, DC resistance, Q.
    parts->table()->scrollTo(parts->table()->model()->index(1, parts->table()->columnCount() - 1));
    ok = save(w.get(), folder, "parts-crossover-multilayer.png") && ok;
    w->DrawingTabs->setCurrentWidget(w->Response);
    for (int k = 0; k < 1000 && w->Response->partsOverlay().standard.empty(); ++k) settle();
    ok = save(w.get(), folder, "response-crossover-coil-loss.png") && ok;
    w.close();
    return ok ? 0 : 1;
}
