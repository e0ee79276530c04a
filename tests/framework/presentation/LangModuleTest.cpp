/*
 * Checks LangModule from start-up to lookup. The static GetAPPLangType settles the language from
 * the stored choice, then the system's code, then the library and the default; the module instance
 * takes that result over in SetLocalLangLibrary and can change it later with SetLangType. Text and
 * image tables are read on the first lookup from ConfigRead::configRes, unless rows were handed in
 * before. Preferences, SdkServices, AppSetting and ConfigRead are process-wide, so each test has
 * to arrange them before the call that reads them.
 */
#include "framework/presentation/LangModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/PreferenceStore.h"
#include "engine/TextAsset.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/SdkServices.h"
#include "framework/resources/ConfigRead.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace GameFramework;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Lets a test choose the system language by its raw code, which GetAPPLangType maps to an
// ELangType.
class SystemLanguage final : public SdkServices {
public:
    int code = 0;
    int GetSystemLanguage() override { return code; }
};

// Builds the flag set with one bit per language value: ZH_CN (0) and EN (2) give 1 + 4 = 5. The
// order of the list is lost and duplicates make no difference. A negative value must not be
// passed, as shifting by a negative count is undefined.
LocalELangLibrary Library(std::initializer_list<ELangType> langs) {
    std::int32_t bits = 0;
    for (ELangType lang : langs) {
        bits |= 1 << static_cast<std::int32_t>(lang);
    }
    return static_cast<LocalELangLibrary>(bits);
}

// The configuration bundle with these table texts, by asset name.
std::shared_ptr<ResourcesInfo> ConfigBundle(
    std::initializer_list<std::pair<std::string, std::string>> tables) {
    engine::BundleWriter writer("data/config.bundle");
    for (const auto& [name, text] : tables) {
        writer.Add(engine::TextAsset(name, text));
    }
    std::string error;
    auto info = std::make_shared<ResourcesInfo>();
    // The bundle is written and read back in memory, so no file is involved and the path serves
    // only as its name.
    info->SetAssetBundle(engine::Bundle::FromBytes(writer.ToBytes(), "data/config.bundle", &error));
    // EXPECT is used because an ASSERT can only stand in a function returning void. On failure it
    // prints the reason that FromBytes left in `error`.
    EXPECT_NE(info->MyAssetBundle(), nullptr) << error;
    info->bundleName = "data/config.bundle";
    info->SetReady(true);
    return info;
}

class LangModuleTest : public ::testing::Test {
protected:
    LangModuleTest() {
        engine::PreferenceStore::SetFolder(temp.Path() / "prefs");
        SdkServices::Install(&system);
    }
    // Takes the stub out of SdkServices while `system` still exists, as members are destroyed
    // after this body.
    ~LangModuleTest() override { SdkServices::Install(nullptr); }

    LangModule& Module() {
        LangModule* lang = GameFrameEntry::GetModule<LangModule>();
        // Initializes on first use and not in the fixture, so a test can set the system code or
        // the bundle first. The check keeps a second call from initializing again.
        if (!lang->IsInitialized) {
            GameFrameEntry::Initialize(*lang, [] {});
        }
        return *lang;
    }
    bool Logged(std::string_view fragment) const { return log.Contains(fragment); }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    SystemLanguage system;
};

