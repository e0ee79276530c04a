/*
 * Checks how the desktop program's command line is turned into options, and which command lines
 * are refused. Both tests go through one helper that puts a program path in front of the
 * arguments, as a real argv has it. A good line gives filled options; a refused one gives an empty
 * optional and leaves the reason in the error string.
 */
#include "desktop/RunOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The list is taken by value, so inserting the path leaves the caller's arguments alone. No null
// pointer follows the last argument, so the parser has to go by the count.
std::optional<desktop::RunOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "/opt/game/balltower");
    return desktop::RunOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(RunOptionsTest, ReadsEveryOption) {
    std::string error;
    // The seed is the largest 32-bit unsigned value; one more is refused in the test below.
    const auto options = Parse({"--headless", "--level", "3", "--frames", "600", "--seed", "4294967295",
                                "--screenshot", "shot.png", "--profile", "phone.json"},
                               error);
    ASSERT_TRUE(options) << error;
    // Only the last part of the path is kept.
    EXPECT_EQ(options->program, "balltower");
    EXPECT_TRUE(options->headless);
    EXPECT_FALSE(options->windowRequired);
    EXPECT_EQ(options->level, 3);
    EXPECT_EQ(options->frames, 600);
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->screenshot, "shot.png");
    EXPECT_EQ(options->profile, "phone.json");

    const auto none = Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    EXPECT_FALSE(none->level || none->frames || none->seed);
    EXPECT_TRUE(none->screenshot.empty() && none->profile.empty());
}

TEST(RunOptionsTest, RefusesWhatIsNoCommandLine) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown argument --fast"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames takes a whole number"},
        {{"--frames", "-5"}, "--frames takes a whole number"},
        {{"--level", "2x"}, "--level takes a whole number"},
        {{"--level", "99999999999"}, "--level takes a whole number"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "4294967296"}, "--seed takes a whole number"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--headless", "--window"}, "exclude each other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        // Searched as a fragment, so the message may say more around it.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
