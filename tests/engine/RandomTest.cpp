/*
 * Checks a shared random source: the same seed gives the same draws, an unseeded source picks and
 * reports a seed, and draws keep to their ranges.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Random;

namespace {

// Mixes the three kinds of draw, since a replay has to match across all of them. The integers are
// small enough to be exact as floats.
std::vector<float> Draws() {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(RandomTest, TheSameSeedReplaysTheSameDrawsAndAnotherDoesNot) {
    Random::Seed(42);
    const std::vector<float> first = Draws();
    Random::Seed(42);
    EXPECT_EQ(Draws(), first);
    Random::Seed(43);
    EXPECT_NE(Draws(), first);
    EXPECT_EQ(Random::CurrentSeed(), 43u);
}

TEST(RandomTest, AnUnseededSourceSeedsItselfOnItsFirstDraw) {
    // Needs a source that nothing has seeded yet in this process.
    EXPECT_FALSE(Random::CurrentSeed().has_value());
    Random::Value();
    ASSERT_TRUE(Random::CurrentSeed().has_value());
    const std::uint32_t seed = *Random::CurrentSeed();
    const std::vector<float> after = Draws();
    Random::Seed(seed);
    // Repeats the draw that caused the seeding, so both sequences start from the same point.
    Random::Value();
    EXPECT_EQ(Draws(), after);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random::Seed(1);
    for (int i = 0; i < 5000; ++i) {
        const int n = Random::Range(-2, 2);
        ASSERT_GE(n, -2);
        ASSERT_LE(n, 2);
        // So narrow that just two floats fit, which shows up a result rounded onto the excluded
        // maximum.
        const float f = Random::Range(0.5f, 0.5000001f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LT(f, 0.5000001f);
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(Random::Range(7, 3), 7);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