TEST_F(LangModuleTest, StartUpLanguageFromStoredChoiceSystemLanguageAndLibraries) {
    struct Case {
        int stored;  // -1: never chosen
        int system;
        LocalELangLibrary library;
        ELangType defaultLang;
        ELangType expected;
    };
    const LocalELangLibrary five =
        Library({ELangType::ZH_CN, ELangType::ZH_TW, ELangType::EN, ELangType::JA, ELangType::KO});
    // Codes that match no carried language end in the default, as 3 does with `five`. Code 0 is a
    // real match for English, since it gives EN even with ZH_CN as default. A stored 0 is a real
    // choice too (ZH_CN), so an absent key must not be read as 0. Stored values outside 0 to 14
    // are ignored: -7 with code 11 gives JA from the system.
    const Case cases[] = {
        {-1, 1, five, ELangType::EN, ELangType::ZH_CN},
        {-1, 0, five, ELangType::ZH_CN, ELangType::EN},
        {-1, 11, five, ELangType::EN, ELangType::JA},
        {-1, 10, five, ELangType::EN, ELangType::KO},
        {-1, 2, five, ELangType::EN, ELangType::ZH_TW},
        {-1, 1, Library({ELangType::ZH_TW}), ELangType::EN, ELangType::ZH_TW},  // simplified phone
        {-1, 3, five, ELangType::EN, ELangType::EN},                            // Fr not carried
        {-1, 3, Library({ELangType::Fr}), ELangType::EN, ELangType::Fr},
        {-1, 6, Library({ELangType::SP}), ELangType::EN, ELangType::SP},
        {-1, 7, Library({ELangType::SP}), ELangType::EN, ELangType::SP},
        {-1, 22, Library({ELangType::In}), ELangType::EN, ELangType::In},
        {-1, 25, Library({ELangType::Ma}), ELangType::EN, ELangType::Ma},
        {-1, 8, five, ELangType::JA, ELangType::JA},
        {-1, 12, five, ELangType::KO, ELangType::KO},
        {-1, 24, five, ELangType::JA, ELangType::JA},
        {-1, 26, five, ELangType::JA, ELangType::JA},
        {-1, -3, five, ELangType::JA, ELangType::JA},
        {5, 1, five, ELangType::EN, ELangType::RU},  // a stored choice wins without the library check
        {0, 0, five, ELangType::EN, ELangType::ZH_CN},
        {15, 1, five, ELangType::EN, ELangType::ZH_CN},  // out of range: the system path
        {-7, 11, five, ELangType::EN, ELangType::JA},
        {99, 3, five, ELangType::KO, ELangType::KO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << " system " << c.system);
        // A choice left over from the case before would win over the system language, so the store
        // is emptied each time.
        engine::PreferenceStore::DeleteAll();
        // -1 leaves the key absent instead of storing -1, so these rows exercise a missing
        // preference.
        if (c.stored != -1) {
            engine::PreferenceStore::SetInt("ELangType", c.stored);
        }
        system.code = c.system;
        EXPECT_EQ(LangModule::GetAPPLangType(c.library, c.defaultLang), c.expected);
        // The call also records its result, default and library in static state, which the rest of
        // the module reads.
        EXPECT_EQ(LangModule::LangTypeStatic(), c.expected);
        EXPECT_EQ(LangModule::DefaultLangType(), c.defaultLang);
        EXPECT_EQ(LangModule::LangLibraryFlags(), c.library);
    }
}

TEST_F(LangModuleTest, ASimplifiedPhoneFallsBackToTraditionalWithItsLogLines) {
    system.code = 1;
    EXPECT_EQ(LangModule::GetAPPLangType(Library({ELangType::ZH_TW}), ELangType::EN), ELangType::ZH_TW);
    EXPECT_THAT(log.Texts(), ::testing::Contains(HasSubstr("检查APP 是否主动设置过语言=[False]")));
    EXPECT_TRUE(Logged("系统语言：1"));
    // This line announces English, yet the result is ZH_TW: for a simplified system the
    // traditional library is tried before the default is finally taken.
    EXPECT_TRUE(Logged("本地未配置ZH_CN语言库，准备回退到默认语言库--EN"));
    EXPECT_TRUE(Logged("本地配置繁体语言库，简体手机使用繁体语言库"));
    EXPECT_TRUE(Logged("本地版本库没有当前语言[ZH_CN]：回退到默认语言[ZH_TW]"));
    EXPECT_TRUE(Logged("APP语言环境为:ZH_TW"));

    // Drops the lines of the first call so that the next check can only match the second one.
    log.Clear();
    system.code = 40;
    EXPECT_EQ(LangModule::GetAPPLangType(Library({ELangType::EN}), ELangType::EN), ELangType::EN);
    EXPECT_TRUE(Logged("不属于5大语言，使用默认语言：EN"));
}

