/*
 * Tests how ConfigRead turns the text assets of the config bundle into typed records. Each table
 * has a record type whose name is also the asset's name, and the type registrations tell the
 * reader which JSON fields to fill. The fixture publishes the bundle through the static
 * ConfigRead::configRes, and the tests then call the keyed, single, list and reload readers on it.
 * They check the records, the exact errors logged, and the two static counters that
 * waitLoadComplate compares each frame.
 */
#include "framework/resources/ConfigRead.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"

namespace config_read_test {

using namespace GameFramework;

// The fields of every level-like table of the fixture; each table is a record type of its own,
// since the asset is named after the type.
struct LevelFields : BaseConfig {
    int id = 0;
    int loadLevel_A = 0;
    std::string name;
    // The key a record is filed under in a ConfigDictionary, so two records with one id collide
    // there.
    ConfigKey UniqueID() const override { return id; }
};
struct LevelRow final : LevelFields {};
struct ArrayRow final : LevelFields {};
struct BrokenRow final : LevelFields {};
struct EmptyRow final : LevelFields {};
struct PrefacedRow final : LevelFields {};
struct MissingRow final : LevelFields {};
struct CompactRow final : LevelFields {};

// Read as a single record; it has no id, so it gives its level total as the key that BaseConfig
// asks for.
struct SettingRow final : BaseConfig {
    int totalLevelNum = 0;
    int initPower = 0;
    ConfigKey UniqueID() const override { return totalLevelNum; }
};

// The quoted names are the JSON keys. The record types below reach these fields through their
// base.
TOWER_REGISTER_TYPE(config_read_test::LevelFields, type) {
    type.Base<BaseConfig>()
        .Field("id", &LevelFields::id)
        .Field("loadLevel_A", &LevelFields::loadLevel_A)
        .Field("name", &LevelFields::name);
}
// Registers a table that adds no fields: naming LevelFields as the base is enough for id,
// loadLevel_A and name to be read.
#define CONFIG_READ_TABLE(T)                         \
    TOWER_REGISTER_TYPE(config_read_test::T, type) { \
        type.Base<LevelFields>();                    \
    }
CONFIG_READ_TABLE(LevelRow)
CONFIG_READ_TABLE(ArrayRow)
CONFIG_READ_TABLE(BrokenRow)
CONFIG_READ_TABLE(EmptyRow)
CONFIG_READ_TABLE(PrefacedRow)
CONFIG_READ_TABLE(MissingRow)
CONFIG_READ_TABLE(CompactRow)
TOWER_REGISTER_TYPE(config_read_test::SettingRow, type) {
    type.Base<BaseConfig>()
        .Field("totalLevelNum", &SettingRow::totalLevelNum)
        .Field("initPower", &SettingRow::initPower);
}

// Starts without a bundle; a test that needs one calls LoadBundle first. The expected counts are
// absolute, so they rely on both counters being 0 when a test begins.
class ConfigReadTest : public ::testing::Test {
protected:
    // Stands in for the game's own loading. The info is filled in and marked ready before it is
    // put in configRes, where the readers look.
    void LoadBundle() {
        auto info = std::make_shared<ResourcesInfo>();
        info->SetAssetBundle(testing_support::PackedFixture::Shared("config").Read(h, "data/config.bundle"));
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(info->MyAssetBundle());
        info->bundleName = "data/config.bundle";
        info->SetReady(true);
        ConfigRead::configRes = info;
    }
    std::vector<std::string> Errors() const { return log.Texts(engine::LogLevel::Error); }

    testing_support::Harness h;
    testing_support::LogCapture log;
};

TEST_F(ConfigReadTest, KeyedTablesReadFromTheBundleAndCountEveryTableAsDone) {
    LoadBundle();
    ConfigRead::IsUserJsonUtility = true;
    // Set through the other switch one line up, so the two names must act on the same setting.
    EXPECT_TRUE(ConfigRead::IsUseEngineJson);

    ConfigDictionary<LevelRow> levels;
    ConfigRead::readConfigByEngineJson<LevelRow>(levels);
    // The table holds three records and two of them have the id 0. The first is kept, "again" is
    // dropped with the error checked below, and two keys remain.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels.at(0).name, "first");
    EXPECT_EQ(levels.at(1).loadLevel_A, 4);

    ConfigDictionary<ArrayRow> arrays;
    ConfigRead::readConfig<ArrayRow>(arrays);
    EXPECT_EQ(arrays.at(2).loadLevel_A, 20);

    ConfigDictionary<MissingRow> missing;
    ConfigRead::readConfigByEngineJson<MissingRow>(missing);
    EXPECT_TRUE(missing.empty());

    ConfigDictionary<BrokenRow> broken;
    ConfigRead::readConfigByEngineJson<BrokenRow>(broken);
    EXPECT_TRUE(broken.empty());

    // Gives raw text instead of typed records: each id is mapped to its record without the braces.
    // The id 7 is a bare number and "8" a quoted one, and both become plain string keys.
    const auto compact = ConfigRead::readConfigB<CompactRow>();
    ASSERT_TRUE(compact);
    EXPECT_EQ(*compact,
              (std::map<std::string, std::string>{{"7", R"("id":7,"v":"a")"}, {"8", R"("id":"8","v":"b")"}}));

    const auto errors = Errors();
    // One error each for the repeated key, the missing asset, the broken JSON and the bad row, in
    // the order of the reads above.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "表[LevelRow]中有相同键(0)");
    EXPECT_EQ(errors[1], "配置文件不存在MissingRow");
    // Compares the beginning alone, as the parser's own message follows it.
    EXPECT_EQ(errors[2].rfind("配置文件BrokenRow解析失败：", 0), 0u) << errors[2];
    EXPECT_EQ(errors[3], "配置文件CompactRow 中数据[no key here]不合法");

    // Five reads were made, and the missing and broken tables count as loaded too. If a failure
    // left loadedCount behind, the wait below would not end.
    EXPECT_EQ(ConfigRead::loadCount, 5);
    EXPECT_EQ(ConfigRead::loadedCount, 5);
    const engine::Task<> wait = ConfigRead::waitLoadComplate();
    h.Step();
    EXPECT_TRUE(wait.IsSucceeded());
}

TEST_F(ConfigReadTest, SingleRecordAndListReads) {
    LoadBundle();
    const auto setting = ConfigRead::readConfigVByEngineJson<SettingRow>();
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->totalLevelNum, 30);
    EXPECT_EQ(setting->initPower, 5);

