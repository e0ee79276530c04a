/*
 * Checks the exact text and level that CLog writes for its channels. The fixture's LogCapture
 * gathers the lines of one test. The tests call the static CLog functions and then compare what
 * log.Texts() and log.Lines() hold, in call order.
 */
#include "framework/core/CLog.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/LogCapture.h"

using GameFramework::CLog;
using testing_support::LogCapture;

namespace {

// Log and LogByColor put this suffix after the message, and Log() without arguments writes the
// suffix alone. NetLog, Sys, Warning and Error add none.
const std::string kMyGame = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"MyGame\"}";
const std::string kCode = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";

class CLogTest : public ::testing::Test {
protected:
    LogCapture log;
};

TEST_F(CLogTest, ChannelsWriteTheirMarkings) {
    const char* none = nullptr;
    CLog::Log("a", none, 3);
    CLog::Log();
    CLog::LogCode(true, 1.5);
    CLog::LogByColor(engine::Color::Red(), "x");
    CLog::LogCodeByColor(engine::Color(0, 0, 1), "y");
    CLog::NetLog("n");
    CLog::Sys("s", 2);
    CLog::LogProcedure("p");
    CLog::Warning("w", std::optional<int>{});
    CLog::Error("e");

    const std::vector<std::string> expected = {
        "a, null, 3" + kMyGame,
        kMyGame,
        "True, 1.5" + kCode,
        "<color=#FF0000>x</color>" + kMyGame,
        "<color=#0000FF>y</color>" + kCode,
        "<color=#D95BA5>[NetWork:]n</color>",
        "<color=#FF8000>[SYS:]s, 2</color>",
        "<color=#F1EB0C>[Procedure:]p</color>",
        "w, null",
        "e",
    };
    EXPECT_EQ(log.Texts(), expected);
    // Lines() is indexed in call order, so 8 and 9 are the ninth and tenth calls above, Warning
    // and Error.
    EXPECT_EQ(log.Lines()[8].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[9].level, engine::LogLevel::Error);
}

TEST_F(CLogTest, SwitchedOffKeepsOnlyErrors) {
    CLog::SetIsShowLog(false);
    CLog::Log("a");
    CLog::LogCode("a");
    CLog::LogByColor(engine::Color::Red(), "a");
    CLog::LogCodeByColor(engine::Color::Red(), "a");
    CLog::NetLog("a");
    CLog::Sys("a");
    CLog::LogProcedure("a");
    CLog::Warning("a");
    CLog::Error("kept");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"kept"});
}

// Numbers read as the framework writes them everywhere else: 7 significant digits for floats,
// 15 for doubles, and "E+" exponents.
TEST_F(CLogTest, FloatingNumbersUseTheGeneralNumberText) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so 15 digits give 0.3, while 16.666666f at
    // seven digits gives 16.66667.
    EXPECT_EQ(CLog::ObjectsToString("", 16.666666f, 0.1 + 0.2, 1.5f, 1e20, -2.5e-7f),
              "16.66667, 0.3, 1.5, 1E+20, -2.5E-07");
}

TEST_F(CLogTest, ObjectsToStringPutsThePrefixFirst) {
    EXPECT_EQ(CLog::ObjectsToString("p:", 1, "b"), "p:1, b");
    EXPECT_EQ(CLog::ObjectsToString(""), "");
}

}  // namespace
