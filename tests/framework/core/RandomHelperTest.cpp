/*
 * Checks random draws by what must hold for each result, such as bounds, distinct items and
 * allowed values, since the numbers themselves change from run to run. Loops repeat a draw often
 * enough that a missing value is practically ruled out. Bad input is answered in two ways: Random
 * throws, while Randoms and GetRandomWeight return an empty optional. The last test fixes the seed
 * of the shared engine source and compares whole sequences.
 */
#include "framework/core/RandomHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <set>

#include "engine/Random.h"
#include "tests/support/LogCapture.h"

// Gaps between the values: a draw must come from the declared list, not from a range.
enum class Suit { Hearts = 2, Spades = 7, Clubs = 9 };

// Has to stand before the first use of RandomEnum<Suit>, which takes its values from this list.
template <>
struct GameFramework::EnumValues<Suit> {
    static constexpr std::array values{Suit::Hearts, Suit::Spades, Suit::Clubs};
};

using GameFramework::RandomHelper;
using GameFramework::RandomObject;

namespace {

struct Prize : RandomObject {
    std::string name;
    // Weight belongs to the base class, so it is set in the body; an initializer list cannot name
    // a base member.
    Prize(std::string n, int weight) : name(std::move(n)) { Weight = weight; }
    bool operator==(const Prize& other) const { return name == other.name && Weight == other.Weight; }
};

TEST(RandomHelperTest, RangesAndPercentsStayInBounds) {
    // Both bounds can be drawn, so -2 to 2 must yield five different values over the 2000 rounds.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = RandomHelper::Random(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
        // Equal bounds are a valid range of one value; only reversed bounds, as in Random(2, 1)
        // below, throw.
        EXPECT_EQ(RandomHelper::Random(3, 3), 3);
        EXPECT_FALSE(RandomHelper::RandomPercent(0));
        EXPECT_TRUE(RandomHelper::RandomPercent(100));
    }
    EXPECT_EQ(seen.size(), 5u);
    // The extreme bounds do not overflow.
    const int wide = RandomHelper::Random(INT32_MIN, INT32_MAX);
    (void)wide;
    EXPECT_EQ(RandomHelper::Random(std::vector<int>{7}), 7);
    const int fromRange = RandomHelper::Random(std::vector<int>{5, 6});
    EXPECT_TRUE(fromRange == 5 || fromRange == 6);
    EXPECT_THROW(RandomHelper::Random(2, 1), GameFramework::GameFrameworkException);
    EXPECT_THROW(RandomHelper::Random(std::vector<std::string>{}), GameFramework::GameFrameworkException);
}

TEST(RandomHelperTest, RandomEnumDrawsEveryDeclaredValueAndNothingElse) {
    std::set<Suit> seen;
    for (int i = 0; i < 300; ++i) {
        const Suit suit = RandomHelper::RandomEnum<Suit>();
        ASSERT_TRUE(suit == Suit::Hearts || suit == Suit::Spades || suit == Suit::Clubs);
        seen.insert(suit);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RandomHelperTest, ShuffleAndDrawsKeepEveryItemOnce) {
    // A list of two is expected to keep its order.
    std::vector<int> two = {1, 2};
    RandomHelper::Shuffle(two);
    EXPECT_EQ(two, (std::vector<int>{1, 2}));

    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = items;
    RandomHelper::Shuffle(shuffled);
    // Compares the contents only, because a shuffle may by chance return the original order.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), items.begin()));

    std::vector<int> source = items;
    // With true as the last argument the source list keeps all its items. The four drawn come from
    // different places, so the set still has 4 entries.
    const std::vector<int> drawn = RandomHelper::RandomGetNum(source, 4, true);
    EXPECT_EQ(source, items);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 4u);
    // Asking for more than there is gives all ten items, not an error.
    EXPECT_EQ(RandomHelper::RandomGetNum(source, 50, false).size(), 10u);

    // Unlike in Random, the upper bound is left out: 0 to 3 offers 0, 1 and 2, and three draws
    // without repeats must return all of them.
    const auto all = RandomHelper::Randoms(3, 0, 3);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(std::set<int>(all->begin(), all->end()), (std::set<int>{0, 1, 2}));
    // A wide range is drawn from without listing it.
    const auto few = RandomHelper::Randoms(5, 0, INT32_MAX);
    ASSERT_TRUE(few.has_value());
    EXPECT_EQ(std::set<int>(few->begin(), few->end()).size(), 5u);
}

