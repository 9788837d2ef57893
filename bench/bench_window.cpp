// The window's answers as the user feels them, in-process on the offscreen platform:
//   F3/module_NN      F3 pressed until the outputs grid is filled and painted, with the drawing
//                     in front;
//   F3+Response/..    the same with the Response tab in front: its curves drawn too;
//   F3+Parts/..       the same with the Parts tab in front: its table filled too;
//   F3+Overlay/..     the Response tab in front, until the parts overlay (standard values,
//                     tolerance band, note), worked out on another thread, is drawn as well;
//   F3+PartsWound/..  the Parts tab in front with every inductor wound to its computed value
//                     on the module's own coil and its resistance in the response: the coil's
//                     figures (turns, layers, wire, resistance, Q, warnings), the capacitors'
//                     ratings and currents and the pairs; within one frame (ResponseView::
//                     kFrameMs) is the aim;
//   Module/module_NN  another module chosen until its grids and drawing are painted.
//   Zoom/.., Pan/..   crossovers: with the Response tab in front and the parts overlay drawn
//                     (tolerance band and standard-value curves beside the ideal ones), one
//                     wheel step about the plot's middle, or one drag of a fifth of its width,
//                     until the plot has been redrawn; within one frame (16 ms) is the aim.
// Settings come from a temporary home (off-line, so no box and no network); the drawings from
// the source tree.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QWheelEvent>
#include <string>

#include "circuit.h"
#include "commonproc.h"
#include "frmmain.h"
#include "moduletable.h"
#include "partsview.h"
#include "responseview.h"

using namespace commonproc;

namespace {

TForm1* form = nullptr;

// Ordinary design inputs of each module, by ModuleIndex.
QStringList inputsFor(int index) {
    if (index == 0) return {"5", "0.05", "3.5", "0"};
    if (index == 1) return {"50", "200", "7"};
    if (index <= 17) return {"3", "8"};
    return {"9", "11", "600"};
}

std::string unitName(int index) {
    return "module_" + QByteArray::number(index + 1).rightJustified(2, '0').toStdString();
}

// Everything pending is handled and painted, as after one turn of the event loop.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void choose(int index) {
    const int entry = form->ComboBox1->findText(ModuleNames[index]);
    form->ComboBox1->setCurrentIndex(entry);
    emit form->ComboBox1->activated(entry);  // as a choice in the list does
    settle();
}

// The tab in front while F3 is pressed: 0 the drawing, 1 Response, 2 Parts; 3 Response, until
// the parts overlay is drawn as well; 4 Parts with the inductors wound.
void pressF3(benchmark::State& state, int index, int mode) {
    const int tab = mode == 3 ? 1 : mode == 4 ? 2 : mode;
    form->DrawingTabs->setCurrentIndex(tab);
    choose(index);
    if (tab == 2 && form->Parts->inductorSupply()) {
        QComboBox* supply = form->Parts->inductorSupply();
        supply->setCurrentIndex(mode == 4 ? 1 : 0);
        emit supply->activated(supply->currentIndex());
        form->Parts->coilLoss()->setChecked(mode == 4);
        settle();
    }
    const QStringList inputs = inputsFor(index);
    for (int row = 0; row < form->StringGrid1->rowCount(); ++row)
        form->StringGrid1->item(row, 1)->setText(inputs.value(row, "0"));
    QTableWidget* outputs = form->StringGrid2;
    for (auto _ : state) {
        state.PauseTiming();
        for (int row = 0; row < outputs->rowCount(); ++row) outputs->item(row, 1)->setText("0");
        settle();
        // The last press's curves drawn and a frame gone by: this press draws its curves at
        // once, as a press after a pause does, rather than with the next frame.
        while (form->Response->refreshPending()) {
            QThread::msleep(1);
            settle();
        }
        if (tab == 1) QThread::msleep(ResponseView::kFrameMs);
        state.ResumeTiming();
        QTest::keyClick(form, Qt::Key_F3);
        settle();
        if (mode == 3)
            while (form->Response->partsOverlay().standard.empty() &&
                   state.error_occurred() == false) {
                QThreadPool::globalInstance()->waitForDone(1);
                settle();
            }
    }
    if (outputs->item(0, 1)->text() == "0") state.SkipWithError("F3 did not calculate");
    if (tab == 2 && form->Parts->table()->rowCount() == 0) state.SkipWithError("no parts shown");
    if (tab == 1 && (!form->Response->plot() || !form->Response->noticeText().isEmpty()))
        state.SkipWithError("no curves drawn");
    form->DrawingTabs->setCurrentIndex(0);
}

