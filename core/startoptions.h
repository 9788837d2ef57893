#pragma once

#include <QStringList>

// Whether the window's command line (the program's name first) asks for off-line mode: "-o" or
// "--offline", exactly, as the first argument. Later arguments and other spellings do not count.
bool OfflineSwitchGiven(const QStringList& arguments);