TEST(RandomHelperTest, RandomsRefusesBadRangesWithALogLine) {
    testing_support::LogCapture log;
    // The count is compared with the span first. 4 is above 3 - 0 = 3, and in the next call 0 is
    // above 2 - 5 = -3, so reversed bounds are reported as a count that is too large.
    EXPECT_EQ(RandomHelper::Randoms(4, 0, 3), std::nullopt);
    EXPECT_EQ(RandomHelper::Randoms(0, 5, 2), std::nullopt);
    const std::string code = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"随机次数[4]大于区间值[3]" + code,
                                                     "随机次数[0]大于区间值[-3]" + code}));
    log.Clear();
    // The second refusal needs a count at or below the negative span.
    EXPECT_EQ(RandomHelper::Randoms(-5, 5, 2), std::nullopt);
    // As -5 is not above -3, the count check passes and the reversed bounds themselves are
    // reported.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"随机区间值错误[2]小于[5]" + code}));
}

TEST(RandomHelperTest, WeightedPicksFavourHeavyItems) {
    const std::vector<Prize> prizes = {{"a", 0}, {"b", 0}, {"heavy", 1000}};
    // Asking for as many as there are returns the list in its given order, with the heavy item
    // still last and not moved to the front by its weight.
    EXPECT_EQ(RandomHelper::GetRandomWeight(prizes, 3), prizes);
    EXPECT_EQ(RandomHelper::GetRandomWeight(prizes, 0), std::nullopt);
    EXPECT_EQ(RandomHelper::GetRandomWeight(prizes, 4), std::nullopt);

    // Counts who comes first in each pick of two. The limit of 290 out of 300 leaves room for the
    // few rounds in which a light item scores higher.
    std::map<std::string, int> firsts;
    for (int i = 0; i < 300; ++i) {
        const auto picked = RandomHelper::GetRandomWeight(prizes, 2);
        ASSERT_EQ(picked->size(), 2u);
        EXPECT_NE((*picked)[0].name, (*picked)[1].name);
        ++firsts[(*picked)[0].name];
    }
    // The heavy item's score is above 1000 while the others stay at or below 1003.
    EXPECT_GT(firsts["heavy"], 290);

    // Items held by shared pointer are weighed as well as plain ones.
    const std::vector<std::shared_ptr<Prize>> pointers = {std::make_shared<Prize>("p", 1),
                                                          std::make_shared<Prize>("q", 2)};
    EXPECT_EQ(RandomHelper::GetRandomWeight(pointers, 1)->size(), 1u);
}

// The helper draws from the engine's one source, so the engine's seed replays its draws too, and
// the engine's own draws take their turn in the same stream.
TEST(RandomHelperTest, DrawsFollowTheEngineSeed) {
    // Returns 16 numbers, six from the shuffle and ten from Random, so both kinds of draw have to
    // follow the seed.
    const auto draws = [] {
        std::vector<int> out;
        std::vector<int> items{1, 2, 3, 4, 5, 6};
        RandomHelper::Shuffle(items);
        out.insert(out.end(), items.begin(), items.end());
        for (int i = 0; i < 10; ++i) {
            out.push_back(RandomHelper::Random(0, 1000));
        }
        return out;
    };
    engine::Random::Seed(2024);
    const std::vector<int> first = draws();
    engine::Random::Seed(2024);
    EXPECT_EQ(draws(), first);
    engine::Random::Seed(2024);
    // Takes one number from the shared stream, so the draws after it start one step later and no
    // longer match.
    engine::Random::Value();
    EXPECT_NE(draws(), first);
}

}  // namespace