TEST_F(LangModuleTest, ValidProjectSettingsReplaceTheGamesLibraryAndDefault) {
    ProjectSetting setting;
    setting.defaultLang = static_cast<std::int32_t>(ELangType::JA);
    setting.langLibrary = static_cast<std::int32_t>(Library({ELangType::JA, ELangType::EN}));
    AppSetting::PSetting = setting;
    system.code = 3;
    // Both arguments name ZH_CN, and the settings win over them: code 3 is French, which JA and EN
    // do not cover, so the answer is the settings' own default, JA.
    EXPECT_EQ(LangModule::GetAPPLangType(Library({ELangType::ZH_CN}), ELangType::ZH_CN), ELangType::JA);
    // Languages are listed by value and not in the order given above, because the flags hold no
    // order.
    EXPECT_TRUE(Logged("使用工程配置文件里面填写的语言设置：DefaultLang=[JA] LangLibrary=[EN, JA]"));
    // PSetting is static and would override the library and default of every later GetAPPLangType
    // call.
    AppSetting::PSetting.reset();
}

TEST_F(LangModuleTest, ALanguageChangeRefreshesStoresOnlyCarriedLanguages) {
    system.code = 0;
    LangModule& lang = Module();
    lang.SetLocalLangLibrary(Library({ELangType::ZH_CN, ELangType::EN}), ELangType::EN);
    EXPECT_EQ(lang.LangType(), ELangType::EN);
    EXPECT_EQ(GlobalData::appDefaultLangType, ELangType::EN);
    // Taking the start-up language is itself a change from the first value.
    EXPECT_EQ(engine::PreferenceStore::GetInt("ELangType", -1), 2);
    EXPECT_FALSE(LangModule::IsChinaPhone());

    log.Clear();
    // With the key removed, any write by the next call would show, so its absence afterwards
    // proves that setting the current language stores nothing.
    engine::PreferenceStore::DeleteKey("ELangType");
    lang.SetLangType(ELangType::EN);  // the current one: nothing
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(engine::PreferenceStore::HasKey("ELangType"));

    lang.SetLangType(ELangType::ZH_CN);
    EXPECT_EQ(lang.LangType(), ELangType::ZH_CN);
    EXPECT_EQ(LangModule::LangTypeStatic(), ELangType::ZH_CN);
    EXPECT_EQ(engine::PreferenceStore::GetInt("ELangType", -1), 0);
    EXPECT_TRUE(Logged("主动设置语言=ZH_CN"));
    // Saved at once: a fresh read of the store finds it.
    engine::PreferenceStore::Reset();
    engine::PreferenceStore::SetFolder(temp.Path() / "prefs");
    EXPECT_EQ(engine::PreferenceStore::GetInt("ELangType", -1), 0);

    lang.SetLangType(ELangType::KO);  // not carried: the default, nothing stored
    EXPECT_EQ(lang.LangType(), ELangType::EN);
    // After a fallback the instance and the static state differ: the instance shows EN, while the
    // static language and the stored choice keep ZH_CN.
    EXPECT_EQ(LangModule::LangTypeStatic(), ELangType::ZH_CN);
    EXPECT_EQ(engine::PreferenceStore::GetInt("ELangType", -1), 0);
    EXPECT_TRUE(Logged("当前选择的语言，本地没有相应的语言库，即将使用默认语言"));
}

