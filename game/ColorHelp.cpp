/*
 * Turns hexadecimal colour text into four channels between 0 and 1.
 */
#include "game/ColorHelp.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "framework/core/CLog.h"

namespace GameName {

engine::Color ColorHelp::ToColor(std::string_view text) {
    if (text.empty()) {
        GameFramework::CLog::Error("color is null");
        return engine::Color::White();
    }
    if (text.front() == '#') {
        text.remove_prefix(1);
    }
    std::string digits(text);
    if (digits.size() == 6) {
        // "#FF8000" becomes FF8000FF, giving red 1, green 128/255 or about 0.5, blue 0 and alpha
        // 1.
        digits += "FF";
    }
    std::uint32_t rgba = 0;
    // Text that does not parse leaves `rgba` at 0, so all four channels are 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), rgba, 16);
    const auto channel = [rgba](int shift) {
        return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f;
    };
    return {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace GameName
