/*
 * Splits a string with inline bold and colour tags into runs of equally styled text, in one pass
 * from left to right. Parse keeps a stack of colours and a depth of open bold tags, gathers plain
 * characters in a buffer, and closes that buffer into a run just before a tag changes the look.
 * ParseColor decides whether a colour tag is valid. Plain runs the same parser and drops the
 * styles, so both agree on what counts as markup.
 */
#include "engine/gui/RichText.h"

#include <array>
#include <utility>

namespace engine::gui {

namespace {

// Takes both letter cases. The -1 for any other character must be tested before the digit is used
// in arithmetic.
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

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are compared exactly, so only these lower-case spellings match.
constexpr std::array kNamedColors{
    NamedColor{"white", Color::White()},
    NamedColor{"black", Color::Black()},
    NamedColor{"red", Color::Red()},
    NamedColor{"green", Color{0, 0.5f, 0, 1}},
    NamedColor{"blue", Color::Blue()},
    NamedColor{"yellow", Color{1, 1, 0, 1}},
    NamedColor{"cyan", Color{0, 1, 1, 1}},
    NamedColor{"magenta", Color{1, 0, 1, 1}},
    NamedColor{"grey", Color{0.5f, 0.5f, 0.5f, 1}},
    NamedColor{"gray", Color{0.5f, 0.5f, 0.5f, 1}},
    NamedColor{"orange", Color{1, 0.647f, 0, 1}},
};

}  // namespace

// `out` is written only on success, so a caller's colour survives a value that fails.
bool RichText::ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return false;
        }
        // Alpha starts at 1, so the six-digit form gives an opaque colour.
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            // Each pair of digits fills one channel: "#ff8000" gives 255, 128 and 0, stored as 1,
            // about 0.502 and 0.
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color{channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, bool baseBold) {
    std::vector<TextRun> runs;
    // The base colour sits at the bottom and is never popped, which keeps colors.back() valid.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::string current;
    // Gives the gathered text the look in force now, so it has to run before a tag changes the
    // colour stack or the bold depth.
    auto flush = [&] {
        if (!current.empty()) {
            TextRun run{std::move(current), colors.back(), baseBold || boldDepth > 0};
            // Neighbours with the same look are merged: "a<b></b>b" gives the single run "ab".
            if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold) {
                runs.back().text += run.text;
            } else {
                runs.push_back(std::move(run));
            }
            // A moved-from string has no specified content, so it is emptied before more text is
            // gathered.
            current.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Color color;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else if (tag.starts_with("color=") && ParseColor(tag.substr(6), color)) {
                    flush();
                    colors.push_back(color);
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' of an unknown tag is taken here, and the scan goes on right behind it. In
        // "<<b>x" the first '<' stays as text and the <b> after it still works.
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Plain(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text, Color::White(), false)) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine::gui
