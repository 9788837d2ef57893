#pragma once

// What both programs set for their whole process before anything else runs. Free of Qt, so the
// program entry that links no Qt library can call it.
namespace platform {

// A write past a file-size limit (a shell's "ulimit -f", prlimit --fsize) fails with an error,
// as on a full disk, instead of ending the process: the program reports it and goes on.
void IgnoreFileSizeLimitSignal();

}  // namespace platform
