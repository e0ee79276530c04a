#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace GameFramework::NumberText {

// Whole numbers as the framework's text formats write them: optional blanks (tab, line feed,
// vertical tab, form feed, carriage return, space) around an optional sign and decimal digits.
// Nothing when the text is not such a number or the value does not fit.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);

// A decimal number with point, optional group commas in the whole part and optional exponent,
// blanks around it; also "Infinity", "-Infinity" and "NaN". Nothing when it does not parse or
// its magnitude is beyond a double.
std::optional<double> ParseDouble(std::string_view text);

// The general number text with at most `digits` significant digits: plain notation while the
// decimal exponent is from -5 (exclusive) to `digits` (exclusive), else "1.5E+20" / "1E-05".
std::string FormatGeneral(double value, int digits);
// The value that FormatGeneral(value, digits) reads back as through ParseDouble, found without the
// text; nothing for a value that is not normal (zero, subnormal, infinite, NaN), which callers take
// through the text.
std::optional<double> RoundGeneral(double value, int digits);
// 15 significant digits for doubles, 7 for floats.
inline std::string Format(double value) {
    return FormatGeneral(value, 15);
}
inline std::string Format(float value) {
    return FormatGeneral(value, 7);
}
std::string Format(std::int64_t value);
inline std::string Format(std::int32_t value) {
    return Format(static_cast<std::int64_t>(value));
}

}  // namespace GameFramework::NumberText
