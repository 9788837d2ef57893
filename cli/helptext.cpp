#include "helptext.h"

namespace cli {

namespace {
constexpr char kProgramHelp[] =
    "Usage: reactonomix-calc [--lang CODE] [--json] COMMAND [ARGUMENTS]\n"
    "\n"
    "Sizes the capacitors and inductors of the 26 LC circuits of Reactonomix without a window.\n"
    "\n"
    "Commands:\n"
    "  list                         the modules: number and name\n"
    "  describe MODULE              the inputs and outputs: symbol, unit, description\n"
    "  calc MODULE SYMBOL=VALUE...  one line \"SYMBOL [unit] value\" per output\n"
    "  calc MODULE --csv            rows of inputs from standard input, outputs appended\n"
    "\n"
    "MODULE is a module's number, 1 to 26 (as in module_01 ... module_26), or its exact name.\n"
    "\n"
    "Options:\n"
    "  --json        JSON output; \"ok\": false with the reason when something failed\n"
    "  --lang CODE   language of module names and descriptions, e.g. hu (else LANG)\n"
    "  -h, --help    this help; \"reactonomix-calc COMMAND --help\" for one command\n"
    "  --version     the version: \"Reactonomix v0.1.1\"\n"
    "\n"
    "Exit status: 0 success, 1 a calculation failed, 2 a usage error or bad input.\n";

constexpr char kListHelp[] =
    "Usage: reactonomix-calc list [--json] [--lang CODE]\n"
    "\n"
    "Prints one line per module: its number (as in module_NN) and its name.\n";

constexpr char kDescribeHelp[] =
    "Usage: reactonomix-calc describe MODULE [--json] [--lang CODE]\n"
    "\n"
    "Prints the module's inputs and outputs: symbol, unit and description.\n"
    "MODULE is the module's number, 1 to 26, or its exact name.\n";

constexpr char kCalcHelp[] =
    "Usage: reactonomix-calc calc MODULE SYMBOL=VALUE... [--json] [--lang CODE]\n"
    "       reactonomix-calc calc MODULE --csv < inputs.csv > results.csv\n"
    "\n"
    "Calculates the module and prints one line per output: \"SYMBOL [unit] value\", the\n"
    "worksheet's format with \".\" as the decimal point. VALUE follows the worksheet's grammar\n"
    "(\"1.5\", \"1,5\", \"2e3\"); an input not given counts as 0.\n"
    "\n"
    "--csv reads rows from standard input: the first line names input symbols, each further\n"
    "line holds their values. Every row is written back with the outputs and an error column\n"
    "appended; a bad row gets its reason there and the run goes on. Exit status 2 when a row\n"
    "was bad, else 1 when a calculation failed.\n";
}  // namespace

const char* HelpText(Command command) {
    switch (command) {
        case Command::List:
            return kListHelp;
        case Command::Describe:
            return kDescribeHelp;
        case Command::Calc:
            return kCalcHelp;
        case Command::None:
            break;
    }
    return kProgramHelp;
}

}  // namespace cli
