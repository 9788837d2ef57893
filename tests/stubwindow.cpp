// Stand-ins for the window's library, built in variants (tests/CMakeLists.txt): with or without
// the stamp, with a stamp of another version, with or without the entry. The entry prints its
// arguments, one a line, and answers 42 at once, so a test sees the program entry reach it.
#include <cstdio>

#include "librarystamp.h"
#include "windowlibrary.h"

#if defined(STUB_STAMPED)
REACTONOMIX_LIBRARY_STAMP(REACTONOMIX_WINDOW_IID);
#elif defined(STUB_OTHER_VERSION)
#define STUB_TEXT REACTONOMIX_WINDOW_IID " 0.0.9"
[[gnu::section(".note.reactonomix"), gnu::used,
  gnu::aligned(4)]] static const librarystamp::Note<sizeof(STUB_TEXT)>
    stamp = {sizeof librarystamp::kOwner, sizeof(STUB_TEXT), librarystamp::kType, "Reactonomix",
             STUB_TEXT};
#endif

#ifdef STUB_ENTRY
extern "C" [[gnu::visibility("default")]] int RunWindow(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) std::printf("%s\n", argv[i]);
    return 42;
}
#endif