// Counts the paint events of the widget it watches: the plot redrawn on screen.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// One step of the user's zoom (wheel) or pan (drag) on the Response tab's plot, in and out or
// left and right by turns so the view stays about the design, until the plot has redrawn.
void zoomOrPan(benchmark::State& state, int index, bool pan) {
    form->DrawingTabs->setCurrentIndex(1);
    choose(index);
    const QStringList inputs = inputsFor(index);
    for (int row = 0; row < form->StringGrid1->rowCount(); ++row)
        form->StringGrid1->item(row, 1)->setText(inputs.value(row, "0"));
    QTest::keyClick(form, Qt::Key_F3);
    settle();
    while (form->Response->partsOverlay().standard.empty() ||
           form->Response->partsOverlay().band.hz.empty() || form->Response->refreshPending()) {
        QThreadPool::globalInstance()->waitForDone(1);
        QThread::msleep(1);
        settle();
    }
    QWidget* plot = form->Response->plot();
    if (!plot) {
        state.SkipWithError("no plot");
        return;
    }
    PaintCounter painted;
    plot->installEventFilter(&painted);
    const QPoint middle = plot->rect().center();
    const int stride = plot->width() / 5;
    bool forth = true;
    for (auto _ : state) {
        const int before = painted.count;
        if (pan) {
            const QPoint to = middle + QPoint(forth ? stride : -stride, 0);
            QTest::mousePress(plot, Qt::LeftButton, {}, middle);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), plot->mapToGlobal(QPointF(to)),
                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(plot, &move);
            QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
        } else {
            QWheelEvent wheel(QPointF(middle), plot->mapToGlobal(QPointF(middle)), QPoint(),
                              QPoint(0, forth ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(plot, &wheel);
        }
        forth = !forth;
        do settle();
        while (painted.count == before);
    }
    form->DrawingTabs->setCurrentIndex(0);
}

void changeModule(benchmark::State& state, int index) {
    const int other = index == 0 ? 1 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        choose(other);
        state.ResumeTiming();
        choose(index);
    }
    if (form->CurrentModule != index) state.SkipWithError("the module was not chosen");
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath("Application data/Penniware");
    QFile config(home.filePath("Application data/Penniware/reactonomix.cfg"));
    if (!config.open(QIODevice::WriteOnly) || !config.write("LN=en\r\nOM=1\r\nH1=0\r\nH2=0\r\n"))
        return 1;
    config.close();

    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    TForm1 window;
    form = &window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return 1;
    commonproc::ProgramFolder = QStringLiteral(REACTONOMIX_SOURCE_DIR "/");  // the drawings

    for (int index = 0; index < kModuleCount; ++index) {
        const char* prefixes[] = {"F3/", "F3+Response/", "F3+Parts/", "F3+Overlay/",
                                  "F3+PartsWound/"};
        for (int tab = 0; tab < 5; ++tab)
            benchmark::RegisterBenchmark((prefixes[tab] + unitName(index)).c_str(), pressF3, index,
                                         tab)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Module/" + unitName(index)).c_str(), changeModule, index)
            ->Unit(benchmark::kMicrosecond);
        if (!circuit::isCrossover(*circuit::circuitOf(index))) continue;
        benchmark::RegisterBenchmark(("Zoom/" + unitName(index)).c_str(), zoomOrPan, index, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Pan/" + unitName(index)).c_str(), zoomOrPan, index, true)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
