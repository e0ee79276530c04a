/*
 * Checks what UI graphics report about themselves: the measured size of text, the fill, native
 * size and material of images, the combined alpha and interaction of nested canvas groups, and the
 * fields a copied object keeps. Each test builds its own harness and canvas, sets values and reads
 * them back without stepping a frame, so the getters must be right at once. Text measuring runs
 * from a table whose numbers follow from the font size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Font.h"
#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"

using engine::SceneObject;
using engine::Text;
using ui_test::MakeRect;
using ui_test::Near;

namespace {

// Measured with the default metrics: narrow glyphs half the size wide, wide ones the size, lines
// 1.2 times the size; at size 20 that is 10, 20 and 24.
struct MeasureCase {
    const char* what;
    const char* text;
    bool rich;
    float wrapWidth;  // 0: no wrapping
    float width;
    float height;
};

// Width is that of the longest line before wrapping, while height counts wrapped lines. "aaa bbb"
// is 7 x 10 = 70 wide, but within 45 units "aaa b" would need 50, so it breaks at the space into 2
// x 24 = 48. In the size tag case b is 20 wide, giving 10 + 20 + 10 = 40, with the height still
// 24. An empty text is one line high.
TEST(TextTest, PreferredSizeComesFromTheFontsMetrics) {
    testing_support::Harness h;
    engine::Canvas* canvas = ui_test::MakeCanvas("canvas");
    const MeasureCase cases[] = {
        {"narrow", "abc", true, 0, 30, 24},
        {"two lines", "ab\ncdef", true, 0, 40, 48},
        {"wide", "\xE4\xB8\xAD\xE6\x96\x87", true, 0, 40, 24},
        {"tags are not shown", "<b>ab</b><color=#FF0000>c</color>", true, 0, 30, 24},
        {"a size tag", "a<size=40>b</size>c", true, 0, 40, 24},
        {"unknown tags are text", "<x>", true, 0, 30, 24},
        {"tags as text without rich text", "<b>a</b>", false, 0, 80, 24},
        {"wraps at the last space", "aaa bbb", true, 45, 70, 48},
        {"a long word breaks anywhere", "aaaaaaa", true, 45, 70, 48},
        {"empty", "", true, 0, 0, 24},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* text = MakeRect(c.what, canvas, {0, 0, c.wrapWidth, 100})->GetObject()->AddComponent<Text>();
        text->SetFont(std::make_shared<engine::Font>("Font/Test", "test.ttf"));
        text->SetFontSize(20);
        text->SetSupportRichText(c.rich);
        text->SetText(c.text);
        EXPECT_FLOAT_EQ(text->PreferredWidth(), c.width);
        EXPECT_FLOAT_EQ(text->PreferredHeight(), c.height);
    }
    // Without a font there is nothing to measure and the width is 0, but tags are still stripped
    // from the visible text.
    auto* plain = MakeRect("no font", canvas, {0, 0, 100, 100})->GetObject()->AddComponent<Text>();
    plain->SetText("<i>abc</i>");
    EXPECT_FLOAT_EQ(plain->PreferredWidth(), 0.0f);
    EXPECT_EQ(plain->VisibleText(), "abc");
}

TEST(ImageTest, FillNativeSizeAndMaterials) {
    testing_support::Harness h;
    engine::Canvas* canvas = ui_test::MakeCanvas("canvas");
    auto* image = ui_test::MakeImage("image", canvas, {0, 0, 10, 10});
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    // NaN compares false with every bound, so a plain clamp could let it through; it has to end at
    // 0.
    image->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);

    auto texture = std::make_shared<engine::Texture2D>(128, 64);
    image->SetSprite(engine::Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}));
    image->GetRectTransform()->SetAnchorMax({1, 1});  // stretched on both axes
    // Takes the sprite's 64 x 32, not the texture's 128 x 64, and must reach it under stretched
    // anchors too, where the size delta alone is not the size.
    image->SetNativeSize();
    EXPECT_TRUE(Near(image->GetRectTransform()->Size(), {64, 32}));
    auto* raw = MakeRect("raw", canvas, {0, 0, 1, 1})->GetObject()->AddComponent<engine::RawImage>();
    raw->SetTexture(texture);
    // Native size counts the part shown: half of 128 by the whole of 64.
    raw->SetUvRect({0, 0, 0.5f, 1});
    raw->SetNativeSize();
    EXPECT_TRUE(Near(raw->GetRectTransform()->Size(), {64, 64}));

    EXPECT_EQ(image->GetMaterial(), engine::Graphic::DefaultMaterial());
    auto gray = std::make_shared<engine::Material>("Materials/UIGray");
    image->SetMaterial(gray);
    EXPECT_EQ(image->GetMaterial(), gray);
    // Null drops the image's own material instead of being stored as one.
    image->SetMaterial(nullptr);
    EXPECT_FALSE(image->HasOwnMaterial());
}

TEST(CanvasGroupTest, GroupsCombineUpToOneThatIgnoresItsParents) {
    testing_support::Harness h;
    engine::Canvas* canvas = ui_test::MakeCanvas("canvas");
    auto* outer = MakeRect("outer", canvas, {0, 0, 100, 100});
    auto* inner = MakeRect("inner", outer, {0, 0, 100, 100});
    auto* image = inner->GetObject()->AddComponent<engine::Image>();
    auto* outerGroup = outer->GetObject()->AddComponent<engine::CanvasGroup>();
    auto* innerGroup = inner->GetObject()->AddComponent<engine::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    outerGroup->SetInteractable(false);
    // The alphas multiply: 0.5 x 0.5 = 0.25, and the tint's 0.5 brings the drawn alpha to 0.125.
    // For interaction, one refusal in the chain is enough.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(*inner->GetObject()), 0.25f);
    EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(*inner->GetObject()));
    image->SetTint({1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.125f);

    // The walk up stops after this group: its own 0.5 still counts, while the outer alpha and the
    // outer refusal do not.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(*inner->GetObject()), 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(*inner->GetObject()));
    // A disabled group counts for nothing, and neither does its wish to ignore parents, so this
    // 0.5 is the outer group's and not the inner one's.
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(*inner->GetObject()), 0.5f);
    innerGroup->SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(innerGroup->Alpha(), 1.0f);
}

TEST(UiCopyTest, ACopyKeepsTheRectangleAndTheComponentsFields) {
    testing_support::Harness h;
    engine::Canvas* canvas = ui_test::MakeCanvas("canvas");
    auto* image = ui_test::MakeImage("image", canvas, {10, 20, 30, 40});
    image->SetColor(engine::Color::Red());
    image->SetType(engine::Image::Type::Filled);
    image->SetFillAmount(0.25f);
    image->SetRaycastTarget(false);
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    const auto sprite = engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, "icon");
    const auto material = std::make_shared<engine::Material>("Materials/UIGray");
    image->SetSprite(sprite);
    image->SetMaterial(material);
    auto* label = MakeRect("label", image, {0, 0, 30, 40})->GetObject()->AddComponent<Text>();
    const auto font = std::make_shared<engine::Font>("Font/SIMHEI", "simhei.ttf");
    label->SetFont(font);
    label->SetText("hello");
    SceneObject* copy = engine::Instantiate(image->GetObject(), canvas->GetTransform());
    ASSERT_NE(copy, nullptr);
    const auto* copied = copy->GetComponent<engine::Image>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetColor(), engine::Color::Red());
    EXPECT_EQ(copied->GetType(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(copied->FillAmount(), 0.25f);
    EXPECT_FALSE(copied->RaycastTarget());
    // Assets are shared, not cloned: the copy holds the same sprite, material and font pointers.
    EXPECT_EQ(copied->GetSprite(), sprite);
    EXPECT_EQ(copied->GetMaterial(), material);
    const auto* copiedLabel = copy->GetComponentInChildren<Text>();
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_EQ(copiedLabel->GetFont(), font);
    EXPECT_EQ(copiedLabel->GetText(), "hello");
    const auto corners = copied->GetRectTransform()->ScreenCorners(nullptr);
    // Corner 0 is the bottom left and corner 2 the top right: (10, 20) plus 30 x 40 gives (40,
    // 60), where the original stands.
    EXPECT_TRUE(Near(corners[0], {10, 20}));
    EXPECT_TRUE(Near(corners[2], {40, 60}));
}

}  // namespace
