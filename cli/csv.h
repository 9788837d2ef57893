#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// CSV rows for the batch mode, one record per line: comma-separated fields, a field in double
// quotes may hold commas and doubled quotes. Plain bytes, no QString per row.
namespace cli {

// Splits one line (its line end already removed) into `fields`, reusing their storage. False
// for a quote left open or text after a closing quote.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields);

// Appends `field`, quoted when it holds a comma, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view field);

// Reads lines from a source of bytes through one large buffer. A line longer than `maxLine`
// is skipped whole and reported as too long, so one endless line cannot fill the memory.
class LineReader {
public:
    // Fills the buffer it is given, returns how many bytes it put there; 0 at the end.
    using Source = std::function<std::size_t(char*, std::size_t)>;

    LineReader(Source source, std::size_t maxLine, std::size_t bufferSize = 1 << 20);

    // The next line without its "\n" or "\r\n"; false at the end of the input. `tooLong` tells
    // that the line was longer than the limit (and `line` is then empty).
    bool next(std::string& line, bool& tooLong);
    // The same without a copy: `line` points into the buffer and holds until the next call.
    bool next(std::string_view& line, bool& tooLong);

private:
    bool fill();

    Source source_;
    std::size_t maxLine_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
};

}  // namespace cli
