#include "framework/core/Utility.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "engine/ResetRegistry.h"
#include "framework/core/FileManager.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/MD5Utils.h"
#include "framework/core/RandomHelper.h"

namespace GameFramework::Utility::Text {
namespace {

// A starting size only; longer results make the buffer grow.
constexpr std::size_t kBuilderCapacity = 1024;

// One buffer per thread, so formatting on several threads needs no lock. Its content is valid only
// within one FormatItems call, which clears it first and returns a copy.
std::string& Builder() {
    thread_local std::string builder = [] {
        std::string s;
        s.reserve(kBuilderCapacity);
        return s;
    }();
    return builder;
}

[[noreturn]] void BadFormat() {
    throw GameFrameworkException("Input string was not in a correct format.");
}

// Characters of a UTF-8 text, as alignment counts them.
std::size_t CharacterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a two-byte letter such
    // as é counts once. Combining marks count as characters of their own.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "1234567" -> "1,234,567".
std::string Grouped(std::string_view digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: for seven digits at i = 1 (six
        // left) and i = 4 (three left). The i > 0 test keeps "123" from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

// The magnitude of `value` with `decimals` decimals, midpoints rounded away from zero, as the
// exact binary value says (0.125 gives 0.13, while 1.005, just below its midpoint, gives 1.00).
// Integer part and decimals apart; the sign is the caller's.
std::pair<std::string, std::string> FixedDigits(double value, int decimals) {
    // Forty further digits show whether the value lies exactly on a midpoint.
    constexpr int kExtra = 40;
    // Large enough for the widest case: 309 integer digits, the point and 99 + 40 decimals come to
    // 449 characters.
    std::array<char, 512> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                         std::chars_format::fixed, decimals + kExtra);
    if (ec != std::errc()) {
        BadFormat();
    }
    std::string text(buffer.data(), end);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = text.substr(point + 1);
    // The first digit beyond the wanted ones decides alone. The text is of the magnitude, so
    // rounding up here is rounding away from zero once the caller adds the sign.
    const bool up = fraction[static_cast<std::size_t>(decimals)] >= '5';
    fraction.resize(static_cast<std::size_t>(decimals));
    if (up) {
        // Rounds up on the digits as text, so no second binary error creeps in. 9.996 with two
        // decimals gives "999"; the carry turns all three into 0 and puts a 1 in front, "1000",
        // which splits again into "10" and "00".
        std::string all = whole + fraction;
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') {
            all[--i] = '0';
        }
        if (i == 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[i - 1];
        }
        // The number of decimals is fixed, so the cut is counted from the end; a carried digit
        // thus lands in the integer part.
        whole = all.substr(0, all.size() - fraction.size());
        fraction = all.substr(all.size() - fraction.size());
    }
    return {whole, fraction};
}

std::string Hexadecimal(const FormatArg& arg, bool upper) {
    std::uint64_t bits =
        arg.kind == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(arg.signedValue) : arg.unsignedValue;
    // A negative value was sign-extended to 64 bits; the mask cuts it to its own width, so a
    // 32-bit -1 gives ffffffff and not sixteen f's. The test also avoids a shift by 64, which is
    // undefined.
    if (arg.bits < 64) {
        bits &= (std::uint64_t{1} << arg.bits) - 1;
    }
    // 64 bits need at most 16 hexadecimal digits.
    std::array<char, 17> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
    std::string out(buffer.data(), end);
    if (upper) {
        std::transform(out.begin(), out.end(), out.begin(),
                       [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
    }
    return out;
}

// The text of one argument under a format string; empty and "G" give the general text.
std::string FormatValue(const FormatArg& arg, std::string_view spec) {
    // Text arguments ignore the format string altogether, even one that would be refused for a
    // number.
    if (spec.empty() || arg.kind == FormatArg::Kind::Text) {
        return arg.text;
    }
    const char kind = spec[0];
    std::optional<int> precision;
    if (spec.size() > 1) {
        int parsed = 0;
        const auto [end, ec] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), parsed);
        // The number must fill the rest of the format string: "F2" passes, while "F2x", "F-1" and
        // "F100" throw. The limit of 99 also keeps FixedDigits within its buffer.
        if (ec != std::errc() || end != spec.data() + spec.size() || parsed < 0 || parsed > 99) {
            BadFormat();
        }
        precision = parsed;
    }
    const bool integer = arg.kind != FormatArg::Kind::Floating;
    // Negative zero does not count as negative, so it is written without a sign.
    const bool negative = arg.kind == FormatArg::Kind::Signed ? arg.signedValue < 0
                          : arg.kind == FormatArg::Kind::Floating
                              ? std::signbit(arg.floatingValue) && arg.floatingValue != 0.0
                              : false;
    switch (kind) {
        case 'G':
        case 'g':
            return arg.text;
        case 'D':
        case 'd': {
            if (!integer) {
                BadFormat();
            }
            // The magnitude is taken in unsigned arithmetic, because negating the smallest 64-bit
            // value as a signed number would overflow.
            std::string digits =
                arg.kind == FormatArg::Kind::Signed
                    ? std::to_string(arg.signedValue < 0 ? 0 - static_cast<std::uint64_t>(arg.signedValue)
                                                         : static_cast<std::uint64_t>(arg.signedValue))
                    : std::to_string(arg.unsignedValue);
            // The precision counts digits and not the sign, so -5 under "D3" becomes "-005". A
            // longer number is never cut.
            if (precision && digits.size() < static_cast<std::size_t>(*precision)) {
                digits.insert(0, static_cast<std::size_t>(*precision) - digits.size(), '0');
            }
            return negative ? "-" + digits : digits;
        }
        case 'X':
        case 'x': {
            if (!integer) {
                BadFormat();
            }
            // No minus sign is ever written here: a negative number shows as its two's complement
            // bits, and the padding is with zeros.
            std::string digits = Hexadecimal(arg, kind == 'X');
            if (precision && digits.size() < static_cast<std::size_t>(*precision)) {
                digits.insert(0, static_cast<std::size_t>(*precision) - digits.size(), '0');
            }
            return digits;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            const double value = arg.kind == FormatArg::Kind::Floating ? arg.floatingValue
                                 : arg.kind == FormatArg::Kind::Signed
                                     ? static_cast<double>(arg.signedValue)
                                     : static_cast<double>(arg.unsignedValue);
            // Infinity and NaN have no decimals to write, so they keep their general text.
            if (!std::isfinite(value)) {
                return arg.text;
            }
            // en-US writes two decimals unless told otherwise.
            const int decimals = precision.value_or(2);
            std::string whole;
            std::string fraction;
            // Integers skip the double, which cannot hold every value above 2^53: the digits come
            // from the integer itself and the decimals are all zeros. 1234567 under "N" gives
            // "1,234,567.00".
            if (integer) {
                const std::uint64_t magnitude =
                    arg.kind == FormatArg::Kind::Signed
                        ? (arg.signedValue < 0 ? 0 - static_cast<std::uint64_t>(arg.signedValue)
                                               : static_cast<std::uint64_t>(arg.signedValue))
                        : arg.unsignedValue;
                whole = std::to_string(magnitude);
                fraction.assign(static_cast<std::size_t>(decimals), '0');
            } else {
                std::tie(whole, fraction) = FixedDigits(value, decimals);
            }
            std::string out = (kind == 'N' || kind == 'n') ? Grouped(whole) : whole;
            if (!fraction.empty()) {
                out += '.';
                out += fraction;
            }
            // A value that rounds to zero is written without its sign.
            const bool zero = std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }) &&
                              std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
            // The test looks at the rounded digits and not at the value: -0.004 under "F2" has
            // only zeros left and gives "0.00", while -0.006 gives "-0.01".
            return negative && !zero ? "-" + out : out;
        }
        default:
            BadFormat();
    }
}

