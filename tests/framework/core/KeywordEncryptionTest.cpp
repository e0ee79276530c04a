#include "framework/core/KeywordEncryption.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

using GameFramework::KeywordEncryption;

namespace {

TEST(KeywordEncryptionTest, WordsWithoutEntryStandForThemselves) {
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "balltower");
    EXPECT_EQ(KeywordEncryption::TableFileName(), "pvacbnnnvyxi");
}

TEST(KeywordEncryptionTest, TableLinesFollowTheirRules) {
    KeywordEncryption::AddTableText(
        "a|  b \n"
        " spaced |x\n"
        "two|bars|here\n"
        "nobar\n"
        "a|c\n"
        "cr|y\r\n"
        "\n");
    EXPECT_EQ(KeywordEncryption::GetValue("a"), "b");
    EXPECT_EQ(KeywordEncryption::GetValue(" spaced "), "x");
    EXPECT_EQ(KeywordEncryption::GetValue("spaced"), "spaced");
    EXPECT_EQ(KeywordEncryption::GetValue("two"), "two");
    EXPECT_EQ(KeywordEncryption::GetValue("nobar"), "nobar");
    EXPECT_EQ(KeywordEncryption::GetValue("cr"), "y");
}

TEST(KeywordEncryptionTest, EncipheredTableLoadsAndOnlyAdds) {
    ASSERT_TRUE(KeywordEncryption::LoadTable(KeywordEncryption::MakeTable({{"balltower", "qzwxrk"}})));
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "qzwxrk");
    ASSERT_TRUE(KeywordEncryption::LoadTable(
        KeywordEncryption::MakeTable({{"balltower", "other"}, {"Audio", "mvnbq"}})));
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "qzwxrk");
    EXPECT_EQ(KeywordEncryption::GetValue("Audio"), "mvnbq");

    testing_support::LogCapture log;
    const GameFramework::Bytes garbage(40, 0x5a);
    EXPECT_FALSE(KeywordEncryption::LoadTable(garbage));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(KeywordEncryption::GetValue("Audio"), "mvnbq");
}

TEST(KeywordEncryptionTest, TableIsEmptyAgainAfterReset) {
    // The previous test's entries were cleared by the harness's reset.
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "balltower");
}

}  // namespace
