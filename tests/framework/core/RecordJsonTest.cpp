/*
 * Reads JSON into registered structs and writes it back, looking at what happens to values that do
 * not fit. A field is taken whole or not at all: an unfit one keeps its old value and its name
 * goes into the report, while the other fields are still read. The structs become known through
 * the type registrations, which name each field and base class; Read and Write go by these.
 */
#include "framework/core/RecordJson.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/BaseConfig.h"
#include "framework/core/GameFrameworkException.h"

namespace GameFramework::record_test {

struct Head {
    virtual ~Head() = default;
    int id = 0;
};

struct Row : Head {
    // Defaults unlike the values in the JSON texts, so a field that was not read can be told
    // apart.
    std::string name = "none";
    float scale = 1.0f;
    std::vector<int> steps;
};

struct Unregistered {};

// Lists and maps of numbers as the game's records hold them.
struct Counts {
    std::vector<int> levels;
    std::map<std::string, int> coins;
    // A map with number keys is written as a list of pairs, [[4,-128]], since JSON object keys are
    // strings. The int8 values make 128 the first number that does not fit.
    std::map<int, std::int8_t> small;
    std::vector<std::vector<int>> grid;
    std::vector<float> scales;
    std::vector<ListArrayInt> rows;
};

TOWER_REGISTER_TYPE(GameFramework::record_test::Head, type) {
    type.Field("id", &Head::id);
}
TOWER_REGISTER_TYPE(GameFramework::record_test::Row, type) {
    // Naming the base brings in its fields, so "id" is read and written for a Row too, ahead of
    // the Row's own.
    type.Base<Head>().Field("name", &Row::name).Field("scale", &Row::scale).Field("steps", &Row::steps);
}

TOWER_REGISTER_TYPE(GameFramework::record_test::Counts, type) {
    type.Field("levels", &Counts::levels)
        .Field("coins", &Counts::coins)
        .Field("small", &Counts::small)
        .Field("grid", &Counts::grid)
        .Field("scales", &Counts::scales)
        .Field("rows", &Counts::rows);
}

TEST(RecordJsonTest, ListsAndMapsWithAValueThatDoesNotFitAreUnfit) {
    // Each text has one value that cannot be held exactly or at all: a fraction, a string, a
    // number out of range such as 4294967296, which is 2 to the power of 32, or a bad map key.
    const struct {
        const char* json;
        const char* unfit;
    } cases[] = {
        {R"({"levels":[1,1e30]})", "levels"},        {R"({"levels":[1,2.5]})", "levels"},
        {R"({"levels":[1,4294967296]})", "levels"},  {R"({"levels":[1,"2"]})", "levels"},
        {R"({"coins":{"a":1,"b":2.5}})", "coins"},   {R"({"coins":{"a":-1e30}})", "coins"},
        {R"({"small":[[1,128]]})", "small"},         {R"({"small":[[1.5,1]]})", "small"},
        {R"({"grid":[[1],[2,2.5]]})", "grid"},       {R"({"scales":[1,1e300]})", "scales"},
        {R"({"rows":[{"datas":[1,2.5]}]})", "rows"}, {R"({"rows":[{"datas":[1e30]}]})", "rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Counts counts;
        // In the first case the 1 would fit and 1e30 does not. The list must still be {7}
        // afterwards, not {1} or {7, 1}.
        counts.levels = {7};
        const auto report = RecordJson::Read(nlohmann::json::parse(c.json), counts);
        EXPECT_EQ(report.unfit, (std::vector<std::string>{c.unfit}));
        EXPECT_EQ(counts.levels, (std::vector<int>{7}));
    }

    Counts counts;
    const auto report = RecordJson::Read(
        nlohmann::json::parse(
            R"({"levels":[1,-2],"coins":{"a":3},"small":[[4,-128]],"grid":[[5]],"scales":[0.5],"rows":[{"datas":[6]}]})"),
        counts);
    EXPECT_TRUE(report.Fits());
    EXPECT_EQ(counts.levels, (std::vector<int>{1, -2}));
    EXPECT_EQ(counts.coins.at("a"), 3);
    EXPECT_EQ(counts.small.at(4), -128);
    EXPECT_EQ(counts.grid, (std::vector<std::vector<int>>{{5}}));
    EXPECT_EQ(counts.scales, (std::vector<float>{0.5f}));
    EXPECT_EQ(counts.rows.at(0).datas, (std::vector<std::int32_t>{6}));
}

TEST(RecordJsonTest, FieldsBindByExactNameBasesIncluded) {
    Row row;
    // Keys without a matching field, such as "extra", are ignored and not reported. The whole
    // number 2 fits a float field.
    const auto report = RecordJson::Read(
        nlohmann::json::parse(R"({"id":7,"Name":"upper","scale":2,"steps":[1,2],"extra":true})"), row);
    EXPECT_TRUE(report.Fits());
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.name, "none");  // "Name" is not "name"
    EXPECT_FLOAT_EQ(row.scale, 2.0f);
    EXPECT_EQ(row.steps, (std::vector<int>{1, 2}));
    // The keys come out in order of registration with the base first, and the float is written as
    // 2.0.
    EXPECT_EQ(RecordJson::Write(row).dump(), R"({"id":7,"name":"none","scale":2.0,"steps":[1,2]})");
}

TEST(RecordJsonTest, ValuesThatDoNotFitKeepTheFieldAndAreReported) {
    Row row;
    row.id = 3;
    // The good "scale" stands after two unfit fields, which shows that reading goes on past them.
    const auto report =
        RecordJson::Read(nlohmann::json::parse(R"({"id":"three","name":5,"scale":0.5})"), row);
    EXPECT_EQ(report.unfit, (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(row.id, 3);
    EXPECT_EQ(row.name, "none");
    EXPECT_FLOAT_EQ(row.scale, 0.5f);

    // Not an object: nothing is read and nothing is reported.
    EXPECT_TRUE(RecordJson::Read(nlohmann::json::parse("[1]"), row).Fits());
    EXPECT_EQ(row.id, 3);

    Unregistered none;
    // Even an empty object throws, because the type itself was not registered.
    EXPECT_THROW(RecordJson::Read(nlohmann::json::object(), none), GameFrameworkException);
}

}  // namespace GameFramework::record_test