void SkipSpaces(std::string_view format, std::size_t& j) {
    while (j < format.size() && format[j] == ' ') {
        ++j;
    }
}

}  // namespace

// Replaces placeholders of the form {index,width:format}, where width and format are optional. For
// 2.25 the item {0,6:F1} gives "2.3" with three spaces in front; with -6 the spaces follow. An
// empty format text throws.
std::string FormatItems(std::string_view format, std::span<const FormatArg> args) {
    if (format.empty()) {
        throw GameFrameworkException("Format is invalid.");
    }
    std::string& out = Builder();
    // Also discards what a call that threw halfway may have left behind.
    out.clear();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A closing brace outside a placeholder must be doubled; a single one throws.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            BadFormat();
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = 0;
        for (; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j) {
            // Saturates: any index this large is beyond the arguments anyway.
            index = std::min<std::size_t>(index * 10 + static_cast<std::size_t>(format[j] - '0'), 1u << 20);
        }
        // No digit followed the brace, as in "{}" or "{ 0}"; spaces are accepted only after the
        // index.
        if (j == i + 1) {
            BadFormat();
        }
        SkipSpaces(format, j);
        long width = 0;
        bool left = false;
        if (j < format.size() && format[j] == ',') {
            ++j;
            SkipSpaces(format, j);
            if (j < format.size() && format[j] == '-') {
                left = true;
                ++j;
            }
            const std::size_t digits = j;
            for (; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j) {
                // Held at 2^20, so a long row of digits can neither overflow nor ask for unbounded
                // padding.
                width = std::min<long>(width * 10 + (format[j] - '0'), 1L << 20);
            }
            if (j == digits) {
                BadFormat();
            }
            SkipSpaces(format, j);
        }
        std::string_view spec;
        if (j < format.size() && format[j] == ':') {
            const std::size_t start = ++j;
            // The format string runs to the closing brace with its spaces kept. An opening brace
            // ends the scan too and then fails the check below, so braces cannot occur inside it.
            while (j < format.size() && format[j] != '}' && format[j] != '{') {
                ++j;
            }
            spec = format.substr(start, j - start);
        }
        if (j >= format.size() || format[j] != '}') {
            BadFormat();
        }
        // Tested only after the whole placeholder has parsed, so a malformed one reports the
        // format error even when its index is also too large.
        if (index >= args.size()) {
            throw GameFrameworkException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        }
        const std::string text = FormatValue(args[index], spec);
        const std::size_t length = CharacterCount(text);
        // Width is a minimum: a longer text is written in full. Comparing first keeps the unsigned
        // subtraction from wrapping.
        const std::size_t pad =
            static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
        if (!left) {
            out.append(pad, ' ');
        }
        out += text;
        if (left) {
            out.append(pad, ' ');
        }
        // j stands on the closing brace, and the loop's own step moves past it.
        i = j;
    }
    return out;
}

