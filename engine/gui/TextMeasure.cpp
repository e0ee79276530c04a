/*
 * Measures text and breaks it into lines for layout, with either an installed measuring function
 * or fixed metrics. Width is the single point where that choice is made, so wrapping in Lines and
 * the final size in CalcSize use the same numbers. CalcSize strips rich text markup first, then
 * wraps, then takes the widest line and the line count. The installed function is shared state
 * that lasts until Reset or another Install.
 */
#include "engine/gui/TextMeasure.h"

#include <algorithm>
#include <string>

#include "engine/ResetRegistry.h"
#include "engine/gui/RichText.h"

namespace engine::gui {

namespace {

// Being local to the function, the static is built on first use, so it is ready even when called
// during static initialisation.
TextMeasure::LineWidth& Installed() {
    static TextMeasure::LineWidth measure;
    return measure;
}

// The byte count of a UTF-8 character, read from its first byte. A stray continuation byte counts
// as 1, so the loops that step by this result always advance.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1;
}

float FixedWidth(std::string_view line, int fontSize) {
    float width = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = Utf8Length(static_cast<unsigned char>(line[i]));
        // Characters of three or more bytes count as wide: at font size 20 an "a" adds 10 and a
        // three-byte character 20.
        width += static_cast<float>(fontSize) * (n >= 3 ? 1.0f : 0.5f);
        i += n;
    }
    return width;
}

}  // namespace

void TextMeasure::Install(LineWidth measure) {
    Installed() = std::move(measure);
}

float TextMeasure::Width(std::string_view line, int fontSize, bool bold) {
    if (Installed()) {
        return Installed()(line, fontSize, bold);
    }
    return FixedWidth(line, fontSize);
}

// The lines are views into `text`, so its characters must outlive them.
std::vector<std::string_view> TextMeasure::Lines(std::string_view text, int fontSize, bool bold,
                                                 float wrapWidth) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (wrapWidth <= 0) {
            lines.push_back(line);
        } else {
            while (Width(line, fontSize, bold) > wrapWidth) {
                // The longest prefix that fits, cut after a space when there is one.
                std::size_t fit = 0;
                std::size_t lastSpace = std::string_view::npos;
                for (std::size_t i = 0; i < line.size();) {
                    const std::size_t n = Utf8Length(static_cast<unsigned char>(line[i]));
                    if (Width(line.substr(0, i + n), fontSize, bold) > wrapWidth) {
                        break;
                    }
                    if (line[i] == ' ') {
                        lastSpace = i;
                    }
                    i += n;
                    fit = i;
                }
                // Not even the first character fits. It is taken anyway, since a cut of length 0
                // would leave the line unchanged and the loop would never end.
                if (fit == 0) {
                    fit = Utf8Length(static_cast<unsigned char>(line[0]));
                } else if (lastSpace != std::string_view::npos && fit < line.size()) {
                    // The space stays at the end of the line it closes. With fixed metrics, font
                    // size 20 and a wrap width of 40, "ab cd" fits up to "ab c" and is cut into
                    // "ab " and "cd".
                    fit = lastSpace + 1;
                }
                lines.push_back(line.substr(0, fit));
                // A character cut short at the end of the text can claim more bytes than remain,
                // and substr throws on a start beyond the end.
                line = line.substr(std::min(fit, line.size()));
            }
            lines.push_back(line);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

Vec2 TextMeasure::CalcSize(std::string_view text, const Style& style, float wrapWidth) {
    const std::string plain = style.richText ? RichText::Plain(text) : std::string(text);
    // At least 1, because Lines reads 0 or less as no wrapping: a wrap width of 10 with 16 of
    // padding gives 1, not -6.
    const float inner =
        wrapWidth > 0 && style.wordWrap ? std::max(1.0f, wrapWidth - style.padding.Horizontal()) : 0;
    float width = 0;
    const auto lines = Lines(plain, style.fontSize, style.bold, inner);
    for (std::string_view line : lines) {
        width = std::max(width, Width(line, style.fontSize, style.bold));
    }
    const float height = plain.empty() ? LineHeight(style.fontSize)
                                       : LineHeight(style.fontSize) * static_cast<float>(lines.size());
    return {width + style.padding.Horizontal(), height + style.padding.Vertical()};
}

// An empty function sends Width back to the fixed metrics.
void TextMeasure::Reset() {
    Installed() = nullptr;
}

TOWER_REGISTER_RESET(
    GuiTextMeasure, [] { TextMeasure::Reset(); }, ResetRegistry::kEnginePhase);

}  // namespace engine::gui
