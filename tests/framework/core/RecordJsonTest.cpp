#include "framework/core/RecordJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/GameFrameworkException.h"

namespace GameFramework::record_test {

struct Head {
    virtual ~Head() = default;
    int id = 0;
};

struct Row : Head {
    std::string name = "none";
    float scale = 1.0f;
    std::vector<int> steps;
};

struct Unregistered {};

TOWER_REGISTER_TYPE(GameFramework::record_test::Head, type) {
    type.Field("id", &Head::id);
}
TOWER_REGISTER_TYPE(GameFramework::record_test::Row, type) {
    type.Base<Head>().Field("name", &Row::name).Field("scale", &Row::scale).Field("steps", &Row::steps);
}

TEST(RecordJsonTest, FieldsBindByExactNameBasesIncluded) {
    Row row;
    const auto report = RecordJson::Read(
        nlohmann::json::parse(R"({"id":7,"Name":"upper","scale":2,"steps":[1,2],"extra":true})"), row);
    EXPECT_TRUE(report.Fits());
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.name, "none");  // "Name" is not "name"
    EXPECT_FLOAT_EQ(row.scale, 2.0f);
    EXPECT_EQ(row.steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(RecordJson::Write(row).dump(), R"({"id":7,"name":"none","scale":2.0,"steps":[1,2]})");
}

TEST(RecordJsonTest, ValuesThatDoNotFitKeepTheFieldAndAreReported) {
    Row row;
    row.id = 3;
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
    EXPECT_THROW(RecordJson::Read(nlohmann::json::object(), none), GameFrameworkException);
}

}  // namespace GameFramework::record_test
