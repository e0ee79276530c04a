/*
 * Converts colours, vectors, rectangles, rotations and raw bytes between engine values and the
 * JSON or text forms used in asset documents. The readers answer malformed input with an empty
 * optional instead of throwing, so callers must test the result before using it. Readers of number
 * lists go through Numbers, which checks the shape once for all of them. IsValidUtf8 and Member
 * are independent checks on text and on objects, and nothing here keeps state between calls.
 */
#include "engine/AssetJson.h"

#include <array>
#include <cmath>

namespace engine::asset_json {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The length must match exactly: a longer array is refused, not cut. ToQuat relies on this to tell
// its two forms apart.
std::optional<std::vector<float>> Numbers(const nlohmann::json& value, std::size_t count) {
    if (!value.is_array() || value.size() != count) {
        return std::nullopt;
    }
    std::vector<float> out;
    out.reserve(count);
    for (const nlohmann::json& item : value) {
        if (!item.is_number()) {
            return std::nullopt;
        }
        const double number = item.get<double>();
        if (!std::isfinite(number)) {
            return std::nullopt;
        }
        out.push_back(static_cast<float>(number));
    }
    return out;
}

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

nlohmann::json FromColor(Color color) {
    return color.ToHtmlRGBA();
}

std::optional<Color> ToColor(const nlohmann::json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string_view text = value.get_ref<const std::string&>();
    // The leading # is optional, and only one is removed before the length is checked.
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 1, so six digits give an opaque colour. "#FF8000" fills the first three
    // channels with 1, 128/255 (about 0.502) and 0, and leaves the fourth alone.
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

nlohmann::json FromVec2(Vec2 v) {
    return {v.x, v.y};
}

std::optional<Vec2> ToVec2(const nlohmann::json& value) {
    const auto n = Numbers(value, 2);
    return n ? std::optional<Vec2>(Vec2((*n)[0], (*n)[1])) : std::nullopt;
}

nlohmann::json FromVec3(Vec3 v) {
    return {v.x, v.y, v.z};
}

std::optional<Vec3> ToVec3(const nlohmann::json& value) {
    const auto n = Numbers(value, 3);
    return n ? std::optional<Vec3>(Vec3((*n)[0], (*n)[1], (*n)[2])) : std::nullopt;
}

nlohmann::json FromRect(Rect r) {
    return {r.x, r.y, r.width, r.height};
}

std::optional<Rect> ToRect(const nlohmann::json& value) {
    const auto n = Numbers(value, 4);
    return n ? std::optional<Rect>(Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3])) : std::nullopt;
}

nlohmann::json FromQuat(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

std::optional<Quat> ToQuat(const nlohmann::json& value) {
    // Three numbers are taken as Euler angles and four as x, y, z, w. FromQuat writes the
    // four-number form, which fails the three-number test and falls through to the code below.
    if (const auto euler = ToVec3(value)) {
        return Quat::Euler(*euler);
    }
    const auto n = Numbers(value, 4);
    if (!n) {
        return std::nullopt;
    }
    return Quat((*n)[0], (*n)[1], (*n)[2], (*n)[3]).Normalized();
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups of three bytes, four characters each: 4 bytes give (4 + 2) / 3 * 4
    // = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(kBase64[(v >> 6) & 63]);
        out.push_back(kBase64[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, placed in the high end of the 24 bits with zeros below. The
        // single byte 0x4D gives the digits 19 and 16, so the output is "TQ==".
        const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kBase64[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    // Unpadded text and text with line breaks or spaces are refused; empty text passes and decodes
    // to no bytes.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t digit = 0;
            if (c == '=') {
                // Padding only in the last one or two places of the last group.
                if (i + 4 != text.size() || k < 2 || (k == 2 && text[i + 3] != '=')) {
                    return std::nullopt;
                }
                ++padding;
            } else {
                const std::size_t at = kBase64.find(c);
                if (at == std::string_view::npos || padding > 0) {
                    return std::nullopt;
                }
                digit = static_cast<std::uint32_t>(at);
            }
            // A padding character shifts in a zero digit, so four characters always fill 24 bits
            // and the byte positions below hold for a padded group too.
            v = (v << 6) | digit;
        }
        // Each padding character drops one byte from the end of the group: "TQ==" has two and
        // yields just 0x4D.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2) {
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        if (padding < 1) {
            out.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // The smallest code point that needs this sequence length; anything below it is an
        // overlong form and is refused at the end. The bytes C0 80 decode to 0, which is under
        // 0x80.
        std::uint32_t min = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            min = 0x80;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            min = 0x800;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            min = 0x10000;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below reads
        // its continuation bytes.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Besides overlong forms, this refuses values past the end of Unicode and the surrogate
        // range D800 to DFFF, which UTF-8 may not encode.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The pointer refers into the given object, so it must not outlive it or be kept across changes to
// it. A member that is present with a JSON null still gives a pointer; nullptr means that the
// member is absent or the value is no object.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace engine::asset_json
