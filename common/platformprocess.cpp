#include "platformprocess.h"

#include <csignal>

namespace platform {

void IgnoreFileSizeLimitSignal() {
#ifdef SIGXFSZ
    // By default SIGXFSZ ends the process, with nothing said and the worksheet lost. Ignored,
    // the write returns EFBIG, which every save and every output of the programs checks.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace platform
