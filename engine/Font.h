#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Vec2.h"

namespace engine {

// How wide glyphs are and how tall a line is, in ems (multiples of the font size). A fixed advance
// per glyph class is all the stand-in needs: narrow for Latin and the like, wide for CJK, Hangul,
// full-width forms and pictographs.
struct FontMetrics {
    float narrowAdvance = 0.5f;
    float wideAdvance = 1.0f;
    float lineHeight = 1.2f;

    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

// A font: its name, the font file a renderer draws it with, and the metrics that text layout
// measures with.
class Font final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Font;

    Font(std::string name, std::string file, FontMetrics metrics = {})
        : Asset(kKind, std::move(name)), file_(std::move(file)), metrics_(metrics) {}

    const std::string& File() const { return file_; }
    const FontMetrics& Metrics() const { return metrics_; }

    // True for the code points drawn at the wide advance.
    static bool IsWide(std::uint32_t codePoint);
    float Advance(std::uint32_t codePoint, float size) const;
    float LineHeight(float size) const { return metrics_.lineHeight * size; }
    // The width of the widest line of `text` ("\n" breaks lines) at `size`. A byte that is not
    // part of valid UTF-8 counts as one narrow glyph.
    float TextWidth(std::string_view text, float size) const;
    // Width as above; height = line count x line height (the empty text is one empty line).
    Vec2 Measure(std::string_view text, float size) const;

    // {"file": name, "narrowAdvance": ems, "wideAdvance": ems, "lineHeight": ems}; the file is
    // required, the metrics default to 0.5, 1 and 1.2; advances are 0 or more, the line height
    // more than 0.
    nlohmann::json ContentToJson() const override;
    static std::shared_ptr<Font> FromJson(std::string name, const nlohmann::json& content,
                                          std::string* error = nullptr);

private:
    std::string file_;
    FontMetrics metrics_;
};

}  // namespace engine
