#pragma once

// The window's library as the program entry loads it: its file beside the program, its entry
// and its stamp (librarystamp.h). Free of Qt: the entry includes it.

// Names the version of the entry's contract, `int RunWindow(int argc, char* argv[])`: change
// it whenever that changes.
#define REACTONOMIX_WINDOW_IID "hu.penniware.reactonomix.Window/1"

#ifdef _WIN32
inline constexpr char kWindowLibrary[] = "reactonomix_window.dll";
#else
inline constexpr char kWindowLibrary[] = "reactonomix_window.so";
#endif
inline constexpr char kWindowEntry[] = "RunWindow";
