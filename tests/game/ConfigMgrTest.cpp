// The game's tables as the game reads them: from the real content, from small generated bundles
// for the reader's edge cases, and the check that keeps the game from starting on tables it
// cannot run with.
#include "game/ConfigMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Bundle.h"
#include "engine/TextAsset.h"
#include "framework/resources/ConfigRead.h"
#include "framework/resources/ResourcesInfo.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameName::ConfigMgr;
using GameName::GameGlobalSettingConfig;
using ::testing::HasSubstr;
using testing_support::PackedFixture;

// Packed on the first call and kept for the rest of the process, so the whole content folder is
// not packed again for each test. It is shared, hence const.
const PackedFixture& RealContent() {
    static const PackedFixture packed = PackedFixture::FromFolder(PackedFixture::SourceRoot() + "/content");
    return packed;
}

// Does by hand what loading a resource would do: the bundle is read at once, so the record can be
// marked ready before it is handed to ConfigMgr.
std::shared_ptr<GameFramework::ResourcesInfo> BundleInfo(testing_support::Harness& h,
                                                         const PackedFixture& packed,
                                                         const std::string& name) {
    auto info = std::make_shared<GameFramework::ResourcesInfo>();
    info->SetAssetBundle(packed.Read(h, name));
    info->bundleName = name;
    info->SetReady(true);
    return info;
}

// Gives the text of the bundle's first asset, or an empty string when the bundle, its assets or
// the text is missing. Callers have to check for that, since an empty result does not say which of
// them was absent.
std::string MainText(testing_support::Harness& h, const PackedFixture& packed,
                     const std::string& bundleName) {
    const std::shared_ptr<engine::Bundle> bundle = packed.Read(h, bundleName);
    if (!bundle || bundle->AssetNames().empty()) {
        return {};
    }
    const auto text = bundle->LoadAsset<engine::TextAsset>(bundle->AssetNames().front());
    return text ? text->Text() : std::string();
}

class ConfigMgrTest : public ::testing::Test {
protected:
    // The bundle must be set before Initialize, which reads the tables once. Calling this again in
    // the same test would not bring back rows that the test changed.
    ConfigMgr& ReadRealContent() {
        ConfigMgr& config = ConfigMgr::Instance();
        config.SetConfigABRes(BundleInfo(h, RealContent(), "data/config.bundle"));
        config.Initialize();
        return config;
    }

    // A content folder holding only these tables, packed.
    PackedFixture PackTables(const std::map<std::string, std::string>& tables) {
        // The folder lies inside the test's own temporary folder, so the generated tables cannot
        // mix with the real content.
        const std::filesystem::path root = temp.Path() / "content";
        std::filesystem::create_directories(root / "Data" / "Config");
        // Names Data/Config as a folder to pack into one bundle, which is then read as
        // data/config.bundle. The stream is a temporary that closes at the end of the statement,
        // so the file is fully written before packing starts.
        std::ofstream(root / "pack.json") << R"({"game": "Proj_vhmqa", "folderBundles": ["Data/Config"]})";
        for (const auto& [name, text] : tables) {
            std::ofstream(root / "Data" / "Config" / (name + ".json")) << text;
        }
        return PackedFixture::FromFolder(root.string());
    }

    testing_support::Harness h;
    testing_support::LogCapture log;
    testing_support::TempFolder temp;
};

TEST_F(ConfigMgrTest, TheRealContentReadsEveryTableAndPassesTheCheck) {
    ConfigMgr& config = ReadRealContent();
    EXPECT_TRUE(config.IsInitialize);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::IsEmpty());
    // The sizes are fixed here, so adding or removing a row in the content means changing the
    // number too.
    EXPECT_EQ(config.dicLevel.size(), 30u);
    EXPECT_EQ(config.dicMLanguageImage.size(), 1u);
    EXPECT_EQ(config.dicAudio.size(), 10u);
    EXPECT_EQ(config.dicEffect.size(), 7u);
    EXPECT_EQ(config.dicVideoBtn.size(), 1u);
    EXPECT_EQ(config.dicLanguage.size(), 12u);
    // An ASSERT, because the record is dereferenced further down.
    ASSERT_TRUE(config.gameGlobalSettingConfig);
    EXPECT_EQ(config.CheckConfigs(), std::nullopt);

    // Integer tables by integer keys, text tables by text keys.
    EXPECT_EQ(config.dicLevel.count(0), 1u);
    EXPECT_EQ(config.dicLevel.count("0"), 0u);
    // Row 7 holds 8 in this column, so the value cannot be confused with the row's own key.
    EXPECT_EQ(config.dicLevel.at(7).loadLevel_C, 8);
    EXPECT_EQ(config.dicAudio.at(1002).ResPath, "Audio/Once/bounce.mp3");
    EXPECT_EQ(config.dicAudio.at(1).VoiceType, 1);
    EXPECT_DOUBLE_EQ(config.dicEffect.at(3005).duration, 1.0);
    EXPECT_EQ(config.dicLanguage.at("KESTO.SettleUI.TitleLevel").zh_cn, "第{0}关");
    EXPECT_EQ(config.dicLanguage.at("KESTO.SettleUI.TitleLevel").ge, "Level {0}");
    EXPECT_EQ(config.dicMLanguageImage.at("KESTO.LoadingUI.Title").en,
              (std::vector<std::string>{"title_en", "KestoUI"}));
    // The content spells the video button's members both ways, so both readings get the values.
    EXPECT_EQ(config.dicVideoBtn.at(1).VideFlag, 1);
    EXPECT_EQ(config.dicVideoBtn.at(1).ReportLable, "relive");

    const GameGlobalSettingConfig& setting = *config.gameGlobalSettingConfig;
    // The number of levels is kept in two places, as this setting and as the rows of the table,
    // and a new level has to change both.
    EXPECT_EQ(setting.totalLevelNum, static_cast<int>(config.dicLevel.size()));
    EXPECT_EQ(setting.superStateNeedPower, 80);
    EXPECT_EQ(setting.RotTweenSpeed, 100);
    EXPECT_EQ(setting.SuperMoveSlowSpeed, 200);
}

