/*
 * Checks how a font measures text from three factors, how it is read from and written to JSON, and
 * how a font file is imported as an asset. A glyph counts as narrow or wide, and its advance is
 * that factor times the font size; text height is the number of lines times the line factor times
 * the size.
 */
#include "engine/Font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ContentImporter.h"
#include "tests/support/TempFolder.h"

using engine::Font;
using engine::FontMetrics;

namespace {

TEST(FontTest, TextIsMeasuredByGlyphClassAtTheFontSize) {
    const Font font("SIMHEI", "wqy-microhei.ttc", FontMetrics{0.5f, 1.0f, 1.25f});
    struct Case {
        std::string_view text;
        float size;
        float width;
        float height;
    };
    const Case cases[] = {
        {"", 20, 0, 25},
        {"abc", 20, 30, 25},
        {"确定", 20, 40, 25},
        {"OK确定", 10, 30, 12.5f},
        {"한글", 10, 20, 12.5f},
        {"ＡＢ", 10, 20, 12.5f},       // full-width forms
        {"ab\n确定确定", 10, 40, 25},  // the widest line
        {"确定\r\nab", 10, 20, 25},
        {"\n", 10, 0, 25},
        {"a\xff\xc3", 10, 15, 12.5f},  // stray bytes: one narrow glyph each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(font.TextWidth(c.text, c.size), c.width);
        const engine::Vec2 size = font.Measure(c.text, c.size);
        EXPECT_FLOAT_EQ(size.x, c.width);
        EXPECT_FLOAT_EQ(size.y, c.height);
    }
    EXPECT_FLOAT_EQ(font.LineHeight(32), 40);
}

TEST(FontTest, GlyphClassesFollowTheWideRanges) {
    struct Case {
        std::uint32_t code;
        bool wide;
    };
    // Several codes sit at the edge of a range: 0xD7A4 comes right after the last Hangul syllable
    // and is narrow again.
    const Case cases[] = {{'A', false},   {0xE9, false},   {0x3000, true},  {0x303F, false}, {0x4E00, true},
                          {0xAC00, true}, {0xD7A4, false}, {0xFF61, false}, {0x1F600, true}, {0x20000, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Font::IsWide(c.code), c.wide) << std::hex << c.code;
    }
}

TEST(FontTest, ReadsFromItsDocumentAndRefusesBadMetrics) {
    const auto font = Font::FromJson("SIMHEI", {{"file", "simhei.ttf"}, {"wideAdvance", 0.9}});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Kind(), engine::AssetKind::Font);
    EXPECT_EQ(font->File(), "simhei.ttf");
    // Keys left out take defaults, here 0.5 for the narrow advance and 1.2 for the line height.
    EXPECT_EQ(font->Metrics(), (FontMetrics{0.5f, 0.9f, 1.2f}));
    const auto again = Font::FromJson("SIMHEI", font->ContentToJson());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Metrics(), font->Metrics());

    struct Case {
        nlohmann::json content;
        std::string_view error;
    };
    // An advance may be 0 but a line height may not, and the file name must be present and not
    // empty.
    const Case bad[] = {
        {nlohmann::json::array(), "JSON object"},
        {{{"lineHeight", 1}}, "\"file\""},
        {{{"file", ""}}, "\"file\""},
        {{{"file", "f"}, {"narrowAdvance", -1}}, "0 or more"},
        {{{"file", "f"}, {"wideAdvance", "wide"}}, "0 or more"},
        {{{"file", "f"}, {"lineHeight", 0}}, "more than 0"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.content.dump());
        std::string error;
        EXPECT_EQ(Font::FromJson("f", c.content, &error), nullptr);
        EXPECT_THAT(error, ::testing::HasSubstr(c.error));
    }
}

TEST(FontTest, AFontFileInContentImportsAsAFont) {
    testing_support::TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the import reads it.
    std::ofstream(folder.File("SIMHEI.font")) << R"({"file": "simhei.ttf", "lineHeight": 1.5})";
    engine::ImportedContent out;
    std::vector<std::string> problems;
    ASSERT_TRUE(
        engine::ContentImporter::Import(folder.File("SIMHEI.font"), "Font/SIMHEI.font", out, problems));
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(out.assets.size(), 1u);
    const auto font = std::dynamic_pointer_cast<Font>(out.assets[0]);
    ASSERT_NE(font, nullptr);
    // The name comes from the file's own name without folder or extension, not from the "file"
    // key.
    EXPECT_EQ(font->Name(), "SIMHEI");
    EXPECT_FLOAT_EQ(font->LineHeight(10), 15);
    EXPECT_EQ(engine::AssetKindFromString("font"), engine::AssetKind::Font);
}

}  // namespace