TEST_F(LangModuleTest, ChinaPhoneOnlyWhileSystemAndLanguageAreSimplifiedAndNeverAgainAfter) {
    system.code = 1;
    // Settles the language first, because CheckIsChinaPhone needs both the system code and the
    // chosen language to be simplified Chinese.
    LangModule::GetAPPLangType(Library({ELangType::ZH_CN}), ELangType::EN);
    EXPECT_TRUE(LangModule::CheckIsChinaPhone());
    EXPECT_TRUE(Logged("是否为简体地区：True"));
    EXPECT_TRUE(Logged("是否为简体语言：True"));
    system.code = 2;
    EXPECT_FALSE(LangModule::CheckIsChinaPhone());
    // The code is simplified again but the answer stays false: one negative check holds from then
    // on.
    system.code = 1;
    EXPECT_FALSE(LangModule::CheckIsChinaPhone());
}

TEST_F(LangModuleTest, TextsComeFromTheBundleTableOnFirstLookupFirstRowOfAKeyWinning) {
    LangModule& lang = Module();
    lang.SetLocalLangLibrary(Library({ELangType::ZH_CN, ELangType::EN}), ELangType::EN);
    // No bundle yet: the key, an error, and another try later.
    EXPECT_EQ(lang.Get("Hello"), "Hello");
    EXPECT_TRUE(Logged("Lang:配置文件AB资源为null"));
    // A missing bundle does not mark the table as loaded, which is what lets the lookup below
    // succeed once configRes is set.
    EXPECT_FALSE(lang.LangTableReady());

    // The module finds the table by the asset name LanguageConfig. Of the two Hello rows the first
    // is kept and the second only logged.
    ConfigRead::configRes = ConfigBundle({{"LanguageConfig", R"([
        {"id": "Hello", "zh_cn": "你好", "en": "Hello!", "In": "Halo", "It": "Ciao"},
        {"id": "Lines", "en": "one\\ntwo"},
        {"id": "Hello", "en": "second"},
        {"id": "Gold", "en": "{0} coins of {1:D3}", "zh_cn": ""}])"}});
    EXPECT_EQ(lang.Get("Hello"), "Hello!");
    EXPECT_TRUE(Logged("Lang:设置多语言数据"));
    EXPECT_TRUE(Logged("表[语言表]中有相同键(Hello)"));
    EXPECT_EQ(lang.Get("Hello", ELangType::ZH_CN), "你好");
    EXPECT_EQ(lang.Get("Hello", ELangType::In), "Halo");
    EXPECT_EQ(lang.Get("Hello", ELangType::It), "Ciao");
    EXPECT_EQ(lang.Get("Hello", ELangType::KO), "");
    // A language value outside the enum returns the key, whereas a valid language with an unfilled
    // cell, like KO above, returns that cell.
    EXPECT_EQ(lang.Get("Hello", static_cast<ELangType>(15)), "Hello");
    // Only the lookup in the current language turns a written \n into a line break; the one with
    // an explicit language returns the raw cell.
    EXPECT_EQ(lang.Get("Lines"), "one\ntwo");
    EXPECT_EQ(lang.Get("Lines", ELangType::EN), "one\\ntwo");
    // The key has no row and stands for its own text, and the line break conversion applies to it
    // just the same.
    EXPECT_EQ(lang.Get("a\\nb"), "a\nb");
    EXPECT_EQ(lang.Get("a\\nb", ELangType::EN), "a\\nb");

    // D3 pads a whole number to three digits, so 7 becomes 007.
    EXPECT_EQ(lang.GetFormat("Gold", 12, 7), "12 coins of 007");
    lang.SetLangType(ELangType::ZH_CN);
    EXPECT_EQ(lang.GetFormat("Gold", 12), "");  // an empty text is not formatted

    // The table is not read again, and shut down empties it.
    ConfigRead::configRes.reset();
    // The bundle is gone, so this text can only come from rows kept since the first lookup. It is
    // the Chinese one because the language was switched above.
    EXPECT_EQ(lang.Get("Hello"), "你好");
    GameFrameEntry::ShutdownModule<LangModule>();
}

TEST_F(LangModuleTest, GetFormatKeepsItemsBeyondTheArgumentsWithOneErrorLine) {
    LangModule& lang = Module();
    // With an empty table each format string is a key without a row, so Get hands it back and
    // GetFormat formats the key itself.
    lang.SetLangData(LangModule::LangTable{});
    // There is one argument, so only item 0 can be filled and {1} or {2} stays as written. Doubled
    // braces become single ones. In "{{0}} {0,3}" the width 3 puts two spaces before A, which
    // makes three with the literal space. A lone brace is kept as text.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{0} and {1}", "A and {1}"},     {"{2}{0}", "{2}A"},
        {"{{0}} {0,3}", "{0}   A"},       {"no items", "no items"},
        {"lone { brace", "lone { brace"},
    };
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(lang.GetFormat(format, std::string("A")), expected) << format;
    }
    EXPECT_EQ(lang.GetFormat("{0} and {1}", 1, 2.5), "1 and 2.5");
    EXPECT_EQ(lang.GetFormat("{0:D2}!", 2.5), "{0:D2}!");  // D does not fit a fraction: kept
    log.Clear();
    EXPECT_EQ(lang.GetFormat("{0}{1}{2}"), "{0}{1}{2}");
    // Three items could not be filled, but the error is reported once per call and not once per
    // item.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(LangModuleTest, HandedInRowsReplaceTheBundleTable) {
    // A usable bundle is in place, so reading "game" below shows that handed-in rows keep it from
    // being loaded.
    ConfigRead::configRes = ConfigBundle({{"LanguageConfig", R"([{"id": "K", "en": "bundle"}])"}});
    LangModule& lang = Module();
    LangData row;
    row.id = "K";
    row.en = "game";
    lang.SetLangData(LangModule::LangTable{{"K", row}});
    EXPECT_EQ(lang.Get("K", ELangType::EN), "game");
    // An empty optional means no new data and leaves the rows alone, unlike an empty table, which
    // would replace them.
    lang.SetLangData(std::nullopt);  // keeps the rows
    EXPECT_EQ(lang.Get("K", ELangType::EN), "game");
}

