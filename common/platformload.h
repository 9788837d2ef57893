#pragma once

// Loading the window's library at run time, for the program entry, which links no Qt library
// so that "--version" and "--help" answer without the dynamic loader taking in Qt first.
// Free of Qt itself.
namespace platform {

// Loads the shared library `fileName` from the folder of the running program and calls its
// `int entry(int, char**)` with the program's arguments. False, with a message on standard
// error, when the library or the entry cannot be found; else `result` holds what it returned.
bool CallLibraryEntry(const char* fileName, const char* entry, int argc, char** argv, int& result);

// Loads the shared library `fileName` from the folder of the binary that holds this code (the
// window's library, or a program that links it in) and returns its function `symbol`; nullptr,
// with a message on standard error, when either cannot be found. The library stays loaded.
// For the parts the window needs only now and then, so they cost nothing at start-up.
void* LoadBesideThisCode(const char* fileName, const char* symbol);

}  // namespace platform
