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
    "  netlist MODULE SYMBOL=VALUE...\n"
    "                               the sized circuit as a SPICE netlist\n"
    "  response MODULE SYMBOL=VALUE... [--points N]\n"
    "                               the sized circuit's frequency response as CSV\n"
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
    "Usage: reactonomix-calc netlist MODULE SYMBOL=VALUE... [DRIVERS] [--json] [--lang CODE]\n"
    "\n"
    "Calculates the module (as calc does) and prints the sized circuit as a SPICE netlist with\n"
    "values in ohms, henries and farads, an AC source and terminations, an \".ac dec\" sweep\n"
    "over f/10 ... 10*f and a \".print ac\" line; \"ngspice -b\" runs it unchanged.\n"
    "A driver given by its impedance file has no R, L and C for a netlist.\n"
    "Crossovers (modules 3-8) take their drivers, as on the Response tab:\n"
    "  --tweeter MODEL, --woofer MODEL  R (the resistor Z, the default); Re=6,Le=0.8m (voice\n"
    "                 coil; with R2=..,L2=.. the semi-inductance form); Re=6,Le=0.05m,fs=800,\n"
    "                 Qms=2,Qes=1.2 (Thiele-Small); or the path of an impedance file (.zma).\n"
    "                 Values take an SI prefix: p n u m k M.\n"
    "  --tweeter-frd FILE, --woofer-frd FILE  the driver's response file (.frd)\n"
    "  --zobel        a Zobel network across each driver modelled with Re and Le\n"
    "  --lpad DB      an L-pad of DB (0 to 60) before the tweeter\n"
    "A bad model or file stops with status 2, naming the field or the file's line.\n"
    "Sample drivers: docs/examples/tweeter-6ohm.zma, woofer-6ohm.zma, tweeter.frd, woofer.frd.\n";

constexpr char kResponseHelp[] =
    "Usage: reactonomix-calc response MODULE SYMBOL=VALUE... [--points N] [DRIVERS] [--json]\n"
    "\n"
    "Calculates the module (as calc does) and prints the sized circuit's response as CSV,\n"
    "\".\" as the decimal point, over f/10 ... 10*f (fmin/10 ... 10*fmax for band sections).\n"
    "Sections: frequency [Hz], S21 [dB], return loss [dB], |Zin| [ohm]; crossovers:\n"
    "frequency [Hz], tweeter [dB], woofer [dB], sum [dB], |Zin| [ohm]. A point that cannot\n"
    "be computed has empty fields.\n"
    "\n"
    "  --points N    N points (2 to 100000) evenly spaced on a log scale over the range;\n"
    "                without it, 50 points per decade as in the netlist's sweep\n"
    "With a response file, three more columns: tweeter SPL [dB], woofer SPL [dB] and\n"
    "acoustic sum [dB], empty where the files do not reach.\n"
    "Crossovers (modules 3-8) take their drivers, as on the Response tab:\n"
    "  --tweeter MODEL, --woofer MODEL  R (the resistor Z, the default); Re=6,Le=0.8m (voice\n"
    "                 coil; with R2=..,L2=.. the semi-inductance form); Re=6,Le=0.05m,fs=800,\n"
    "                 Qms=2,Qes=1.2 (Thiele-Small); or the path of an impedance file (.zma).\n"
    "                 Values take an SI prefix: p n u m k M.\n"
    "  --tweeter-frd FILE, --woofer-frd FILE  the driver's response file (.frd)\n"
    "  --zobel        a Zobel network across each driver modelled with Re and Le\n"
    "  --lpad DB      an L-pad of DB (0 to 60) before the tweeter\n"
    "A bad model or file stops with status 2, naming the field or the file's line.\n"
    "Sample drivers: docs/examples/tweeter-6ohm.zma, woofer-6ohm.zma, tweeter.frd, woofer.frd.\n";
constexpr char kPartsHelp[] =
    "Usage: reactonomix-calc parts MODULE SYMBOL=VALUE... [--series E12] [--power W] [DRIVERS]\n"
    "       [--json]\n"
    "\n"
    "Calculates the module (as calc does) and prints the parts list of the drawn circuit as\n"
    "CSV: symbol, quantity, standard value with its unit, tolerance (5 %) and rating (the peak\n"
    "voltage across a capacitor or the RMS current through an inductor, the largest over the\n"
    "plotted range, at the stated power). RF or audio figures only: a DC voltage comes on top.\n"
    "\n"
    "  --series NAME  standard values from exact, E6, E12, E24, E48, E96 or E192 (default E12)\n"
    "  --power W      power in watts (default 100): delivered to the load of a section, or\n"
    "                 the amplifier's power into the drivers' Z of a crossover\n"
    "The Zobel's and the L-pad's parts follow the list (RZ, CZ, RA1, RA2 with _TW or _WF).\n"
    "Crossovers (modules 3-8) take their drivers, as on the Response tab:\n"
    "  --tweeter MODEL, --woofer MODEL  R (the resistor Z, the default); Re=6,Le=0.8m (voice\n"
    "                 coil; with R2=..,L2=.. the semi-inductance form); Re=6,Le=0.05m,fs=800,\n"
    "                 Qms=2,Qes=1.2 (Thiele-Small); or the path of an impedance file (.zma).\n"
    "                 Values take an SI prefix: p n u m k M.\n"
    "  --tweeter-frd FILE, --woofer-frd FILE  the driver's response file (.frd)\n"
    "  --zobel        a Zobel network across each driver modelled with Re and Le\n"
    "  --lpad DB      an L-pad of DB (0 to 60) before the tweeter\n"
    "A bad model or file stops with status 2, naming the field or the file's line.\n"
    "Sample drivers: docs/examples/tweeter-6ohm.zma, woofer-6ohm.zma, tweeter.frd, woofer.frd.\n";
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
        case Command::None:
            break;
    }
    return kProgramHelp;
}

}  // namespace cli
