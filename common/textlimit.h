#pragma once

// The longest text the program keeps from a line of outside or typed input: a settings line
// and each setting, a typed value, a command line with its target, the version file's line.
inline constexpr int kMaxTextLength = 255;
