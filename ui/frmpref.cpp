#include "frmpref.h"

// TODO(preferences)
TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Preferences", "TForm4.Caption"));
}
