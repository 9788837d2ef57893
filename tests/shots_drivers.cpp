// Not a test: makes the screenshots of module_05 with the sample drivers, without and with the
// Zobel, into the folder given as its argument (tools/make-driver-screenshots.sh runs it).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>

#include "commonproc.h"
#include "designmodel.h"
#include "driverpanel.h"
#include "frmmain.h"
#include "moduletable.h"
#include "responseview.h"
#include "testsupport.h"

namespace {

void type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->editingFinished();
}

void choose(const DriverPanel::DriverWidgets& w, int kind) {
    w.kind->setCurrentIndex(kind);
    emit w.kind->activated(kind);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: shots_drivers FOLDER");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + '/';
    const QString examples = QStringLiteral(TESTS_SOURCE_DIR "/../docs/examples/");
    TempHome home;
    WindowInTempHome w;
    w.open();
    w->resize(1280, 820);
    selectModule(*w, commonproc::ModuleNames[4]);
    typeCell(*w, 0, "3");
    typeCell(*w, 1, "6");
    w->MenuItem18Click();
    w->DrawingTabs->setCurrentWidget(w->Response);

    const DriverPanel::DriverWidgets& tw = w->Drivers->tweeter();
    const DriverPanel::DriverWidgets& wf = w->Drivers->woofer();
    // The models the sample files were made from (tools/make-driver-samples.py).
    choose(tw, DriverPanel::ThieleSmall);
    const QStringList tweeterFields{"6", "0.05m", "", "", "800", "2", "1.2"};
    for (int k = 0; k < 7; ++k)
        if (!tweeterFields[k].isEmpty()) type(tw.fields[std::size_t(k)], tweeterFields[k]);
    choose(wf, DriverPanel::VoiceCoil);
    type(wf.fields[0], "6");
    type(wf.fields[1], "0.8m");
    type(tw.responseFile, examples + "tweeter.frd");
    type(wf.responseFile, examples + "woofer.frd");

    auto shoot = [&](const char* name) {
        // The plot draws the newest drivers when its frame is due.
        QTest::qWaitFor([&] { return !w->Response->refreshPending(); }, 10000);
        QCoreApplication::processEvents();
        const QString path = folder + name;
        if (!w->grab().save(path)) {
            qWarning("cannot write %s", qPrintable(path));
            return false;
        }
        const auto& points = w->Response->points();
        const bool sum = std::any_of(points.begin(), points.end(),
                                     [](const auto& p) { return p.acoustic.sumKnown; });
        qInfo("%s: %s%s", qPrintable(path), sum ? "acoustic sum drawn" : "no acoustic sum",
              qPrintable(w->Drivers->problem()));
        if (!sum) return false;
        return true;
    };
    bool ok = shoot("response-drivers-module05.png");
    w->Drivers->zobel()->setChecked(true);
    ok = shoot("response-drivers-module05-zobel.png") && ok;
    return ok ? 0 : 1;
}
