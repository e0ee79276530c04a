/*
 * Exercises the two ways GameFrameWorkLang finds a text: by enum key from its built-in list, and
 * by string key from a table in the built-in store. The language comes from LangModule's static
 * state, which StartIn sets through the stored preference. StoreWithTable writes a store file and
 * makes it the current one, and this has to happen before the first string lookup, because a
 * lookup that finds no store leaves later ones without a table too. The last case packs the real
 * content folder and checks the keys listed there in Chinese and English.
 */
#include "framework/presentation/GameFrameWorkLang.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/BuiltInResources.h"
#include "engine/BuiltInStore.h"
#include "engine/BundleWriter.h"
#include "engine/PreferenceStore.h"
#include "engine/TextAsset.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/LangModule.h"
#include "framework/resources/BuiltInResourcePacker.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace GameFramework;
using Key = GameFrameWorkLang::GameFrameWorkLangKey;

// Stands in for the platform's language query. No test in this group changes the code, so it stays
// 0 and the language is steered by the stored preference instead.
class SystemLanguage final : public SdkServices {
public:
    int code = 0;
    int GetSystemLanguage() override { return code; }
};

class GameFrameWorkLangTest : public ::testing::Test {
protected:
    GameFrameWorkLangTest() {
        engine::PreferenceStore::SetFolder(temp.Path() / "prefs");
        SdkServices::Install(&system);
    }
    // The body runs before the members are destroyed, so SdkServices lets go of the pointer while
    // `system` is still alive.
    ~GameFrameWorkLangTest() override { SdkServices::Install(nullptr); }

    // Decides the start-up language as the game does: the system's, every language carried.
    void StartIn(ELangType lang) {
        engine::PreferenceStore::SetInt("ELangType", static_cast<int>(lang));
        // Bit n of the library stands for the language with value n, so 0x7fff covers the values 0
        // to 14. The preference must be stored before this call, which reads it.
        LangModule::GetAPPLangType(static_cast<LocalELangLibrary>(0x7fff), ELangType::EN);
        // A failed ASSERT leaves only this helper, so the calling test goes on with whatever
        // language is in force.
        ASSERT_EQ(LangModule::LangTypeStatic(), lang);
    }

    // A built-in store whose "Config/GFLanguageConfig" is this text.
    void StoreWithTable(const std::string& text) {
        engine::BuiltInStoreWriter store;
        engine::BundleWriter bundle("Config/GFLanguageConfig");
        bundle.Add(engine::TextAsset("GFLanguageConfig", text));
        ASSERT_TRUE(store.Add("Config/GFLanguageConfig", bundle));
        // The file has to be complete before SetStoreFile names it below.
        ASSERT_TRUE(store.WriteFile(temp.File("store")));
        engine::BuiltInResources::SetStoreFile(temp.File("store"));
    }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    SystemLanguage system;
};

TEST_F(GameFrameWorkLangTest, BuiltInTextsFollowTheStartUpLanguageAndOthersReadEnglish) {
    struct Case {
        ELangType lang;
        Key key;
        std::string_view text;
    };
    // Languages without a built-in text of their own read the English one, as RU does with "Yes".
    // Leading spaces belong to the texts and are compared exactly. The list has 18 entries, so the
    // keys 18 and -1 lie just past its two ends.
    const Case cases[] = {
        {ELangType::ZH_CN, Key::True, "确认"},
        {ELangType::ZH_CN, Key::Fasle, "取消"},
        {ELangType::ZH_TW, Key::True, "確認"},
        {ELangType::EN, Key::Fasle, "No"},
        {ELangType::JA, Key::VideoNoReady, "広告はまだ用意されていない"},
        {ELangType::KO, Key::IapBuySuc, "결제 성공"},
        {ELangType::RU, Key::True, "Yes"},
        {ELangType::In, Key::Login_Reconnect, "Reconnect"},
        {ELangType::ZH_TW, Key::AntiAddictionTips, ""},
        {ELangType::ZH_CN, Key::TimeOutTipes, "                   订单处理中"},
        {ELangType::EN, Key::TimeOutTipes, "                Order processing"},
        {ELangType::ZH_TW, Key::Login_LoginTimeOut, "          網絡不佳，請檢查網絡)"},
        {ELangType::EN, static_cast<Key>(18), ""},
        {ELangType::EN, static_cast<Key>(-1), ""},
    };
    for (const Case& c : cases) {
        StartIn(c.lang);
        EXPECT_EQ(GameFrameWorkLang::Get(c.key), c.text) << static_cast<int>(c.key);
    }
    EXPECT_EQ(GameFrameWorkLang::LangList().size(), 18u);
}

