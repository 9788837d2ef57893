// The window's part of the program entry, in a library of its own that the entry loads once it
// knows a window is wanted (see main.cpp).
#include <QApplication>

#include "frmabout.h"
#include "frmmain.h"
#include "frmpref.h"
#include "librarystamp.h"
#include "translations.h"
#include "version.h"
#include "windowlibrary.h"

REACTONOMIX_LIBRARY_STAMP(REACTONOMIX_WINDOW_IID);

extern "C" Q_DECL_EXPORT int RunWindow(int argc, char* argv[]) {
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
