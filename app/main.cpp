#include <QApplication>
#include <cstdio>
#include <cstring>

#include "frmabout.h"
#include "frmmain.h"
#include "frmpref.h"
#include "translations.h"
#include "version.h"

namespace {
constexpr char kUsage[] =
    "Useable parameters:\n"
    "\t\"-o\" or \"--offline\"\tfull off-line mode;\n"
    "\t\"-v\" or \"--version\"\tversion information.\n";
}

int main(int argc, char* argv[]) {
    // Only the first argument counts, compared exactly; answered before any display is opened.
    if (argc > 1) {
        if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[1], "-v") == 0 || std::strcmp(argv[1], "--version") == 0) {
            std::printf("%s\n", kTitleLine);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kProgramName));
    // Lets the desktop (Wayland's app id, task bars) match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.penniware.reactonomix"));
    LoadTranslations(app, QCoreApplication::arguments());

    TForm1 form1(QCoreApplication::arguments());
    TForm2 form2(&form1);
    TForm4 form4(&form1);
    form1.SetDialogs(&form2, &form4);
    QObject::connect(&form4, &TForm4::SettingsApplied, &form1, &TForm1::ApplyOfflineState);

    form1.show();
    return app.exec();
}
