/*
 * Turns a UTF-8 string with optional tags into positioned quads, and measures the same layout.
 * Glyphs decodes the text and strips tags into a list of code points with sizes, BreakLines cuts
 * that list into index ranges, and OnPopulateMesh or Measure works from those lines. Nothing is
 * cached: each call lays the text out again from the current fields.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/Font.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldJson.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {

struct Glyph {
    std::uint32_t codePoint;
    float size;
};

// Decodes one UTF-8 sequence at `at`; a byte that starts no valid sequence reads as '?', one byte.
std::uint32_t Decode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) {
        // Plain char may be signed, which would break the comparisons and shifts below for bytes
        // of 0x80 and above.
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Catches a stray continuation byte as well as a sequence cut off by the end of the text. One
    // byte is still consumed, so the caller's loop moves on.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return '?';
    }
    // The shift leaves just the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For 0xC3 0xA9 that is 3, then 3 << 6 | 0x29 = 0xE9.
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next >> 6) != 0x2) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded on its
            // own: 0xC3 followed by 'A' gives '?' and then 'A'.
            ++at;
            return '?';
        }
        cp = cp << 6 | (next & 0x3Fu);
    }
    at += static_cast<std::size_t>(length);
    return cp;
}

// A rich-text tag at `at` ('<'): its length, and for <size=N> and </size> the size change.
struct Tag {
    // Zero means that no tag was recognised, and the '<' is then shown as an ordinary glyph.
    std::size_t length = 0;
    bool opensSize = false;
    bool closesSize = false;
    float size = 0.0f;
};

Tag ReadTag(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) {
        return {};
    }
    std::string_view inner = text.substr(at + 1, end - at - 1);
    const bool closing = !inner.empty() && inner.front() == '/';
    if (closing) {
        inner.remove_prefix(1);
    }
    const std::size_t equals = inner.find('=');
    // Without '=' the position is npos, so the name is all of the inner text.
    const std::string_view name = inner.substr(0, equals);
    const bool valued = equals != std::string_view::npos;
    const bool known = name == "b" || name == "i" || name == "color" || name == "size" || name == "material";
    // A closing tag may not carry a value, while an opening color or size must. The other names
    // are accepted with or without one.
    if (!known || (closing && valued) || (!closing && (name == "color" || name == "size") && !valued)) {
        return {};
    }
    Tag tag;
    tag.length = end - at + 1;
    if (name == "size") {
        if (closing) {
            tag.closesSize = true;
        } else {
            const std::string_view value = inner.substr(equals + 1);
            int size = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
            // The number must fill the whole value, so "20px", an empty value, a negative or an
            // overflowing number rejects the tag, and it stays visible as text.
            if (ec != std::errc() || ptr != value.data() + value.size() || size < 0) {
                return {};
            }
            tag.opensSize = true;
            tag.size = static_cast<float>(size);
        }
    }
    return tag;
}

// The glyphs of `text` with the size each is shown at.
std::vector<Glyph> Glyphs(std::string_view text, bool rich, float baseSize, std::string* visible) {
    std::vector<Glyph> out;
    // A stack, so that nested sizes return to the outer one: at base size 14,
    // "a<size=20>b</size>c" gives 14, 20, 14. The base entry is never popped, which keeps back()
    // valid; a surplus </size> is hidden but changes nothing.
    std::vector<float> sizes{baseSize};
    std::size_t at = 0;
    while (at < text.size()) {
        if (rich && text[at] == '<') {
            const Tag tag = ReadTag(text, at);
            if (tag.length > 0) {
                if (tag.opensSize) {
                    sizes.push_back(tag.size);
                } else if (tag.closesSize && sizes.size() > 1) {
                    sizes.pop_back();
                }
                at += tag.length;
                continue;
            }
        }
        const std::size_t start = at;
        out.push_back({Decode(text, at), sizes.back()});
        if (visible) {
            // Copies the source bytes, so an invalid byte is kept here although its glyph is '?'.
            visible->append(text.substr(start, at - start));
        }
    }
    return out;
}

}  // namespace

std::string Text::VisibleText() const {
    std::string visible;
    Glyphs(text_, richText_, static_cast<float>(fontSize_), &visible);
    return visible;
}

namespace {

// One laid-out line: glyphs [begin, end) of the glyph list and its width.
struct Line {
    // For a line wrapped at a space, the range and the width both include that space.
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

// Breaks at "\n" and, when `wrapWidth` is positive, after the last space before the glyph that
// would overflow (before that glyph when the line has no space).
std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, const Font& font, float wrapWidth) {
    std::vector<Line> lines;
    Line line;
    float width = 0.0f;
    // Width of the line up to and including its last space, and the glyph after that space.
    float atBreak = -1.0f;
    // Meaningful only while atBreak is not negative.
    std::size_t breakIndex = 0;
    // `carried` is the width of glyphs already added that move to the next line. With advances of
    // 10 and a wrap width of 45, "ab cd" overflows at 'd' with width 40 and atBreak 30: the first
    // line gets width 30, and the next starts at 'c' with 10 carried.
    const auto endLine = [&](std::size_t end, std::size_t next, float carried) {
        line.end = end;
        line.width = width - carried;
        lines.push_back(line);
        line = Line{next, next, 0.0f};
        width = carried;
        atBreak = -1.0f;
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        if (glyph.codePoint == '\n') {
            // The line break belongs to neither line, as the next one starts after it.
            endLine(i, i + 1, 0.0f);
            continue;
        }
        const float advance = font.Advance(glyph.codePoint, glyph.size);
        // Requiring a positive width lets a glyph wider than the wrap width stand on a line
        // instead of leaving an empty one before it. Spaces never cause a wrap; they may run past
        // the edge.
        if (wrapWidth > 0.0f && width > 0.0f && width + advance > wrapWidth && glyph.codePoint != ' ') {
            if (atBreak >= 0.0f) {
                endLine(breakIndex, breakIndex, width - atBreak);
            } else {
                endLine(i, i, 0.0f);
            }
        }
        width += advance;
        if (glyph.codePoint == ' ') {
            atBreak = width;
            breakIndex = i + 1;
        }
    }
    // Closes the last line unconditionally, so empty text counts as one line and a trailing "\n"
    // adds an empty one.
    endLine(glyphs.size(), glyphs.size(), 0.0f);
    return lines;
}

}  // namespace

Text::Layout Text::Measure(float wrapWidth) const {
    Layout layout;
    if (!font_) {
        return layout;
    }
    const std::vector<Glyph> glyphs = Glyphs(text_, richText_, static_cast<float>(fontSize_), nullptr);
    // Line height comes from the base font size alone, so size tags widen lines but do not make
    // them taller. OnPopulateMesh uses the same formula and must stay in step.
    const float lineHeight = font_->LineHeight(static_cast<float>(fontSize_)) * lineSpacing_;
    const std::vector<Line> lines = BreakLines(glyphs, *font_, wrapWidth);
    layout.lines = static_cast<int>(lines.size());
    for (const Line& line : lines) {
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = static_cast<float>(layout.lines) * lineHeight;
    return layout;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rect = GetRectTransform();
    if (!font_ || !rect) {
        return;
    }
    const Rect area = rect->GetRect();
    const std::vector<Glyph> glyphs = Glyphs(text_, richText_, static_cast<float>(fontSize_), nullptr);
    const float wrap = horizontalWrap_ == HorizontalWrap::Wrap ? area.width : 0.0f;
    const std::vector<Line> lines = BreakLines(glyphs, *font_, wrap);
    const float lineHeight = font_->LineHeight(static_cast<float>(fontSize_)) * lineSpacing_;
    const auto anchor = static_cast<int>(alignment_);
    // The anchors are declared row by row, three to a row: MiddleRight is 5, giving column 2 and
    // row 1.
    const int column = anchor % 3;
    const int row = anchor / 3;
    const float textHeight = static_cast<float>(lines.size()) * lineHeight;
    // The top edge of the first line, with y pointing up. For the middle row, a top of 100, a
    // height of 100 and 40 of text give 100 - 30 = 70. Text taller than the area sticks out
    // equally above and below.
    float top = row == 0   ? area.YMax()
                : row == 1 ? area.YMax() - (area.height - textHeight) * 0.5f
                           : area.YMin() + textHeight;
    const Color32 color = Color32::From(GetColor());
    for (const Line& line : lines) {
        float x = column == 0   ? area.XMin()
                  : column == 1 ? area.XMin() + (area.width - line.width) * 0.5f
                                : area.XMax() - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = glyphs[i];
            const float advance = font_->Advance(glyph.codePoint, glyph.size);
            if (glyph.codePoint != ' ' && glyph.codePoint != '\n') {
                // The glyph's em box, centred in its line.
                const float glyphTop = top - (lineHeight - glyph.size) * 0.5f;
                const float xs[4] = {x, x + advance, x + advance, x};
                const float ys[4] = {glyphTop, glyphTop, glyphTop - glyph.size, glyphTop - glyph.size};
                UIVertex quad[4];
                for (int k = 0; k < 4; ++k) {
                    quad[k].position = {xs[k], ys[k], 0.0f};
                    quad[k].color = color;
                    // Corners 1 and 2 are on the right and 0 and 1 at the top, so the coordinates
                    // run (0,1), (1,1), (1,0), (0,0).
                    quad[k].uv0 = {k == 1 || k == 2 ? 1.0f : 0.0f, k < 2 ? 1.0f : 0.0f};
                }
                vh.AddUIVertexQuad(quad);
            }
            // Runs for spaces too, which have no quad but still take up room.
            x += advance;
        }
        top -= lineHeight;
    }
}

float Text::PreferredWidth() const {
    // Zero turns wrapping off, so only "\n" splits lines and the result does not depend on the
    // rectangle.
    return Measure(0.0f).width;
}

float Text::PreferredHeight() const {
    float wrap = 0.0f;
    if (horizontalWrap_ == HorizontalWrap::Wrap) {
        if (const RectTransform* rect = GetRectTransform()) {
            // Uses the rectangle's current width, so the width has to be settled before this
            // height is asked for.
            wrap = rect->Size().x;
        }
    }
    return Measure(wrap).height;
}

struct TextFields {
    // The serialized names differ from some members, such as "horizontalOverflow" for
    // horizontalWrap_. Values go straight into the members without passing the setters.
    static void Describe(TypeBuilder<Text>& type) {
        type.Base<Graphic>();
        ui_fields::Value(type, "text", &Text::text_);
        type.Field("font", &Text::font_);
        ui_fields::Value(type, "fontSize", &Text::fontSize_);
        ui_fields::Value(type, "alignment", &Text::alignment_);
        ui_fields::Value(type, "supportRichText", &Text::richText_);
        ui_fields::Value(type, "lineSpacing", &Text::lineSpacing_);
        ui_fields::Value(type, "horizontalOverflow", &Text::horizontalWrap_);
        ui_fields::Value(type, "verticalOverflow", &Text::verticalWrap_);
    }
};

TOWER_REGISTER_TYPE(engine::Text, type) {
    TextFields::Describe(type);
}

}  // namespace engine
