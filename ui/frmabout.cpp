#include "frmabout.h"

// TODO(about)
TForm2::TForm2(QWidget* parent) : QDialog(parent) { setWindowTitle(tr("About", "TForm2.Caption")); }
