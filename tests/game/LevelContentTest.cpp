/*
 * Reads the shipped level table and the level files it names, and checks that the content can be
 * played. Each row leads to a file, which ParseLevel turns into panels; for each panel DeadlyReach
 * marks the slots that deadly blocks can cover, and the case then looks for a gap clear of them.
 * Slots lie on a ring, so neighbours are found through Wrap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/LevelGenerate.h"
#include "tests/support/PackedFixture.h"

namespace {

using GameName::LevelGenerate;
using LevelPanel = GameName::LevelGenerate::LevelPanel;

// A path that does not open gives an empty text, which then fails in the parsing that follows.
std::string ReadContent(const std::string& path) {
    std::ifstream file(testing_support::PackedFixture::SourceRoot() + "/content/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The second remainder handles negative slots, for which C++ gives a negative first remainder: -1
// becomes Count - 1, and Count becomes 0.
int Wrap(int slot) {
    return ((slot % LevelPanel::Count) + LevelPanel::Count) % LevelPanel::Count;
}

// The slots a deadly block can cover: its two, and two more when it swings (30 degrees on).
std::vector<bool> DeadlyReach(const LevelPanel& panel) {
    std::vector<bool> reach(LevelPanel::Count, false);
    for (int i = 0; i < LevelPanel::Count; ++i) {
        if (panel.obs[static_cast<std::size_t>(i)] > 0) {
            // With a swing of 30 degrees the extra is ceil(30 / 15) = 2, so a swinging block in
            // slot 3 marks slots 3 to 6 and a still one marks 3 and 4. Swings are counted toward
            // higher slots, and a partial slot is rounded up to a whole one.
            const int span = 2 + (panel.addRotTween[static_cast<std::size_t>(i)]
                                      ? static_cast<int>(std::ceil(panel.RotTweenAngle / 15.0))
                                      : 0);
            for (int s = 0; s < span; ++s) {
                reach[static_cast<std::size_t>(Wrap(i + s))] = true;
            }
        }
    }
    return reach;
}

TEST(LevelContentTest, EveryLevelRowNamesALevelFileThatReadsAndKeepsAPlayableGapOnEveryPanel) {
    const auto table = nlohmann::json::parse(ReadContent("Data/Config/LevelConfig.json"));
    const auto& rows = table.at("Datas");
    ASSERT_GE(rows.size(), 30u);
    std::size_t lastPanels = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(rows[row].at("id").get<std::size_t>(), row);
        const int file = rows[row].at("loadLevel_A").get<int>();
        // The three channel columns must name the same file, so checking that one file covers them
        // all.
        EXPECT_EQ(rows[row].at("loadLevel_B").get<int>(), file);
        EXPECT_EQ(rows[row].at("loadLevel_C").get<int>(), file);
        std::string error;
        const auto panels = LevelGenerate::ParseLevel(ReadContent(LevelGenerate::LevelPath(file)), &error);
        // Has to stop the case on failure, since panels is dereferenced right below.
        ASSERT_TRUE(panels) << error;
        // More than five panels, so the bonus tower is reached; never fewer than the level before.
        EXPECT_GT(panels->size(), 5u);
        EXPECT_GE(panels->size(), lastPanels);
        lastPanels = panels->size();
        // The first panel of a level may hold no deadly block at all.
        EXPECT_EQ(std::count_if(panels->front().obs.begin(), panels->front().obs.end(),
                                [](int o) { return o > 0; }),
                  0);
        for (std::size_t p = 0; p < panels->size(); ++p) {
            SCOPED_TRACE("panel " + std::to_string(p));
            const LevelPanel& panel = (*panels)[p];
            const std::vector<bool> reach = DeadlyReach(panel);
            int safeGaps = 0;
            int food = 0;
            for (int i = 0; i < LevelPanel::Count; ++i) {
                const auto s = static_cast<std::size_t>(i);
                const bool gap = panel.empty[s] && panel.obs[s] == 0 && !reach[s];
                // Both neighbours must be out of reach too, so a gap counts when it is the middle
                // of three slots in a row that no deadly block touches.
                if (gap && !reach[static_cast<std::size_t>(Wrap(i - 1))] &&
                    !reach[static_cast<std::size_t>(Wrap(i + 1))]) {
                    ++safeGaps;
                }
                // Food of slot i hangs over slot i + 1: over a gap.
                if (panel.Hamburgs[s] > 0) {
                    food += panel.Hamburgs[s];
                    EXPECT_TRUE(panel.empty[static_cast<std::size_t>(Wrap(i + 1))]) << "food of slot " << i;
                }
            }
            EXPECT_GT(safeGaps, 0);
            EXPECT_GT(food, 0);
        }
    }
}

}  // namespace
