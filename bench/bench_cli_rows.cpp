// Rows per second of reactonomix-calc's batch steps in-process: the CSV file is read into
// memory first, then every row is split, parsed, calculated and formatted into a buffer that
// is dropped instead of written. Usage: bench_cli_rows MODULE FILE.csv
#include <QByteArray>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "batch.h"
#include "csv.h"
#include "moduletable.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: bench_cli_rows MODULE FILE.csv\n", stderr);
        return 2;
    }
    commonproc::LoadModuleTable();
    const int module = QByteArray(argv[1]).toInt() - 1;
    std::ifstream file(argv[2]);
    std::string header;
    std::getline(file, header);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));

    std::vector<std::string> fields;
    cli::CsvLayout layout;
    QString error;
    if (!cli::SplitCsvLine(header, fields) ||
        !cli::LayoutFromHeader(module, fields, layout, error)) {
        std::fprintf(stderr, "bad header: %s\n", qPrintable(error));
        return 2;
    }
    std::string out, rowError;
    std::size_t bytes = 0, bad = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& line : lines) {
        if (cli::ProcessLine(layout, line, fields, out, rowError) != cli::RowStatus::Ok) ++bad;
        if (out.size() >= (1 << 16)) {
            bytes += out.size();
            out.clear();
        }
    }
    bytes += out.size();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("in-process: %zu rows in %.3f s = %.0f rows/s (%zu bad, %zu bytes formatted)\n",
                lines.size(), seconds, lines.size() / seconds, bad, bytes);
    return 0;
}
