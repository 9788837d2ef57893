#include "csv.h"

#include <algorithm>
#include <cstring>

namespace cli {

bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
    std::size_t count = 0;
    auto nextField = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        std::string& f = fields[count++];
        f.clear();
        return f;
    };
    std::size_t i = 0;
    while (true) {
        std::string& field = nextField();
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                const std::size_t quote = line.find('"', i);
                if (quote == std::string_view::npos) {
                    fields.resize(count);
                    return false;
                }
                field.append(line.substr(i, quote - i));
                i = quote + 1;
                if (i < line.size() && line[i] == '"') {  // a doubled quote stands for one
                    field.push_back('"');
                    ++i;
                    continue;
                }
                break;
            }
            if (i < line.size() && line[i] != ',') {
                fields.resize(count);
                return false;
            }
        } else {
            const std::size_t comma = std::min(line.find(',', i), line.size());
            field.assign(line.substr(i, comma - i));
            i = comma;
        }
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    fields.resize(count);
    return true;
}

void AppendCsvField(std::string& out, std::string_view field) {
    // One pass over the bytes: find_first_of would search the set once per byte.
    bool plain = true;
    for (char c : field) plain = plain && c != ',' && c != '"' && c != '\r' && c != '\n';
    if (plain) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

LineReader::LineReader(Source source, std::size_t maxLine, std::size_t bufferSize)
    : source_(std::move(source)), maxLine_(maxLine), buffer_(std::max(bufferSize, maxLine + 2)) {}

bool LineReader::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    const std::size_t got = source_(buffer_.data() + end_, buffer_.size() - end_);
    if (got == 0) eof_ = true;
    end_ += got;
    return got > 0;
}

bool LineReader::next(std::string& line, bool& tooLong) {
    std::string_view view;
    const bool more = next(view, tooLong);
    line.assign(view);
    return more;
}

bool LineReader::next(std::string_view& line, bool& tooLong) {
    line = {};
    tooLong = false;
    // Takes the held bytes up to `stop` as the line, without a "\r" before the line end.
    auto take = [&](std::size_t stop) {
        if (tooLong) return;
        if (stop > begin_ && buffer_[stop - 1] == '\r') --stop;
        if (stop - begin_ > maxLine_) {
            tooLong = true;
            return;
        }
        line = std::string_view(buffer_.data() + begin_, stop - begin_);
    };
    std::size_t scanned = 0;  // bytes after begin_ known to hold no line end
    while (true) {
        const char* from = buffer_.data() + begin_ + scanned;
        const void* nl = std::memchr(from, '\n', end_ - begin_ - scanned);
        if (nl) {
            const std::size_t at = static_cast<const char*>(nl) - buffer_.data();
            take(at);
            begin_ = at + 1;
            return true;
        }
        scanned = end_ - begin_;
        if (scanned > maxLine_ + 1) {
            // Beyond the limit with no line end in sight: drop what is held, find the end.
            tooLong = true;
            begin_ = end_;
            scanned = 0;
        }
        if (!fill()) {
            if (end_ == begin_) return tooLong;  // a too-long line may end with the input
            take(end_);
            begin_ = end_;
            return true;
        }
    }
}

}  // namespace cli
