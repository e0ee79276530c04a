#include "framework/core/Utility.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/ResetRegistry.h"
#include "framework/core/FileManager.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/MD5Utils.h"
#include "framework/core/RandomHelper.h"

namespace GameFramework::Utility::Text {
namespace {

constexpr std::size_t kBuilderCapacity = 1024;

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

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const std::string> args) {
    if (format.empty()) {
        throw GameFrameworkException("Format is invalid.");
    }
    std::string& out = Builder();
    out.clear();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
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
        if (j == i + 1 || j >= format.size() || format[j] != '}') {
            BadFormat();
        }
        if (index >= args.size()) {
            throw GameFrameworkException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        }
        out += args[index];
        i = j;
    }
    return out;
}

std::string GetFullName(std::string_view typeFullName, std::string_view name) {
    std::string out(typeFullName);
    if (!name.empty()) {
        out += '.';
        out += name;
    }
    return out;
}

}  // namespace GameFramework::Utility::Text

namespace GameFramework::Utility::Text {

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
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace GameFramework::Utility::Text

namespace GameFramework::Utility::Converter {
namespace {

constexpr float kCentimetersPerInch = 2.54f;
constexpr float kInchesPerCentimeter = 0.3937008f;

float Dpi() {
    if (ScreenDpi <= 0.0f) {
        throw GameFrameworkException("You must set screen DPI first.");
    }
    return ScreenDpi;
}

}  // namespace

TOWER_REGISTER_RESET(UtilityConverter, [] { ScreenDpi = 0.0f; })

float GetCentimetersFromPixels(float pixels) {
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
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::int32_t GetIntFromBytes(std::span<const std::uint8_t> bytes, std::size_t startIndex) {
    if (startIndex > bytes.size() || bytes.size() - startIndex < 4) {
        throw std::out_of_range("Fewer than four bytes follow the start index.");
    }
    const std::uint8_t* b = bytes.data() + startIndex;
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace GameFramework::Utility::Converter

namespace GameFramework::Utility::Verifier {
namespace {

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

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t GetCrc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc = kCrcTable[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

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
    return RandomHelper::Random(0, INT32_MAX - 1);
}

std::int32_t GetRandom(std::int32_t max) {
    return GetRandom(0, max);
}

std::int32_t GetRandom(std::int32_t min, std::int32_t max) {
    return max <= min ? min : RandomHelper::Random(min, max - 1);
}

double GetRandomDouble() {
    // 53 random bits: every double of the form k / 2^53.
    const auto high = static_cast<std::uint64_t>(RandomHelper::Random(0, (1 << 26) - 1));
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

Bytes GetXorBytes(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> code) {
    Bytes out(bytes.begin(), bytes.end());
    if (code.empty()) {
        return out;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::uint8_t>(out[i] ^ code[i % code.size()]);
    }
    return out;
}

}  // namespace GameFramework::Utility
