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
    "  circuit MODULE               the circuit description as JSON\n"
    "  netlist MODULE SYMBOL=VALUE... [--from F --to F]\n"
    "                               the sized circuit as a SPICE netlist\n"
    "  response MODULE SYMBOL=VALUE... [--points N] [--from F --to F]\n"
    "                               the sized circuit's frequency response as CSV\n"
    "  touchstone MODULE SYMBOL=VALUE... [--from F --to F]\n"
    "                               a section's or matching network's S-parameters as a\n"
    "                               Touchstone 1.1 file (.s2p)\n"
    "  parts MODULE SYMBOL=VALUE... [--series E12] [--power W]\n"
    "                               the parts list: standard values and ratings, as CSV\n"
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
constexpr char kCircuitHelp[] =
    "Usage: reactonomix-calc circuit MODULE [--json]\n"
    "\n"
    "Prints the module's circuit as drawn, as JSON: its arms of series and parallel groups,\n"
    "each inductor and capacitor with the output slot whose value it takes, the ports and the\n"
    "parts count. MODULE is the module's number, 1 to 26, or its exact name.\n";

constexpr char kNetlistHelp[] =
    "Usage: reactonomix-calc netlist MODULE SYMBOL=VALUE... [--from F --to F] [--json]\n"
    "\n"
    "Calculates the module (as calc does) and prints the sized circuit as a SPICE netlist with\n"
    "values in ohms, henries and farads, an AC source and terminations, \".ac\" sweeps that\n"
    "give exactly the response's frequencies over f/10 ... 10*f (at least 50 points per decade,\n"
    "denser in every band and around every edge) and a \".print ac\" line, with comments that\n"
    "say how its columns give the response's figures; \"ngspice -b\" runs it unchanged.\n"
    "\n"
    "  --from F, --to F  the range, in the module's frequency unit (kHz or MHz)\n";

constexpr char kResponseHelp[] =
    "Usage: reactonomix-calc response MODULE SYMBOL=VALUE... [--points N] [--json]\n"
    "\n"
    "Calculates the module (as calc does) and prints the sized circuit's response as CSV,\n"
    "\".\" as the decimal point, over f/10 ... 10*f (fmin/10 ... 10*fmax for band sections).\n"
    "Sections: frequency [Hz], S21 [dB], return loss [dB], |Zin| [ohm]; crossovers:\n"
    "frequency [Hz], tweeter [dB], woofer [dB], sum [dB], |Zin| [ohm]. A point that cannot\n"
    "be computed has empty fields.\n"
    "\n"
    "Sections also: S21 phase [deg], group delay [s]; crossovers: tweeter phase [deg],\n"
    "woofer phase [deg].\n"
    "\n"
    "  --points N    N points (2 to 100000) evenly spaced on a log scale over the range;\n"
    "                without it, the netlist's points: at least 50 per decade, denser in\n"
    "                every band and around every edge\n"
    "  --from F, --to F  the range, in the module's frequency unit (kHz or MHz)\n";
constexpr char kTouchstoneHelp[] =
    "Usage: reactonomix-calc touchstone MODULE SYMBOL=VALUE... [--from F --to F] [--json]\n"
    "\n"
    "Calculates the module (as calc does) and prints the two-port of a filter section or\n"
    "matching network as a Touchstone 1.1 file: S11, S21, S12, S22 in dB and degrees at the\n"
    "response's frequencies, referenced to the source termination. With an unequal load, port\n"
    "2 is the load behind an ideal transformer to the source's resistance (the file says so),\n"
    "so S11 and S21 are those between the circuit's own terminations. Crossovers have none.\n"
    "\n"
    "  --from F, --to F  the range, in the module's frequency unit (kHz or MHz)\n";
constexpr char kPartsHelp[] =
    "Usage: reactonomix-calc parts MODULE SYMBOL=VALUE... [--series E12] [--power W] [--json]\n"
    "\n"
    "Calculates the module (as calc does) and prints the parts list of the drawn circuit as\n"
    "CSV: symbol, quantity, standard value with its unit, tolerance (5 %) and rating (the peak\n"
    "voltage across a capacitor or the RMS current through an inductor, the largest over the\n"
    "plotted range, at the stated power). RF or audio figures only: a DC voltage comes on top.\n"
    "\n"
    "  --series NAME  standard values from exact, E6, E12, E24, E48, E96 or E192 (default E12)\n"
    "  --power W      power in watts (default 100): delivered to the load of a section, or\n"
    "                 the amplifier's power into the drivers' Z of a crossover\n";
}  // namespace

const char* HelpText(Command command) {
    switch (command) {
        case Command::List:
            return kListHelp;
        case Command::Describe:
            return kDescribeHelp;
        case Command::Calc:
            return kCalcHelp;
        case Command::Circuit:
            return kCircuitHelp;
        case Command::Netlist:
            return kNetlistHelp;
        case Command::Response:
            return kResponseHelp;
        case Command::Parts:
            return kPartsHelp;
        case Command::Touchstone:
            return kTouchstoneHelp;
        case Command::None:
            break;
    }
    return kProgramHelp;
}

}  // namespace cli
