#include "valuetext.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "textlimit.h"

namespace valuetext {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The grammar on all of `text`, with no cut.
std::optional<double> readWhole(std::string_view text) {
    if (text.empty()) return 0.0;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t numberBegin = i;  // from here on from_chars reads it
    const std::size_t intBegin = i;
    while (i < n && isDigit(text[i])) ++i;
    const std::size_t intEnd = i;
    std::size_t fracBegin = i, fracEnd = i, comma = std::string_view::npos;
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        if (text[i] == ',') comma = i;
        fracBegin = ++i;
        while (i < n && isDigit(text[i])) ++i;
        fracEnd = i;
    }
    if (intEnd == intBegin && fracEnd == fracBegin) return std::nullopt;  // no digit at all
    long long exponent = 0;  // saturated: only its sign and rough size matter past the range
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
        const std::size_t exponentBegin = i;
        for (; i < n && isDigit(text[i]); ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
        if (i == exponentBegin) return std::nullopt;
        if (exponentNegative) exponent = -exponent;
    }
    if (i != n) return std::nullopt;

    std::string_view number = text.substr(numberBegin);
    std::string withPoint;
    if (comma != std::string_view::npos) {
        withPoint.assign(number);
        withPoint[comma - numberBegin] = '.';
        number = withPoint;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (end != number.data() + number.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Past one end of the doubles: the decimal order of the first non-zero digit says which.
        long long order = 0;
        std::size_t j = intBegin;
        while (j < intEnd && text[j] == '0') ++j;
        if (j < intEnd) {
            order = static_cast<long long>(intEnd - j) - 1;
        } else {
            j = fracBegin;
            while (j < fracEnd && text[j] == '0') ++j;
            order = -static_cast<long long>(j - fracBegin) - 1;
        }
        if (order + exponent > 0) return std::nullopt;  // beyond the largest double
        value = 0.0;                                    // below the smallest: zero
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// An odd multiple of 1/16 ends in 5 at the fourth decimal: the exact half that three decimals
// must round away from zero (the formatter would round it to even).
bool isExactHalf(double value) {
    if (!(std::fabs(value) < 0x1p49)) return false;  // no 1/16 steps left up there
    const double sixteenths = value * 16;
    return sixteenths == std::trunc(sixteenths) && std::fmod(sixteenths, 2.0) != 0;
}

}  // namespace

std::optional<double> read(std::string_view text) {
    if (text.size() <= std::size_t(kMaxTextLength)) {
        // Most values are plain unsigned decimals, which from_chars takes whole by itself; its
        // own forms beyond the grammar ("inf", "nan", a leading "-") never start with a digit
        // or a point, and anything it stops short of goes the grammar's way.
        if (!text.empty() && (isDigit(text[0]) || text[0] == '.')) {
            double value = 0.0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (end == text.data() + text.size() && error == std::errc()) return value;
        }
        return readWhole(text);
    }
    const std::optional<double> whole = readWhole(text);
    // Guard the cut, not the number: the first 255 characters must already say the same.
    const std::optional<double> cut = readWhole(text.substr(0, kMaxTextLength));
    if (!whole || !cut || *whole != *cut) return std::nullopt;
    return whole;
}

void appendShown(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    // The largest double has 309 integer digits; sign, point and four decimals on top.
    char buffer[330];
    char* end = nullptr;
    if (!isExactHalf(value)) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    } else {
        // Four decimals are exact here and end in 5; the third is 2 or 7 (1/16 = .0625,
        // 3/16 = .1875, …), so dropping the 5 and adding one to it never carries further.
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4).ptr;
        --end;
        ++end[-1];
    }
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    const bool negative = buffer[0] == '-';
    const char* digits = buffer + negative;
    if (*digits == '0') ++digits;  // "0.5" -> ".5", "0" -> ""
    if (digits == end) return;
    if (negative) out.push_back('-');
    out.append(digits, std::size_t(end - digits));
}

void appendExact(std::string& out, double value) {
    if (value == 0.0) {
        out.push_back('0');
        return;
    }
    if (!std::isfinite(value)) {
        appendShown(out, value);
        return;
    }
    // The shortest digits that read back, as "d.ddde±x": split them from their exponent.
    char buffer[40];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific)
                          .ptr;
    const char* e = static_cast<const char*>(std::memchr(buffer, 'e', std::size_t(end - buffer)));
    std::string digits(1, buffer[0]);
    if (buffer[1] == '.') digits.append(buffer + 2, std::size_t(e - (buffer + 2)));
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);

    if (value < 0) out.push_back('-');
    const int count = int(digits.size());
    if (exponent >= -7 && exponent < 21) {
        const int before = exponent + 1;  // digits before the point
        if (before <= 0) {
            out.push_back('.');
            out.append(std::size_t(-before), '0');
            out += digits;
        } else if (before >= count) {
            out += digits;
            out.append(std::size_t(before - count), '0');
        } else {
            out.append(digits, 0, std::size_t(before));
            out.push_back('.');
            out.append(digits, std::size_t(before));
        }
        return;
    }
    out.push_back(digits[0]);
    if (count > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    out.push_back('e');
    out += std::to_string(exponent);
}

}  // namespace valuetext
