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

// Composite formatting with numbered placeholders "{0}" to "{n}"; "{{" and "}}" stand for single
// braces. Throws GameFrameworkException for an empty format ("Format is invalid."), a placeholder
// beyond the arguments or a lone brace. Built in one reused buffer per thread.
std::string FormatArgs(std::string_view format, std::span<const std::string> args);

// One to four arguments, each written as the framework's log lines write objects.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "Format takes one to four arguments");
    std::string texts[sizeof...(Args)];
    std::size_t i = 0;
    ((AppendObjectText(texts[i++], args)), ...);
    return FormatArgs(format, texts);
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
