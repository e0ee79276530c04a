#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/Font.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

struct Glyph {
    std::uint32_t codePoint;
    float size;
};

// Decodes one UTF-8 sequence at `at`; a byte that starts no valid sequence reads as '?', one byte.
std::uint32_t Decode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return '?';
    }
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next >> 6) != 0x2) {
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
    const std::string_view name = inner.substr(0, equals);
    const bool valued = equals != std::string_view::npos;
    const bool known = name == "b" || name == "i" || name == "color" || name == "size" || name == "material";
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

Text::Layout Text::Measure(float wrapWidth) const {
    Layout layout;
    if (!font_) {
        return layout;
    }
    const std::vector<Glyph> glyphs = Glyphs(text_, richText_, static_cast<float>(fontSize_), nullptr);
    const float lineHeight = font_->LineHeight(static_cast<float>(fontSize_)) * lineSpacing_;
    float line = 0.0f;
    // Width of the line up to and including its last space, to break there.
    float atBreak = -1.0f;
    layout.lines = 1;
    const auto newLine = [&](float carried) {
        layout.width = std::max(layout.width, line - carried);
        line = carried;
        atBreak = -1.0f;
        ++layout.lines;
    };
    for (const Glyph& glyph : glyphs) {
        if (glyph.codePoint == '\n') {
            newLine(0.0f);
            continue;
        }
        const float advance = font_->Advance(glyph.codePoint, glyph.size);
        if (wrapWidth > 0.0f && line > 0.0f && line + advance > wrapWidth && glyph.codePoint != ' ') {
            // Break after the last space when there was one on this line, else before this glyph.
            newLine(atBreak >= 0.0f ? line - atBreak : 0.0f);
        }
        line += advance;
        if (glyph.codePoint == ' ') {
            atBreak = line;
        }
    }
    layout.width = std::max(layout.width, line);
    layout.height = static_cast<float>(layout.lines) * lineHeight;
    return layout;
}

float Text::PreferredWidth() const {
    return Measure(0.0f).width;
}

float Text::PreferredHeight() const {
    float wrap = 0.0f;
    if (horizontalWrap_ == HorizontalWrap::Wrap) {
        if (const RectTransform* rect = GetRectTransform()) {
            wrap = rect->Size().x;
        }
    }
    return Measure(wrap).height;
}

struct TextFields {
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
