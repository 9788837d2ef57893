#include "measured.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

#include "safefile.h"

namespace drivers {
namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}
bool separator(char c) {
    return blank(c) || c == ',' || c == ';';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}
// Control characters other than blanks and line ends mark a file that is not text.
bool control(unsigned char c) {
    return (c < 0x20 && !blank(char(c)) && c != '\n' && c != '\r') || c == 0x7f;
}

bool comment(std::string_view s) {
    const char c = s.front();
    return c == '*' || c == ';' || c == '#' || c == '!' || c == '\'' || s.starts_with("//");
}

enum class Field { Ok, NotANumber, NotFinite };

Field number(std::string_view s, double& out) {
    // from_chars takes no '+' sign; one is allowed, and nothing may follow it but the number.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return Field::NotANumber;
    }
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (end != s.data() + s.size()) return Field::NotANumber;
    if (ec == std::errc::result_out_of_range) return Field::NotFinite;
    if (ec != std::errc()) return Field::NotANumber;
    return std::isfinite(out) ? Field::Ok : Field::NotFinite;
}

struct LineFields {
    Problem problem;
    double value[3] = {};
};

// Splits a trimmed, non-empty data line into its first three numbers (see parseMeasured).
LineFields fields(std::string_view s, std::int64_t line) {
    LineFields out;
    auto fail = [&](ReadError e, int column) {
        out.problem = {e, line, column};
        return out;
    };
    // The separator runs: a run of blanks with at most one comma or semicolon in it.
    bool bareDigitComma = false, otherSeparator = false;
    std::string_view parts[3];
    int count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t start = i;
        while (i < s.size() && !separator(s[i])) ++i;
        const std::string_view field = s.substr(start, i - start);
        if (field.empty()) return fail(ReadError::NotANumber, count + 1);
        if (count < 3) parts[count] = field;
        ++count;
        // The line is trimmed, so a separator run always has a field after it.
        const std::size_t runStart = i;
        int marks = 0;
        for (; i < s.size() && separator(s[i]); ++i)
            if (s[i] == ',' || s[i] == ';') ++marks;
        const std::string_view run = s.substr(runStart, i - runStart);
        if (run.empty()) break;
        // Two commas or semicolons in a row leave an empty field between them.
        if (marks > 1) return fail(ReadError::NotANumber, count + 1);
        if (run != ",")
            otherSeparator = true;
        else if (digit(s[runStart - 1]) && digit(s[i]))
            bareDigitComma = true;
    }
    // "6,2" between blank or semicolon separators is a number written with a decimal comma.
    if (bareDigitComma && otherSeparator) return fail(ReadError::DecimalComma, 0);
    if (count < 3) return fail(ReadError::TooFewColumns, 0);
    for (int k = 0; k < 3; ++k) {
        switch (number(parts[k], out.value[k])) {
            case Field::Ok:
                break;
            case Field::NotANumber:
                return fail(ReadError::NotANumber, k + 1);
            case Field::NotFinite:
                return fail(ReadError::NotFinite, k + 1);
        }
    }
    return out;
}

// The phase moved by whole turns to within 180° of the previous point's. It is first brought
// within half a turn of zero (exactly, at any size): a figure of 1e26° has no whole turns to
// spare at double precision, and moving it by them would land anywhere.
double unwrapped(double previous, double phase) {
    const double within = std::remainder(phase, 360.0);
    const double turns = std::round((previous - within) / 360.0);
    return within + 360.0 * turns;
}

// The interval [i, i+1] and the log-frequency fraction t of `hz`; false outside the data.
bool locate(const Measured& m, double hz, std::size_t& i, double& t) {
    const std::size_t n = m.hz.size();
    if (n < 2 || !(hz > 0) || !std::isfinite(hz)) return false;
    constexpr double kSlack = 1e-9;
    if (hz < m.hz.front() * (1 - kSlack) || hz > m.hz.back() * (1 + kSlack)) return false;
    hz = std::clamp(hz, m.hz.front(), m.hz.back());
    // The first point above hz, kept within 1 … n−1 so that [i, i+1] is an interval.
    const auto above = std::size_t(std::upper_bound(m.hz.begin(), m.hz.end(), hz) - m.hz.begin());
    i = std::clamp<std::size_t>(above, 1, n - 1) - 1;
    // Differences of logs, not logs of ratios: the ratio of far-apart points may overflow.
    const double from = std::log(m.hz[i]);
    t = (std::log(hz) - from) / (std::log(m.hz[i + 1]) - from);
    return true;
}

}  // namespace

