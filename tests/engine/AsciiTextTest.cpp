#include "engine/AsciiText.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiTextTest, LowersOnlyTheLettersAToZ) {
    EXPECT_EQ(engine::AsciiLower("Data/Config.BUNDLE"), "data/config.bundle");
    // Bytes of other characters stay, so UTF-8 names keep their case and stay valid.
    EXPECT_EQ(engine::AsciiLower("\xc3\x89t\xc3\xa9 @[`{ \xe4\xb8\xad"),
              "\xc3\x89t\xc3\xa9 @[`{ \xe4\xb8\xad");
    EXPECT_EQ(engine::AsciiLower(""), "");
}

}  // namespace
