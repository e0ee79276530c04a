/*
 * Checks the components that show a text or an image by key: they look the key up in LangModule on
 * their first frame, and active texts do so again when the language changes. The fixture stores
 * English before the module is initialized, then gives the module its library and rows, and
 * finally hands a tagged canvas to UIModule. Tests build components under that canvas and step the
 * harness to reach the first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/PreferenceStore.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/LangModule.h"
#include "framework/presentation/MLangImage.h"
#include "framework/presentation/UILangText.h"
#include "framework/presentation/UIModule.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace GameFramework;

// Fills only the two languages these tests switch between; the other columns keep their defaults.
LangData Row(std::string id, std::string zh, std::string en) {
    LangData row;
    row.id = std::move(id);
    row.zh_cn = std::move(zh);
    row.en = std::move(en);
    return row;
}

class LangBoundComponentsTest : public ::testing::Test {
protected:
    LangBoundComponentsTest() {
        engine::PreferenceStore::SetFolder(temp.Path() / "prefs");
        // Stored before the module starts, so the start-up language is a saved choice and does not
        // depend on the system's language.
        engine::PreferenceStore::SetInt("ELangType", static_cast<int>(ELangType::EN));
        lang = GameFrameEntry::GetModule<LangModule>();
        GameFrameEntry::Initialize(*lang, [] {});
        // Bit n stands for the language with value n: ZH_CN is 0 and EN is 2, so 0b101 is 1 + 4.
        // Both must be carried, since SetLangType falls back to the default for a language outside
        // the library.
        lang->SetLocalLangLibrary(static_cast<LocalELangLibrary>(0b101), ELangType::EN);  // ZH_CN, EN
        // Handing the rows in directly means that no configuration bundle is needed for lookups.
        lang->SetLangData(LangModule::LangTable{{"Start", Row("Start", "开始", "Start")},
                                                {"Quit", Row("Quit", "退出", "Quit")}});
        canvas = engine::SceneObject::Create("Canvas");
        canvas->SetTag("GFUICanvas");
        GameFrameEntry::GetModule<UIModule>()->canvas = canvas;
    }

    // A text under the canvas showing `key`.
    template <class Bound>
    Bound* BoundText(const std::string& name, const std::string& key) {
        engine::SceneObject* object = engine::SceneObject::Create(name, canvas->GetTransform());
        engine::RectTransform::Require(object);
        // The Text goes on before the bound component, so it is already on the object when the
        // component looks for its target.
        object->AddComponent<engine::Text>();
        Bound* bound = object->AddComponent<Bound>();
        // Writes the field and not SetKey, so nothing is shown yet. The caller has to step a
        // frame, or call SetKey, before reading the text.
        bound->key = key;
        return bound;
    }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    LangModule* lang = nullptr;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(LangBoundComponentsTest, TextsShowTheirKeyFromTheFirstFrameAndFollowALanguageChange) {
    UILangText* start = BoundText<UILangText>("Start", "Start");
    TMPLangText* quit = BoundText<TMPLangText>("Quit", "Quit");
    UILangText* unknown = BoundText<UILangText>("Unknown", "No.Such.Key");
    UILangText* hidden = BoundText<UILangText>("Hidden", "Quit");
    h.Step();
    EXPECT_EQ(start->Value(), "Start");
    EXPECT_EQ(quit->Value(), "Quit");
    // A key without a row is shown as it is, which makes a missing translation visible on screen.
    EXPECT_EQ(unknown->Value(), "No.Such.Key");
    // Deactivated only after the first frame, so it already holds the English text that must
    // survive the switch.
    hidden->GetObject()->SetActive(false);

    lang->SetLangType(ELangType::ZH_CN);
    // No frame is stepped after SetLangType: the refresh of active texts happens inside the call.
    EXPECT_EQ(start->Value(), "开始");
    EXPECT_EQ(quit->Value(), "退出");
    EXPECT_EQ(hidden->Value(), "Quit");  // inactive: not refreshed

    lang->SetLangType(ELangType::EN);
    EXPECT_EQ(start->Value(), "Start");
}

TEST_F(LangBoundComponentsTest, KeysChangeTheTextOnlyWhenTheyDiffer) {
    UILangText* text = BoundText<UILangText>("Label", "Start");
    h.Step();
    // Writes past the component, straight into its Text. If SetKey with an unchanged key looked
    // the text up again, "touched" would be overwritten by "Start".
    text->textTarget->SetText("touched");
    text->SetKey("Start");
    EXPECT_EQ(text->Value(), "touched");
    text->SetKey("Quit");
    EXPECT_EQ(text->Value(), "Quit");
    EXPECT_EQ(text->Key(), "Quit");

    // Without a text on its object a component reads "" and sets nothing.
    UILangText* bare = engine::SceneObject::Create("Bare")->AddComponent<UILangText>();
    EXPECT_EQ(bare->Value(), "");
    bare->SetKey("Start");
    EXPECT_EQ(bare->Value(), "");
    // Before its first frame a key set by code still finds the text.
    UILangText* early = BoundText<UILangText>("Early", "");
    early->SetKey("Start");
    EXPECT_EQ(early->Value(), "Start");
}

TEST_F(LangBoundComponentsTest, AnImageWhoseKeyIsNotInTheTableKeepsItsSprite) {
    // An empty table still counts as image data, so the lookup of "Logo" runs and finds no row.
    lang->SetImageData(LangModule::ImageTable{});
    engine::SceneObject* object = engine::SceneObject::Create("Logo", canvas->GetTransform());
    engine::RectTransform::Require(object);
    auto* image = object->AddComponent<engine::Image>();
    auto texture = std::make_shared<engine::Texture2D>(4, 4, engine::Color::Red(), "Old");
    // Kept in a variable so the checks below compare the very same sprite object, once after the
    // frames and once after an explicit Refresh. Neither path may replace it when the key has no
    // row.
    const auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
    image->SetSprite(sprite);
    auto* bound = object->AddComponent<MLangImage>();
    bound->key = "Logo";
    h.Step(3);
    EXPECT_EQ(bound->Target(), image);
    EXPECT_EQ(image->GetSprite(), sprite);
    bound->Refresh();
    EXPECT_TRUE(
        log.Contains("str0:, "
                     " str1:"));
    EXPECT_EQ(image->GetSprite(), sprite);
    bound->SetValue("v");
    EXPECT_EQ(bound->Value(), "v");
}

}  // namespace
