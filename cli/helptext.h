#pragma once

#include "cliargs.h"

namespace cli {

// The help of the program, or of one command.
const char* HelpText(Command command);

}  // namespace cli
