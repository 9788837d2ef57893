// The batch rows of reactonomix-calc on any bytes: the first byte picks the module, the rest is
// the standard input (a header line, then rows), read through the same line reader and row
// handling as the program; its in-place reading of plain lines must write what the general
// splitter does. Every row written back is one line that splits into the header's columns, the
// outputs and the error column, holds the row's own fields unchanged, and has an error exactly
// when the row was refused, which is exactly when the window would refuse one of its fields
// typed into a cell. The splitter and quoter round-trip.
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "csv.h"
#include "fuzzcheck.h"
#include "moduletable.h"
#include "worksheetrules.h"

using namespace cli;

namespace {
// A short line limit, so the fuzzer reaches the too-long path with small inputs.
constexpr std::size_t kMaxLine = 512;

// Quoting the fields and splitting the line gives the same fields back.
void checkRoundTrip(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line.push_back(',');
        AppendCsvField(line, fields[i]);
    }
    std::vector<std::string> again;
    FUZZ_CHECK(SplitCsvLine(line, again));
    // An empty list writes an empty line, which reads back as one empty field.
    if (fields.empty())
        FUZZ_CHECK(again.size() == 1 && again[0].empty());
    else
        FUZZ_CHECK(again == fields);
}

// `out` from `from` on is one written row: one line that splits into `width` fields.
std::vector<std::string> checkWritten(const std::string& out, std::size_t from, std::size_t width) {
    FUZZ_CHECK(out.size() > from && out.back() == '\n');
    const std::string_view row(out.data() + from, out.size() - from - 1);
    std::vector<std::string> fields;
    FUZZ_CHECK(SplitCsvLine(row, fields));
    FUZZ_CHECK(fields.size() == width);
    return fields;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = (commonproc::LoadModuleTable(), true);
    (void)loaded;
    if (size == 0) return 0;
    const int module = data[0] % commonproc::kModuleCount;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Small reads, so lines cross the buffer's refills.
    LineReader reader(
        [&input](char* buffer, std::size_t room) {
            const std::size_t n = std::min({room, input.size(), std::size_t(97)});
            input.copy(buffer, n);
            input.remove_prefix(n);
            return n;
        },
        kMaxLine, 1024);

    std::string line;
    bool tooLong = false;
    std::vector<std::string> fields;
    if (!reader.next(line, tooLong) || tooLong) return 0;
    FUZZ_CHECK(line.size() <= kMaxLine && line.find('\n') == std::string::npos);
    if (!SplitCsvLine(line, fields)) return 0;
    checkRoundTrip(fields);
    CsvLayout layout;
    QString error;
    if (!LayoutFromHeader(module, fields, layout, error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const std::size_t columns = layout.slotOf.size();
    const std::size_t width = columns + layout.outputSlots.size() + 1;
    FUZZ_CHECK(columns == fields.size());
    {
        std::vector<std::string> header;
        FUZZ_CHECK(layout.header.back() == '\n');
        FUZZ_CHECK(SplitCsvLine(std::string_view(layout.header).substr(0, layout.header.size() - 1),
                                header));
        FUZZ_CHECK(header.size() == width && header.back() == "error");
    }

    std::string out;
    std::string rowError;
    while (reader.next(line, tooLong)) {
        const std::size_t from = out.size();
        if (tooLong) {
            FUZZ_CHECK(line.empty());
            AppendBadRow(layout, "line too long", out);
            const std::vector<std::string> written = checkWritten(out, from, width);
            FUZZ_CHECK(written.back() == "line too long");
            continue;
        }
        FUZZ_CHECK(line.size() <= kMaxLine && line.find('\n') == std::string::npos);
        if (line.empty()) continue;
        // The program's way (a plain line read in place) and the general way write the same.
        std::string byLine, lineError;
        const RowStatus lineStatus = ProcessLine(layout, line, fields, byLine, lineError);
        const bool splitOk = SplitCsvLine(line, fields);
        if (splitOk) checkRoundTrip(fields);
        const RowStatus status = ProcessRow(layout, fields, splitOk, out, rowError);
        FUZZ_CHECK(lineStatus == status && lineError == rowError);
        FUZZ_CHECK(std::string_view(out).substr(from) == byLine);
        const std::vector<std::string> written = checkWritten(out, from, width);
        FUZZ_CHECK((status == RowStatus::Ok) == rowError.empty());
        FUZZ_CHECK(written.back() == rowError);
        if (splitOk && fields.size() == columns)
            FUZZ_CHECK(std::vector<std::string>(written.begin(), written.begin() + columns) ==
                       fields);
        // A good row has a number in every output column.
        if (status == RowStatus::Ok)
            for (std::size_t c = columns; c + 1 < width; ++c) FUZZ_CHECK(!written[c].empty());
        // The batch reads each field as the window reads the same text typed into a cell.
        if (splitOk && fields.size() == columns) {
            bool allRead = true;
            for (const std::string& field : fields)
                allRead =
                    allRead && parseValue(QString::fromUtf8(field.data(), qsizetype(field.size())));
            FUZZ_CHECK(allRead == (status != RowStatus::BadInput));
        }
    }
    return 0;
}