TEST_F(LangModuleTest, ImagesByKeyAndLanguage) {
    // Each language cell of the image table is a list of two strings. As with texts, the first row
    // of a key wins, so "other" is never returned.
    ConfigRead::configRes = ConfigBundle({{"MLanguageImageConfig", R"([
        {"id": "Logo", "en": ["logo_en", "UIAtlas"], "zh_cn": ["logo_cn", "UIAtlas"]},
        {"id": "Logo", "en": ["other", "X"]}])"}});
    LangModule& lang = Module();
    // Makes English the current language, which GetImageData uses when it is called with a key
    // alone.
    lang.SetLocalLangLibrary(Library({ELangType::EN}), ELangType::EN);
    EXPECT_THAT(lang.GetImageData("Logo"), ElementsAre("logo_en", "UIAtlas"));
    EXPECT_TRUE(Logged("Lang:设置多语言数据图片"));
    EXPECT_TRUE(Logged("表[多语言图片表]中有相同键(Logo)"));
    EXPECT_THAT(lang.GetImageData("Logo", ELangType::ZH_CN), ElementsAre("logo_cn", "UIAtlas"));
    // The row exists but has no JA cell, so the list has no elements.
    EXPECT_TRUE(lang.GetImageData("Logo", ELangType::JA).empty());
    // A missing key, or a language outside the enum as on the next line, gives a list of two
    // strings instead. Callers have to check the size before indexing, because the two kinds of
    // miss differ in shape.
    EXPECT_THAT(lang.GetImageData("Nothing"), ElementsAre("", ""));
    EXPECT_THAT(lang.GetImageData("Logo", static_cast<ELangType>(-1)), ElementsAre("", ""));
}

}  // namespace
