// The floor of the batch benchmark: the least a program must do for `reactonomix-calc calc
// MODULE --csv`. It reads rows of plain numbers from standard input with std::from_chars, sizes
// them with the module's own formulas on plain doubles, and writes each row back with its
// outputs in three decimals by std::to_chars, through one large buffer each way. No quoting,
// no grammar, no checks: tools/bench-cli.sh times the program against this.
// Usage: bench_cli_floor MODULE < rows.csv > out.csv
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "moduletable.h"

namespace {

constexpr std::size_t kChunk = 1 << 20;

// Sizes one row ("a,b,…" without its line end) and appends it with its outputs to `out`.
void sizeRow(const CircuitModule& module, int outputs, const char* begin, const char* end,
             std::string& out) {
    CircuitModule::Values in{}, result{};
    int slot = 0;
    for (const char* p = begin; p < end && slot < kSlots; ++slot) {
        const auto parsed = std::from_chars(p, end, in[slot]);
        p = parsed.ptr + 1;  // past the comma
    }
    module.ComputeUnguarded(in, result);
    out.append(begin, end);
    char number[400];
    for (int s = 0; s < outputs; ++s) {
        out.push_back(',');
        const auto written =
            std::to_chars(number, number + sizeof number, result[s], std::chars_format::fixed, 3);
        out.append(number, written.ptr);
    }
    out += ",\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: bench_cli_floor MODULE < rows.csv > out.csv\n", stderr);
        return 2;
    }
    commonproc::LoadModuleTable();
    const auto index = static_cast<ModuleIndex>(std::atoi(argv[1]) - 1);
    const CircuitModule& module = *commonproc::ModuleAt(index);
    int outputs = 0;
    while (outputs < kSlots && !commonproc::OutputDescriptors[index][outputs].isEmpty()) ++outputs;

    std::vector<char> buffer(kChunk);
    std::size_t held = 0;
    std::string out;
    out.reserve(kChunk + 4096);
    bool header = true;
    while (true) {
        const std::size_t got = std::fread(buffer.data() + held, 1, buffer.size() - held, stdin);
        held += got;
        const char* line = buffer.data();
        const char* const last = buffer.data() + held;
        while (const char* nl = static_cast<const char*>(std::memchr(line, '\n', last - line))) {
            if (header) {
                out.append(line, nl);
                out += ",outputs,error\n";
                header = false;
            } else if (nl > line) {
                sizeRow(module, outputs, line, nl, out);
            }
            line = nl + 1;
            if (out.size() >= kChunk) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
        held = std::size_t(last - line);
        std::memmove(buffer.data(), line, held);
        if (got == 0) break;
    }
    if (held > 0 && !header) sizeRow(module, outputs, buffer.data(), buffer.data() + held, out);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
