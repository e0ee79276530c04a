/*
 * Turns text into numbers and numbers into text by fixed rules of its own. The whole-number
 * parsers share one scan into a sign and an unsigned magnitude, and then check the range of their
 * type. Decimal text is first rewritten into a plain form that std::from_chars accepts. Parsers
 * return nothing on bad or out-of-range text instead of a partial value, while the formatters
 * build their text from digits already rounded to the wanted count.
 */
#include "framework/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace GameFramework::NumberText {
namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
// Comparing directly keeps the result free of the locale.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign and magnitude of a whole number; nothing on a bad text or a magnitude beyond 2^64 - 1.
bool ParseWhole(std::string_view text, bool& negative, std::uint64_t& magnitude) {
    text = TrimBlanks(text);
    negative = false;
    // One sign at most, directly before the digits: "- 5" and "--5" fail in the digit loop, and a
    // lone "-" fails as empty.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    magnitude = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return false;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, as unsigned overflow would wrap unnoticed. After
        // 1844674407370955161, a further 5 gives exactly 2^64 - 1 and passes, while a 6 is
        // refused.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

template <class T>
std::optional<T> ParseSigned(std::string_view text) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ParseWhole(text, negative, magnitude)) {
        return std::nullopt;
    }
    const auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (negative) {
        // The negative side reaches one further than the positive: for 32 bits, "-2147483648"
        // passes and "2147483648" does not.
        if (magnitude > max + 1) {
            return std::nullopt;
        }
        // Negated in unsigned arithmetic so that the smallest value does not overflow.
        return static_cast<T>(static_cast<std::int64_t>(~magnitude + 1));
    }
    if (magnitude > max) {
        return std::nullopt;
    }
    return static_cast<T>(magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseSigned<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseSigned<std::int64_t>(text);
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    // "-0" is accepted as 0; other negative numbers are refused.
    if (!ParseWhole(text, negative, magnitude) || (negative && magnitude != 0)) {
        return std::nullopt;
    }
    return magnitude;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = TrimBlanks(text);
    // These exact spellings, the same ones FormatGeneral writes, are matched before the scan,
    // which takes only digits and their punctuation.
    if (text == "Infinity") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-Infinity") {
        return -std::numeric_limits<double>::infinity();
    }
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::string clean;
    clean.reserve(text.size());
    std::size_t i = 0;
    // A leading plus is dropped because std::from_chars does not accept one.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            clean.push_back('-');
        }
        ++i;
    }
    bool digits = false;
    // Commas are skipped once a digit has been seen, wherever they stand: "1,234.5" and "12,34.5"
    // both read as 1234.5, but ",5" is refused. After the point, a comma ends the scan and the
    // text fails.
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && digits)); ++i) {
        if (text[i] != ',') {
            clean.push_back(text[i]);
            digits = true;
        }
    }
    if (i < text.size() && text[i] == '.') {
        clean.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            clean.push_back(text[i]);
            digits = true;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass while "." does not.
    if (!digits) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            clean.push_back(text[i]);
            ++i;
        }
        const std::size_t start = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            clean.push_back(text[i]);
        }
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (i == start) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // std::from_chars reports too large and too small alike and leaves value untouched, so strtod
    // is asked which it was: "1e-400" gives 0, "1e400" gives infinity and is refused.
    if (ec == std::errc::result_out_of_range) {
        // Too small values become zero or subnormal; too large ones do not parse.
        value = std::strtod(clean.c_str(), nullptr);
        if (std::isinf(value)) {
            return std::nullopt;
        }
        return value;
    }
    if (ec != std::errc() || end != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> RoundGeneral(double value, int digits) {
    if (!std::isnormal(value) || digits < 1) {
        return std::nullopt;
    }
    // The digits of "%.*e", as FormatGeneral writes them; its notation does not change the value.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    if (written.ec != std::errc()) {
        return std::nullopt;
    }
    double rounded = 0;
    const auto [end, ec] = std::from_chars(buffer, written.ptr, rounded);
    if (ec != std::errc() || end != written.ptr) {
        return std::nullopt;
    }
    return rounded;
}

std::string FormatGeneral(double value, int digits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero compares equal too, so it loses its sign.
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    // Needs digits of at least 1. The exponent is read after rounding, so a carry is already in
    // it: 999.9 with 3 digits is "1.00e+03" and comes out as "1E+03".
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    const std::string text = buffer;
    const std::size_t ePos = text.find('e');
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    const bool negative = text[0] == '-';
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (text[i] != '.') {
            mantissa.push_back(text[i]);
        }
    }
    // Drops padding zeros but keeps one digit, so 1.00 leaves "1".
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }

    std::string out = negative ? "-" : "";
    // Plain notation serves exponents from -4 to digits - 1. With 3 digits, 0.00012345 has
    // exponent -4 and mantissa "123", giving "0.", three zeros and "123": 0.000123.
    if (exponent > -5 && exponent < digits) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += mantissa;
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            // Zeros trimmed from the whole part are put back here: 1200000 with 7 digits has
            // mantissa "12" and needs 7 places, so five zeros follow.
            if (mantissa.size() <= whole) {
                out += mantissa;
                out.append(whole - mantissa.size(), '0');
            } else {
                out += mantissa.substr(0, whole);
                out += '.';
                out += mantissa.substr(whole);
            }
        }
        return out;
    }
    out += mantissa[0];
    if (mantissa.size() > 1) {
        out += '.';
        out += mantissa.substr(1);
    }
    char exp[16];
    // The sign is written apart and the exponent has at least two digits, as in "1.5E-07" or
    // "1E+20".
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    out += exp;
    return out;
}

std::string Format(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters. std::to_chars writes no
    // terminating null, so result.ptr marks the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace GameFramework::NumberText