ReadResult parseMeasured(const QByteArray& bytes, FileKind kind) {
    ReadResult result;
    auto refuse = [&](ReadError e, std::int64_t line, int column = 0) {
        result.problem = {e, line, column};
        return result;
    };
    if (bytes.size() > kMaxFileBytes) return refuse(ReadError::TooLarge, 0);
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));

    // One pass for the verdict on binary files, whatever their first lines hold, and for the
    // number of lines: the vectors are reserved once for the most data lines the file can
    // hold, so they never grow by copying (a large file's peak memory stays near its size plus
    // its data).
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lineEnds;
        else if (control((unsigned char)c))
            return refuse(ReadError::Binary, std::int64_t(lineEnds) + 1);
    }
    auto data = std::make_shared<Measured>();
    data->kind = kind;
    const std::size_t room = std::min<std::size_t>(lineEnds + 1, std::size_t(kMaxPoints) + 1);
    data->hz.reserve(room);
    data->magnitude.reserve(room);
    data->phaseDeg.reserve(room);

    std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::int64_t line = 0;
    while (pos < text.size()) {
        ++line;
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view s = text.substr(pos, end - pos);
        pos = end + (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
                             text[end + 1] == '\n'
                         ? 2
                         : 1);
        while (!s.empty() && blank(s.front())) s.remove_prefix(1);
        while (!s.empty() && separator(s.back())) s.remove_suffix(1);
        if (s.empty() || comment(s)) continue;

        const LineFields f = fields(s, line);
        if (f.problem.error != ReadError::None) {
            result.problem = f.problem;
            return result;
        }
        const double hz = f.value[0], magnitude = f.value[1], phase = f.value[2];
        if (!(hz > 0)) return refuse(ReadError::FrequencyNotPositive, line, 1);
        if (kind == FileKind::Impedance && !(magnitude > 0))
            return refuse(ReadError::ImpedanceNotPositive, line, 2);
        if (!data->hz.empty() && !(hz > data->hz.back()))
            return refuse(ReadError::FrequencyNotIncreasing, line, 1);
        if (std::int64_t(data->hz.size()) >= kMaxPoints)
            return refuse(ReadError::TooManyPoints, line);
        const double u = data->phaseDeg.empty() ? phase : unwrapped(data->phaseDeg.back(), phase);
        if (!std::isfinite(u)) return refuse(ReadError::NotFinite, line, 3);
        data->hz.push_back(hz);
        data->magnitude.push_back(magnitude);
        data->phaseDeg.push_back(u);
    }
    if (data->hz.size() < 2) return refuse(ReadError::TooFewPoints, 0);
    result.data = std::move(data);
    return result;
}

ReadResult readMeasuredFile(const QString& path, FileKind kind) {
    const safefile::ReadResult read = safefile::ReadBounded(path, kMaxFileBytes);
    if (!read.ok) {
        const QFileInfo info(path);
        ReadResult result;
        result.problem.error = info.isFile() && info.size() > kMaxFileBytes
                                   ? ReadError::TooLarge
                                   : ReadError::NotReadable;
        return result;
    }
    return parseMeasured(read.bytes, kind);
}

FileKind kindOfPath(const QString& path) {
    return path.endsWith(QLatin1String(".frd"), Qt::CaseInsensitive) ? FileKind::Response
                                                                     : FileKind::Impedance;
}

QString problemText(const Problem& p) {
    const QString line = QString::number(p.line);
    const QString column = QString::number(p.column);
    switch (p.error) {
        case ReadError::None:
            return {};
        case ReadError::NotReadable:
            return QCoreApplication::translate(
                "drivers",
                "The file cannot be read: it is missing, not a regular file, or not "
                "readable.");
        case ReadError::TooLarge:
            return QCoreApplication::translate("drivers", "The file is larger than %1 MB.")
                .arg(kMaxFileBytes / (1024 * 1024));
        case ReadError::Binary:
            return QCoreApplication::translate(
                       "drivers", "Line %1: a control character; this is not a text file.")
                .arg(line);
        case ReadError::DecimalComma:
            return QCoreApplication::translate(
                       "drivers",
                       "Line %1: a decimal comma; write numbers with a decimal point (6.2, not "
                       "6,2).")
                .arg(line);
        case ReadError::TooFewColumns:
            return QCoreApplication::translate(
                       "drivers", "Line %1: fewer than three columns (frequency, value, phase).")
                .arg(line);
        case ReadError::NotANumber:
            return QCoreApplication::translate("drivers", "Line %1, column %2: not a number.")
                .arg(line, column);
        case ReadError::NotFinite:
            return QCoreApplication::translate(
                       "drivers", "Line %1, column %2: the number is infinite or out of range.")
                .arg(line, column);
        case ReadError::FrequencyNotPositive:
            return QCoreApplication::translate("drivers", "Line %1: the frequency is not positive.")
                .arg(line);
        case ReadError::ImpedanceNotPositive:
            return QCoreApplication::translate("drivers", "Line %1: the impedance is not positive.")
                .arg(line);
        case ReadError::FrequencyNotIncreasing:
            return QCoreApplication::translate(
                       "drivers",
                       "Line %1: the frequency is not higher than on the data line before.")
                .arg(line);
        case ReadError::TooManyPoints:
            return QCoreApplication::translate("drivers", "Line %1: more than %2 data lines.")
                .arg(line)
                .arg(kMaxPoints);
        case ReadError::TooFewPoints:
            return QCoreApplication::translate("drivers",
                                               "The file holds fewer than two data lines.");
    }
    return {};
}

Level levelAt(const Measured& m, double hz) {
    std::size_t i = 0;
    double t = 0;
    if (!locate(m, hz, i, t)) return {};
    Level out;
    out.inside = true;
    out.phaseDeg = std::lerp(m.phaseDeg[i], m.phaseDeg[i + 1], t);
    // |Z| in logs: its neighbours' ratio may not fit in a double.
    out.magnitude =
        m.kind == FileKind::Impedance
            ? std::exp(std::lerp(std::log(m.magnitude[i]), std::log(m.magnitude[i + 1]), t))
            : std::lerp(m.magnitude[i], m.magnitude[i + 1], t);
    return out;
}

Sample sampleAt(const Measured& m, double hz) {
    const Level l = levelAt(m, hz);
    if (!l.inside) return {};
    const double size =
        m.kind == FileKind::Impedance ? l.magnitude : std::pow(10.0, l.magnitude / 20);
    return {true, std::polar(size, l.phaseDeg * std::numbers::pi / 180)};
}

}  // namespace drivers
