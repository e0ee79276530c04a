#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A graphic that shows a text in a font, laid out in its rectangle. With rich text on, the tags
// <b>, <i>, <color=...>, <size=N>, <material=...> and their closing forms style the text and are
// not shown; any other angle-bracket text is shown as it is.
class Text : public Graphic {
public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    int FontSize() const { return fontSize_; }
    // At least 0.
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool rich) { richText_ = rich; }
    // Multiplies the font's line height.
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    HorizontalWrap HorizontalOverflow() const { return horizontalWrap_; }
    void SetHorizontalOverflow(HorizontalWrap wrap) { horizontalWrap_ = wrap; }
    VerticalWrap VerticalOverflow() const { return verticalWrap_; }
    void SetVerticalOverflow(VerticalWrap wrap) { verticalWrap_ = wrap; }

    // The text as shown: the rich-text tags taken out when rich text is on.
    std::string VisibleText() const;
    // The size the text needs through its font's metrics: the widest line unwrapped, and the
    // height of all lines when wrapped to the rectangle's width (when it wraps). 0 without a font.
    float PreferredWidth() const;
    float PreferredHeight() const;

protected:
    // One quad per shown glyph (spaces and line breaks have none), corners from the top-left
    // round to the bottom-left, each glyph's em box centred in its line.
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    friend struct TextFields;
    // Lines, width of the widest, when wrapped to `wrapWidth` (none when not positive).
    struct Layout {
        int lines = 0;
        float width = 0.0f;
        float height = 0.0f;
    };
    Layout Measure(float wrapWidth) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    HorizontalWrap horizontalWrap_ = HorizontalWrap::Wrap;
    VerticalWrap verticalWrap_ = VerticalWrap::Truncate;
};

}  // namespace engine
