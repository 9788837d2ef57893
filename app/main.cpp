// The program entry links no Qt library: "-h" and "-v" answer at once, without the dynamic
// loader taking in Qt, the window's libraries and their static initialisers; anything else
// loads the window's library from beside the program and runs it. If that library cannot be
// loaded, the user is told so where a desktop user sees it (platform::TellUser), and the
// program ends with status 1.
#include <cstdio>
#include <cstring>

#include "librarystamp.h"
#include "platformload.h"
#include "platformprocess.h"
#include "version.h"
#include "windowlibrary.h"

namespace {
constexpr char kUsage[] =
    "Useable parameters:\n"
    "\t\"-o\" or \"--offline\"\tfull off-line mode;\n"
    "\t\"-v\" or \"--version\"\tversion information.\n";
}  // namespace

int main(int argc, char* argv[]) {
    platform::IgnoreFileSizeLimitSignal();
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
    int result = 1;
    platform::CallLibraryEntry(kWindowLibrary, REACTONOMIX_STAMP_TEXT(REACTONOMIX_WINDOW_IID),
                               kWindowEntry, argc, argv, result);
    return result;
}