std::string FormatArgs(std::string_view format, std::span<const std::string> args) {
    std::vector<FormatArg> items(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only the text is filled in; the other fields of each argument keep their defaults.
        items[i].text = args[i];
    }
    return FormatItems(format, items);
}

std::string GetFullName(std::string_view typeFullName, std::string_view name) {
    std::string out(typeFullName);
    // An empty name adds no dot, so the type name comes back unchanged.
    if (!name.empty()) {
        out += '.';
        out += name;
    }
    return out;
}

}  // namespace GameFramework::Utility::Text

namespace GameFramework::Utility::Text {

// A break ends a line and does not start one: "a\r\nb\n" gives "a" and "b" with no empty line
// after them, while "a\n\nb" keeps the empty one between. An empty text gives no lines.
std::vector<std::string> SplitToLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // A carriage return directly followed by a line feed is one break, so both are skipped;
        // otherwise it would yield an extra empty line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace GameFramework::Utility::Text

namespace GameFramework::Utility::Converter {
namespace {

constexpr float kCentimetersPerInch = 2.54f;
// A rounded reciprocal of the constant above, so converting there and back may differ slightly in
// the last digits.
constexpr float kInchesPerCentimeter = 0.3937008f;

float Dpi() {
    // Zero is the unset state that the reset below restores; refusing it here keeps the
    // conversions from dividing by zero.
    if (ScreenDpi <= 0.0f) {
        throw GameFrameworkException("You must set screen DPI first.");
    }
    return ScreenDpi;
}

}  // namespace

TOWER_REGISTER_RESET(UtilityConverter, [] { ScreenDpi = 0.0f; })

float GetCentimetersFromPixels(float pixels) {
    // At 96 DPI, 96 pixels are one inch and give 2.54.
    return kCentimetersPerInch * pixels / Dpi();
}

float GetPixelsFromCentimeters(float centimeters) {
    return kInchesPerCentimeter * centimeters * Dpi();
}

float GetInchesFromPixels(float pixels) {
    return pixels / Dpi();
}

float GetPixelsFromInches(float inches) {
    return inches * Dpi();
}

std::string GetStringFromBytes(const Bytes* bytes) {
    if (bytes == nullptr) {
        throw GameFrameworkException("Bytes is invalid.");
    }
    return TextEncoding::GetString(*bytes);
}

std::string GetString(std::span<const std::uint8_t> bytes) {
    return TextEncoding::GetString(bytes);
}

std::string GetString(std::span<const std::uint8_t> bytes, std::size_t startIndex, std::size_t length) {
    // The length is compared with what remains after the start, as startIndex + length could wrap.
    // An empty range at the very end is allowed.
    if (startIndex > bytes.size() || length > bytes.size() - startIndex) {
        throw std::out_of_range("The range is beyond the bytes.");
    }
    return TextEncoding::GetString(bytes.subspan(startIndex, length));
}

Bytes GetBytesFromString(std::string_view text) {
    return TextEncoding::GetBytes(text);
}

Bytes GetBytesFromInt(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first whatever the machine's own order, so 0x01020304 becomes 04 03 02 01. The
    // unsigned copy keeps the shifts free of sign bits.
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// The inverse of GetBytesFromInt: it reads four bytes, lowest first, and ignores any that follow.
std::int32_t GetIntFromBytes(std::span<const std::uint8_t> bytes, std::size_t startIndex) {
    if (startIndex > bytes.size() || bytes.size() - startIndex < 4) {
        throw std::out_of_range("Fewer than four bytes follow the start index.");
    }
    const std::uint8_t* b = bytes.data() + startIndex;
    // Each byte is widened to unsigned before its shift, since a plain byte becomes a signed int
    // and a high one moved up by 24 would reach the sign bit. Four bytes of FF give -1.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace GameFramework::Utility::Converter

namespace GameFramework::Utility::Verifier {
namespace {

// Works out for each byte value what eight single-bit steps do to the checksum, so GetCrc32 needs
// one lookup per byte.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

// Computed at compile time, so it is ready before any code runs.
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t GetCrc32(std::span<const std::uint8_t> bytes) {
    // Starts with all bits set and is inverted at the end; leading zero bytes therefore change the
    // result, and empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc = kCrcTable[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Runs over the raw bytes of the text, so the result depends on its encoding.
std::uint32_t GetCrc32(std::string_view text) {
    return GetCrc32(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string GetMD5(std::span<const std::uint8_t> bytes) {
    return MD5Utils::MD5ByteFile(bytes);
}

}  // namespace GameFramework::Utility::Verifier

namespace GameFramework::Utility::Path {

std::string GetRegularPath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// Joins with one slash at each seam: "a" and "b", "a\" and "b", or "a/" and "/b" all give "a/b".
// Empty parts add nothing, and slashes inside a part stay as they are.
std::string GetCombinePath(std::span<const std::string> parts) {
    std::string out;
    for (const std::string& part : parts) {
        const std::string regular = GetRegularPath(part);
        if (regular.empty()) {
            continue;
        }
        if (!out.empty() && out.back() != '/' && regular.front() != '/') {
            out += '/';
        } else if (!out.empty() && out.back() == '/' && regular.front() == '/') {
            // Both sides bring a slash, so one is dropped.
            out.pop_back();
        }
        out += regular;
    }
    return out;
}

bool RemoveEmptyDirectory(const std::string& path) {
    return FileManager::RemoveEmptyDirectory(path);
}

}  // namespace GameFramework::Utility::Path

namespace GameFramework::Utility::Assembly {

const engine::TypeInfo* GetType(std::string_view fullName) {
    return engine::TypeRegistry::Find(fullName);
}

}  // namespace GameFramework::Utility::Assembly

namespace GameFramework::Utility::Random {

std::int32_t GetRandom() {
    // The upper bound passed on is one less than the largest value, in line with the overloads
    // below, which leave out their maximum.
    return RandomHelper::Random(0, INT32_MAX - 1);
}

std::int32_t GetRandom(std::int32_t max) {
    return GetRandom(0, max);
}

std::int32_t GetRandom(std::int32_t min, std::int32_t max) {
    // An empty or reversed range gives min without a draw. Past that test max is greater than min,
    // so max - 1 cannot overflow.
    return max <= min ? min : RandomHelper::Random(min, max - 1);
}

double GetRandomDouble() {
    // 53 random bits: every double of the form k / 2^53.
    const auto high = static_cast<std::uint64_t>(RandomHelper::Random(0, (1 << 26) - 1));
    // The 26 bits above and these 27 make up the 53 that a double holds exactly. The largest
    // result is (2^53 - 1) / 2^53, so 1.0 is never reached.
    const auto low = static_cast<std::uint64_t>(RandomHelper::Random(0, (1 << 27) - 1));
    return static_cast<double>((high << 27) | low) / 9007199254740992.0;
}

void GetRandomBytes(std::span<std::uint8_t> buffer) {
    for (std::uint8_t& b : buffer) {
        b = static_cast<std::uint8_t>(RandomHelper::Random(0, 255));
    }
}

}  // namespace GameFramework::Utility::Random

namespace GameFramework::Utility {

// The code repeats over the data: with a code of three bytes, byte 3 meets code[0] again. Applying
// the same code twice restores the input.
Bytes GetXorBytes(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> code) {
    Bytes out(bytes.begin(), bytes.end());
    // Returns an unchanged copy, and keeps the remainder below from dividing by zero.
    if (code.empty()) {
        return out;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::uint8_t>(out[i] ^ code[i % code.size()]);
    }
    return out;
}

}  // namespace GameFramework::Utility