    EXPECT_EQ(ConfigRead::readConfigV<ArrayRow>()->id, 1);
    // An empty table gives no record, yet it is no error, as the next line checks.
    EXPECT_FALSE(ConfigRead::readConfigV<EmptyRow>());
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(ConfigRead::readConfig<ArrayRow>()->size(), 2u);
    EXPECT_FALSE(ConfigRead::readConfig<MissingRow>());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"配置文件不存在MissingRow"}));

    // The list reader takes its form from the switch and says nothing of a missing asset.
    EXPECT_EQ(ConfigRead::LoadConfigList<ArrayRow>("ArrayRow")->size(), 2u);
    // Read as the array form, the object form's closing brace is text after the array.
    EXPECT_FALSE(ConfigRead::LoadConfigList<LevelRow>("LevelRow"));
    // The second error comes from the object form that was just read as an array.
    EXPECT_EQ(Errors().size(), 2u);
    ConfigRead::IsUseEngineJson = true;
    const auto list = ConfigRead::LoadConfigList<LevelRow>("LevelRow");
    ASSERT_EQ(list->size(), 3u);  // a list keeps every record, repeated keys too
    EXPECT_EQ((*list)[2].name, "again");
    EXPECT_FALSE(ConfigRead::LoadConfigList<LevelRow>("Nowhere"));
    // Still two, so the lookup of "Nowhere" logged nothing.
    EXPECT_EQ(Errors().size(), 2u);

    // A reload reads the whole text: a preface no longer reads.
    ConfigDictionary<ArrayRow> arrays{{99, ArrayRow()}};
    ConfigRead::ReloadConfig<ArrayRow>(arrays);
    // The entry 99 is gone: a reload replaces the contents, where merging would have left three.
    EXPECT_EQ(arrays.size(), 2u);
    ConfigDictionary<PrefacedRow> prefaced;
    ConfigRead::ReloadConfig<PrefacedRow>(prefaced);
    EXPECT_TRUE(prefaced.empty());
    ConfigRead::readConfig<PrefacedRow>(prefaced);
    // The keyed reader gets past the preface that made the reload fail, and finds the one record.
    EXPECT_EQ(prefaced.size(), 1u);
    EXPECT_EQ(Errors().size(), 3u);
    // None of these is counted but the last.
    EXPECT_EQ(ConfigRead::loadCount, 1);
}

// LoadBundle is not called here, so configRes has no bundle to offer. The dictionary keeps the
// entry it came with, and five reads log just three errors because some readers fail silently.
TEST_F(ConfigReadTest, WithoutTheBundleNothingIsReadOrCounted) {
    ConfigDictionary<LevelRow> levels{{3, LevelRow()}};
    ConfigRead::readConfigByEngineJson<LevelRow>(levels);
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_FALSE(ConfigRead::readConfigB<CompactRow>());
    EXPECT_FALSE(ConfigRead::readConfigVByEngineJson<SettingRow>());
    EXPECT_FALSE(ConfigRead::LoadConfigList<LevelRow>("LevelRow"));
    EXPECT_FALSE(ConfigRead::readConfig<LevelRow>());
    EXPECT_EQ(Errors(), (std::vector<std::string>(3, "ResourcesInfo为NULL")));
    EXPECT_EQ(ConfigRead::loadCount, 0);
    EXPECT_EQ(ConfigRead::loadedCount, 0);
}

// Sets the counters by hand to hold the wait at 1 of 2. Making them equal does not finish the task
// at once; it ends in the next step, when the counts are looked at again.
TEST_F(ConfigReadTest, TheWaitPollsTheCountsOnceAFrame) {
    ConfigRead::loadCount = 2;
    ConfigRead::loadedCount = 1;
    const engine::Task<> wait = ConfigRead::waitLoadComplate();
    h.Step(3);
    EXPECT_FALSE(wait.IsDone());
    ConfigRead::loadedCount = 2;
    EXPECT_FALSE(wait.IsDone());
    h.Step();
    EXPECT_TRUE(wait.IsSucceeded());
}

}  // namespace config_read_test
