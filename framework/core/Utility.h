#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/TextEncoding.h"

namespace GameFramework::Utility::Text {

// One argument of a composite format: its text as the framework's log lines write it and, for a
// number, the number, which format strings such as "F2" or "X" write.
struct FormatArg {
    enum class Kind { Text, Signed, Unsigned, Floating };
    Kind kind = Kind::Text;
    std::string text;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double floatingValue = 0.0;
    // Bits of the integer type, for "X" of a negative number (-1 of 32 bits is FFFFFFFF).
    int bits = 64;

    template <class T>
    static FormatArg Of(const T& value) {
        using V = std::remove_cvref_t<T>;
        FormatArg arg;
        AppendObjectText(arg.text, value);
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, char>) {
        } else if constexpr (std::is_floating_point_v<V>) {
            arg.kind = Kind::Floating;
            arg.floatingValue = static_cast<double>(value);
        } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
            arg.kind = Kind::Signed;
            arg.signedValue = value;
            arg.bits = static_cast<int>(sizeof(V) * 8);
        } else if constexpr (std::is_integral_v<V>) {
            arg.kind = Kind::Unsigned;
            arg.unsignedValue = value;
            arg.bits = static_cast<int>(sizeof(V) * 8);
        }
        return arg;
    }
};

// Composite formatting with format items "{index[,alignment][:formatString]}" as en-US writes
// them: "{0}", "{0,6}" (right-aligned in 6 characters), "{0,-6}" (left-aligned), and for numbers
// the standard format strings D (integers, zero-padded to the precision), F (fixed decimals, 2 by
// default), N (grouped thousands, 2 decimals by default), X and x (hexadecimal, integers), G (the
// general text), each with an optional precision ("D3", "F2", "N0", "X8"); a text or a boolean
// ignores the format string. "{{" and "}}" stand for single braces. Throws GameFrameworkException
// for an empty format ("Format is invalid."), an item beyond the arguments, a lone brace, or a
// format string that does not fit the argument ("D" of a fraction) or that is not one of these.
// Built in one reused buffer per thread.
std::string FormatItems(std::string_view format, std::span<const FormatArg> args);
// The same over arguments that are texts.
std::string FormatArgs(std::string_view format, std::span<const std::string> args);

// One to four arguments.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "Format takes one to four arguments");
    const FormatArg items[] = {FormatArg::Of(args)...};
    return FormatItems(format, items);
}

// The type's full name, or the type's full name, "." and the name when the name is not empty.
std::string GetFullName(std::string_view typeFullName, std::string_view name);

// The lines of a text, split at "\r\n", "\n" and "\r"; a final line end starts no new line.
std::vector<std::string> SplitToLines(std::string_view text);

}  // namespace GameFramework::Utility::Text

// Conversions between screen units and between bytes and values.
namespace GameFramework::Utility::Converter {

// The screen's dots per inch, set by the version module at start-up (96 when the screen reports
// none). The unit conversions throw GameFrameworkException "You must set screen DPI first." while
// it is 0 or less.
inline float ScreenDpi = 0.0f;

float GetCentimetersFromPixels(float pixels);
float GetPixelsFromCentimeters(float centimeters);
float GetInchesFromPixels(float pixels);
float GetPixelsFromInches(float inches);

// The UTF-8 text of the bytes; GameFrameworkException "Bytes is invalid." for no bytes (null).
std::string GetStringFromBytes(const Bytes* bytes);
// The UTF-8 text of `length` bytes from `startIndex`; std::out_of_range beyond the bytes.
std::string GetString(std::span<const std::uint8_t> bytes);
std::string GetString(std::span<const std::uint8_t> bytes, std::size_t startIndex, std::size_t length);
Bytes GetBytesFromString(std::string_view text);
// Four bytes, least significant first; std::out_of_range when fewer than four bytes follow
// `startIndex`.
Bytes GetBytesFromInt(std::int32_t value);
std::int32_t GetIntFromBytes(std::span<const std::uint8_t> bytes, std::size_t startIndex = 0);

}  // namespace GameFramework::Utility::Converter

// Check values of bytes.
namespace GameFramework::Utility::Verifier {

// The CRC-32 (IEEE 802.3) of the bytes, or of a text's UTF-8 bytes.
std::uint32_t GetCrc32(std::span<const std::uint8_t> bytes);
std::uint32_t GetCrc32(std::string_view text);
// The MD5 digest as 32 lower-case hexadecimal digits.
std::string GetMD5(std::span<const std::uint8_t> bytes);

}  // namespace GameFramework::Utility::Verifier

// Path texts.
namespace GameFramework::Utility::Path {

// The path with "/" for every backslash.
std::string GetRegularPath(std::string_view path);
// The parts joined by "/" (no doubled separators between them), with "/" for backslashes.
std::string GetCombinePath(std::span<const std::string> parts);
// Removes the folder when nothing but empty folders is below it (FileManager::RemoveEmptyDirectory).
bool RemoveEmptyDirectory(const std::string& path);

}  // namespace GameFramework::Utility::Path

// Types by name, from the engine's type registry.
namespace GameFramework::Utility::Assembly {

// The registered type of that full name ("GameFramework.FsmManager"), or null.
const engine::TypeInfo* GetType(std::string_view fullName);

}  // namespace GameFramework::Utility::Assembly

// Numbers from the framework's one shared generator (RandomHelper's).
namespace GameFramework::Utility::Random {

// 0 to 2147483646.
std::int32_t GetRandom();
// 0 to max - 1, and min to max - 1; the lower bound when the range is empty.
std::int32_t GetRandom(std::int32_t max);
std::int32_t GetRandom(std::int32_t min, std::int32_t max);
// At least 0 and below 1.
double GetRandomDouble();
void GetRandomBytes(std::span<std::uint8_t> buffer);

}  // namespace GameFramework::Utility::Random

namespace GameFramework::Utility {

// Byte i of the result is bytes[i] XOR code[i mod code length]; the bytes themselves when the code
// is empty.
Bytes GetXorBytes(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> code);

}  // namespace GameFramework::Utility
