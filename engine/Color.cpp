/*
 * Writes a colour's channels as hexadecimal text, the alpha form adding one pair to the RGB one.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void AppendByte(std::string& out, float channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // std::clamp would let a NaN through, so it becomes 0 first.
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    // 0.5 gives 127.5, rounded to 128 and written "80".
    const int value = static_cast<int>(std::lround(clamped * 255.0f));
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 15]);
}

}  // namespace

std::string Color::ToHtmlRGB() const {
    std::string out;
    out.reserve(6);
    AppendByte(out, r);
    AppendByte(out, g);
    AppendByte(out, b);
    return out;
}

std::string Color::ToHtmlRGBA() const {
    std::string out = ToHtmlRGB();
    AppendByte(out, a);
    return out;
}

}  // namespace engine