TEST_F(GameFrameWorkLangTest, ResourceTextsByKeyWithTheTablesOwnColumnNames) {
    // In this raw string the JSON escape \\n gives a backslash followed by the letter n, two
    // characters and not a line break. Column names are matched by case: it, ma and vi are lower
    // case while In has a capital, so the Upper row's names fill no column.
    StoreWithTable(R"([
        {"id": "Greet", "zh_cn": "你好\\n世界", "en": "Hi", "it": "Ciao", "ma": "Hai", "vi": "Chao", "In": "Halo"},
        {"id": "Upper", "It": "not a column here", "Ma": "nor here", "Vi": "nor here"},
        {"id": "Greet", "en": "second"}])");
    StartIn(ELangType::ZH_CN);
    // Get with only a key uses the current language and turns a written \n into a real line break.
    // Get with a language, on the next line, returns the cell as it stands.
    EXPECT_EQ(GameFrameWorkLang::Get("Greet"), "你好\n世界");
    EXPECT_EQ(GameFrameWorkLang::Get("Greet", ELangType::ZH_CN), "你好\\n世界");
    EXPECT_EQ(GameFrameWorkLang::Get("Greet", ELangType::EN), "Hi");
    EXPECT_EQ(GameFrameWorkLang::Get("Greet", ELangType::It), "Ciao");
    EXPECT_EQ(GameFrameWorkLang::Get("Greet", ELangType::Ma), "Hai");
    EXPECT_EQ(GameFrameWorkLang::Get("Greet", ELangType::Vi), "Chao");
    EXPECT_EQ(GameFrameWorkLang::Get("Greet", ELangType::In), "Halo");
    // A language value without a column reads the English cell.
    EXPECT_EQ(GameFrameWorkLang::Get("Greet", static_cast<ELangType>(20)), "Hi");
    EXPECT_EQ(GameFrameWorkLang::Get("Upper", ELangType::It), "");
    EXPECT_EQ(GameFrameWorkLang::Get("Missing"), "Missing");
    EXPECT_TRUE(log.Contains("表[GFLanguageConfig]中有相同键(Greet)"));
    // Three rows give two entries: the second Greet is logged and dropped, which is why English
    // reads "Hi" above and not "second".
    EXPECT_EQ(GameFrameWorkLang::Instance().ConfigTable().size(), 2u);
}

TEST_F(GameFrameWorkLangTest, WithoutTheResourceEveryKeyIsItselfForTheWholeProcess) {
    // Nothing is ever written at this path, so the first lookup fails to find the table.
    engine::BuiltInResources::SetStoreFile(temp.File("nothing.store"));
    EXPECT_EQ(GameFrameWorkLang::Get("Iap.AlreadyBuy"), "Iap.AlreadyBuy");
    EXPECT_TRUE(log.Contains("GFLanguageConfig配置文件不存在"));
    StoreWithTable(R"([{"id": "Iap.AlreadyBuy", "en": "Bought"}])");
    // The store now holds "Bought" for this key, yet the key itself still comes back: the failed
    // first attempt is remembered and not repeated.
    EXPECT_EQ(GameFrameWorkLang::Get("Iap.AlreadyBuy", ELangType::EN), "Iap.AlreadyBuy");
}

TEST_F(GameFrameWorkLangTest, TheShippedTableCarriesTheKeysTheFrameworkAsksForInChineseAndEnglish) {
    const auto packed = BuiltInResourcePacker::Pack(testing_support::PackedFixture::SourceRoot() + "/content",
                                                    temp.File("shipped.store"));
    ASSERT_TRUE(packed.ok) << ::testing::PrintToString(packed.errors);
    engine::BuiltInResources::SetStoreFile(temp.File("shipped.store"));
    const std::string_view keys[] = {GFLangKey::Iap_AlreadyBuy, GFLangKey::Sdk_UserProtocol,
                                     GFLangKey::Sdk_Policy,     GFLangKey::Sdk_And,
                                     "Sdk_NoAdsTips",           "EvaluateUI.Title",
                                     "EvaluateUI.Des",          "EvaluateUI.True",
                                     "EvaluateUI.False",        "EvaluateUI.Ignore",
                                     "EvaluateUI.xunwenTitle",  "EvaluateUI.xunwenYes",
                                     "EvaluateUI.xunwenNo"};
    for (std::string_view key : keys) {
        // Presence is checked first because Get returns the key itself for a missing row, and that
        // would pass both checks for a non-empty text.
        ASSERT_TRUE(GameFrameWorkLang::Instance().ConfigTable().contains(std::string(key))) << key;
        EXPECT_NE(GameFrameWorkLang::Get(key, ELangType::ZH_CN), "") << key;
        EXPECT_NE(GameFrameWorkLang::Get(key, ELangType::EN), "") << key;
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
