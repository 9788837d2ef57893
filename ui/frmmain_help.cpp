// The Help menu's commands that reach outside the program: help page, bug report, version.
#include "frmmain.h"

// TODO(help)
void TForm1::MenuItem2Click() {}
void TForm1::MenuItem7Click() {}
void TForm1::MenuItem15Click() {}
void TForm1::StartVersionCheck() {}
