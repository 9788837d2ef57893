#pragma once

// Loading libraries at run time: the window's library, for the program entry, which links no Qt
// library so that "--version" and "--help" answer without the dynamic loader taking in Qt first;
// and the plot module, for the window, which loads it only when a plot is first shown.
// Free of Qt itself.
namespace platform {

// Loads the shared library `fileName` from the folder of the running program and calls its
// `int entry(int, char**)` with the program's arguments. False, with a message on standard
// error, when the library or the entry cannot be found; else `result` holds what it returned.
bool CallLibraryEntry(const char* fileName, const char* entry, int argc, char** argv, int& result);

// Loads the shared library `fileName` from the folder of the binary that this code is linked
// into (the window's library in the program, a test program in the tests) and returns its
// symbol `name`; nullptr, with a message on standard error, when either cannot be found. The
// library stays loaded.
void* LoadSymbolBesideThisBinary(const char* fileName, const char* name);

}  // namespace platform