// A new tuning value needs a member in the struct, a key in the JSON file and a table row in the
// README; leaving out any one of them fails here.
TEST_F(ConfigMgrTest, EveryTuningValueOfTheContentIsGivenAndDocumented) {
    const std::string folder = PackedFixture::SourceRoot() + "/content/";
    const nlohmann::json file =
        nlohmann::json::parse(std::ifstream(folder + "Data/Config/GameGlobalSettingConfig.json"));
    std::ifstream readme(folder + "README.md");
    const std::string docs((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
    // Equal sizes, together with the check below that the file has every member, leave no room for
    // a key in the file that the struct does not know.
    EXPECT_EQ(file.size(), GameGlobalSettingConfig::Members().size());
    for (const auto& member : GameGlobalSettingConfig::Members()) {
        const std::string name(member.name);
        EXPECT_TRUE(file.contains(name)) << name;
        // Looks for the name as a whole first cell of a README table row, so a mention in running
        // text or as part of a longer name does not count.
        EXPECT_THAT(docs, HasSubstr("| `" + name + "` |")) << name;
    }
}

TEST_F(ConfigMgrTest, EveryLevelRowNamesAPlayableLevelFile) {
    ConfigMgr& config = ReadRealContent();
    ASSERT_GE(config.dicLevel.size(), ConfigMgr::kMinLevelRows);
    // The rows come in key order, so counting up from 0 finds any hole: with row 4 missing, key 5
    // would meet a count of 4.
    int key = 0;
    for (const auto& [id, row] : config.dicLevel) {
        // The level controller looks the current level up by its index.
        EXPECT_EQ(id, GameFramework::ConfigKey(key++));
        for (const int file : {row.loadLevel_A, row.loadLevel_B, row.loadLevel_C}) {
            const std::string bundle = "levelconfigs/level" + std::to_string(file) + ".json.bundle";
            // With exceptions turned off, bad or empty text gives a discarded value, which is not
            // an array. The ASSERT below then names the bundle instead of the parser throwing.
            const nlohmann::json panels =
                nlohmann::json::parse(MainText(h, RealContent(), bundle), nullptr, false);
            ASSERT_TRUE(panels.is_array()) << bundle;
            // More than five panels, so that the bonus tower is reached.
            EXPECT_GT(panels.size(), 5u) << bundle;
            for (std::size_t p = 0; p < panels.size(); ++p) {
                const nlohmann::json& panel = panels[p];
                for (const char* list : {"obs", "empty", "addRotTween", "Hamburgs", "Hamburg_start_height",
                                         "Hamburg_space", "coins", "coins_start_height", "coins_space"}) {
                    // Has to stop the test when it fails, because the loop below indexes slots 0
                    // to 23 without a bounds check.
                    ASSERT_EQ(panel.at(list).size(), 24u) << bundle << " panel " << p << " " << list;
                }
                // A way down: a gap slot that no deadly block covers (one covers its slot and the next).
                bool gap = false;
                for (int s = 0; s < 24; ++s) {
                    // (s + 23) % 24 is the slot before s, wrapping from 0 to 23 without going
                    // negative. A block at slot 5 covers 5 and 6, so a gap at 6 does not count,
                    // while one at 7 does unless slot 6 or 7 has its own block.
                    const bool covered = panel["obs"][s] > 0 || panel["obs"][(s + 23) % 24] > 0;
                    gap = gap || (panel["empty"][s].get<bool>() && !covered);
                }
                EXPECT_TRUE(gap) << bundle << " panel " << p;
                // The first panel is held to a stricter rule than the rest: all 24 of its block
                // entries must be 0.
                if (p == 0) {
                    EXPECT_EQ(std::count(panel["obs"].begin(), panel["obs"].end(), 0), 24) << bundle;
                }
            }
        }
    }
}

// The text is a list of number pairs, with a comma inside a pair and an underscore between pairs,
// as in "0,1_2,3".
TEST_F(ConfigMgrTest, TheLayerCollisionFileNamesPairsOfLayers) {
    const std::string text = MainText(h, RealContent(), "data/layercollisionmatrix.bytes.bundle");
    ASSERT_FALSE(text.empty());
    std::size_t pairs = 0;
    std::size_t begin = 0;
    // The <= lets a closing underscore produce one more, empty piece, which then fails for want of
    // a comma. In "0,1_2,3" the pieces end at 3 and 7, begin becomes 8, and the loop stops.
    while (begin <= text.size()) {
        // find gives npos when no underscore is left, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find('_', begin), text.size());
        const std::string piece = text.substr(begin, end - begin);
        begin = end + 1;
        const std::size_t comma = piece.find(',');
        ASSERT_NE(comma, std::string::npos) << piece;
        // Splitting at the first comma leaves any second one in the right-hand field, where the
        // digits check rejects it.
        for (const std::string& field : {piece.substr(0, comma), piece.substr(comma + 1)}) {
            // Checked first because an empty field would pass the digits check and then make stoi
            // throw.
            ASSERT_FALSE(field.empty()) << piece;
            ASSERT_EQ(field.find_first_not_of("0123456789"), std::string::npos) << piece;
            // Layer numbers run from 0 to 31.
            EXPECT_LT(std::stoi(field), 32) << piece;
        }
        ++pairs;
    }
    EXPECT_GT(pairs, 0u);
}

TEST_F(ConfigMgrTest, InitializeReadsOnceAndTheBundleIsKeptOnlyUntilThen) {
    ConfigMgr& config = ReadRealContent();
    // A copy of the shared handle, so it can be compared with configRes after the later calls.
    const auto bundle = GameFramework::ConfigRead::configRes;
    // Set to the wrong value on purpose: the second Initialize must put the flag back even though
    // it does not read the tables again.
    GameFramework::ConfigRead::IsUserJsonUtility = false;
    config.SetConfigABRes(nullptr);
    EXPECT_EQ(GameFramework::ConfigRead::configRes, bundle);
    // The removed row is a marker, since reading the tables a second time would bring it back.
    config.dicLevel.erase(0);
    config.Initialize();
    EXPECT_TRUE(GameFramework::ConfigRead::IsUserJsonUtility);
    EXPECT_EQ(config.dicLevel.count(0), 0u);
}

TEST_F(ConfigMgrTest, TheReaderOfTheGameTablesOnEdgeCases) {
    // Gives three of the seven tables, so the other four must each be reported as missing. The
    // level text starts with a UTF-8 byte order mark and a comment line, and has two rows with key
    // 3.
    const PackedFixture packed = PackTables({
        // Read by the video buttons' spelling: the game's row keeps its defaults for those members.
        {"VideoBtnConfig",
         R"({"Datas": [{"id": 4, "videFlag": 2, "showType": 1, "Video_param1": "a", "ReportLable": "x"}]})"},
        {"LevelConfig",
         "\xEF\xBB\xBF// levels\n"
         R"({"Datas": [{"id": 3, "loadLevel_A": 1}, {"id": 3, "loadLevel_A": 2}]})"},
        {"AudioConfig", R"({"Datas": [{"id": 1, "Vol": 35, "ResPath": "Audio/Once/a.mp3"}]})"},
    });
    ConfigMgr& config = ConfigMgr::Instance();
    config.SetConfigABRes(BundleInfo(h, packed, "data/config.bundle"));
    config.Initialize();

    const GameName::VideoBtnConfig& button = config.dicVideoBtn.at(4);
    // Member names match by exact case and spelling: "videFlag" and "Video_param1" do not fill
    // VideFlag and videoParam1, while showType and ReportLable do match.
    EXPECT_EQ(button.VideFlag, 0);
    EXPECT_EQ(button.videoParam1, "");
    EXPECT_EQ(button.showType, 1);
    EXPECT_EQ(button.ReportLable, "x");

    // Text before the first "{" is passed over; the first row of a key wins.
    ASSERT_EQ(config.dicLevel.size(), 1u);
    EXPECT_EQ(config.dicLevel.at(3).loadLevel_A, 1);
    EXPECT_EQ(config.dicAudio.at(1).Vol, 35);

    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    // The message says that the table has the same key twice. It must be logged exactly once, for
    // the second row with key 3.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "表[LevelConfig]中有相同键(3)"), 1);
    for (const char* missing :
         {"EffectConfig", "LanguageConfig", "MLanguageImageConfig", "GameGlobalSettingConfig"}) {
        // The message says that the config file does not exist, followed by the table's name, and
        // is expected once for each missing table.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), std::string("配置文件不存在") + missing), 1)
            << missing;
    }
    EXPECT_FALSE(config.gameGlobalSettingConfig);
    // The single level row is too few as well, yet the tuning record is the fault named, so it is
    // checked before the number of levels. value_or turns a pass into an empty string, which fails
    // the match rather than throwing.
    EXPECT_THAT(config.CheckConfigs().value_or(""), HasSubstr("GameGlobalSettingConfig"));
}

TEST_F(ConfigMgrTest, WithoutABundleEveryTableSaysSoAndStaysEmpty) {
    // Cleared directly, because the field is static and does not belong to this test's ConfigMgr.
    GameFramework::ConfigRead::configRes = nullptr;
    ConfigMgr& config = ConfigMgr::Instance();
    config.Initialize();
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    // One message for each table: the six dictionaries and the tuning record.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "ResourcesInfo为NULL"), 7);
    EXPECT_TRUE(config.dicLevel.empty());
    EXPECT_FALSE(config.gameGlobalSettingConfig);
}

// Tables that pass, changed one way each.
TEST_F(ConfigMgrTest, TheCheckNamesTheTableAndFieldOfTheFirstFault) {
    // Each case changes sound tables in one way, and fault holds the start of the message expected
    // for it.
    struct Case {
        const char* what;
        std::function<void(ConfigMgr&)> change;
        const char* fault;  // null: the tables pass
    };
    const std::vector<Case> cases = {
        {"sound tables", [](ConfigMgr&) {}, nullptr},
        {"no tuning record", [](ConfigMgr& c) { c.gameGlobalSettingConfig.reset(); },
         "Config GameGlobalSettingConfig: the record is missing"},
        {"an empty tuning record",
         [](ConfigMgr& c) { c.gameGlobalSettingConfig = GameGlobalSettingConfig{}; },
         "Config GameGlobalSettingConfig: the record is empty"},
        {"no level rows", [](ConfigMgr& c) { c.dicLevel.clear(); },
         "Config LevelConfig: the table has no rows"},
        {"five level rows", [](ConfigMgr& c) { c.dicLevel.erase(c.dicLevel.find(5), c.dicLevel.end()); },
         "Config LevelConfig: 5 rows, at least 6"},
        {"six level rows", [](ConfigMgr& c) { c.dicLevel.erase(7), c.dicLevel.erase(6); }, nullptr},
        {"super power at the lowest power",
         [](ConfigMgr& c) {
             // The lowest power is 0 in the content, so this makes both values 0, the number given
             // in the expected message.
             c.gameGlobalSettingConfig->superStateNeedPower = c.gameGlobalSettingConfig->minPowerForDisplay;
         },
         "Config GameGlobalSettingConfig.superStateNeedPower: equals minPowerForDisplay (0)"},
        {"no power spent per bonus layer",
         [](ConfigMgr& c) { c.gameGlobalSettingConfig->priceSpendPowerPerLayer = 0; },
         "Config GameGlobalSettingConfig.priceSpendPowerPerLayer: 0"},
        {"super power at a raised lowest power",
         [](ConfigMgr& c) {
             // Both values are raised to 30 to show that the check compares the two fields and
             // does not merely look for a zero.
             c.gameGlobalSettingConfig->minPowerForDisplay = 30;
             c.gameGlobalSettingConfig->superStateNeedPower = 30;
         },
         "Config GameGlobalSettingConfig.superStateNeedPower: equals minPowerForDisplay (30)"},
    };
    ConfigMgr& config = ReadRealContent();
    // Copied after the tables are read and before the first change, so that every case can start
    // from the same sound state.
    const ConfigMgr sound = config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts all tables back, or the changes of earlier cases would add up and an earlier fault
        // would hide the one under test.
        config = sound;
        c.change(config);
        // Cleared just before the check, so that the errors compared below come from CheckConfigs
        // alone.
        log.Clear();
        const std::optional<std::string> fault = config.CheckConfigs();
        const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        if (c.fault == nullptr) {
            EXPECT_EQ(fault, std::nullopt);
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_TRUE(fault);
        // Compares only the beginning, which leaves the message free to explain more after it.
        EXPECT_THAT(*fault, ::testing::StartsWith(c.fault));
        // The check both returns the fault and logs it, with the same text and exactly once.
        EXPECT_EQ(errors, std::vector<std::string>{*fault});
    }
}

}  // namespace
