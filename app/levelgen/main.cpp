// Writes the game's level files and their LevelConfig table:
//   levelgen --out content
// Level k (1-based) is "LevelConfigs/level{k}.json", the table's row k - 1. The levels rise in
// difficulty; every panel keeps a gap that no deadly block, swinging or not, can reach, with an
// ordinary block between the gap and the nearest deadly block. The output is deterministic.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSlots = 24;
constexpr int kLevels = 30;
// A swing of 30 degrees carries a block two slots on.
constexpr int kSwingSlots = 2;

// A small fixed generator, so the files do not change between runs or compilers.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    int Below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

struct Difficulty {
    int panels;
    int gap;
    int minDeadly;
    int maxDeadly;
    int swingPercent;
    int minShift;
};

Difficulty For(int level) {
    const int k = level - 1;  // 0 .. 29
    Difficulty d{};
    d.panels = 12 + (k * 28 + 14) / 29;  // 12 .. 40
    d.gap = level == 1 ? 5 : (level <= 4 ? 4 : 3);
    d.minDeadly = std::min(k / 5, 4);
    d.maxDeadly = std::min(k / 4, 5);
    d.swingPercent = level < 4 ? 0 : std::min(10 + (level - 4) * 3, 70);
    d.minShift = 2 + std::min(k / 6, 4);
    return d;
}

int Wrap(int slot) {
    return ((slot % kSlots) + kSlots) % kSlots;
}

std::string Panel(const nlohmann::ordered_json& panel) {
    return panel.dump();
}

nlohmann::ordered_json MakePanel(int index, const Difficulty& d, int gapStart, Lcg& random) {
    std::vector<int> obs(kSlots, 0);
    std::vector<bool> empty(kSlots, false);
    std::vector<bool> swing(kSlots, false);
    std::vector<int> food(kSlots, 0);
    std::vector<double> foodHeight(kSlots, 0.0);
    std::vector<int> coins(kSlots, 0);
    std::vector<double> coinHeight(kSlots, 0.0);
    std::vector<double> space(kSlots, 0.6);

    // The gap and one ordinary slot on each side are kept clear of deadly blocks.
    std::vector<bool> blocked(kSlots, false);
    for (int s = -1; s <= d.gap; ++s) {
        blocked[Wrap(gapStart + s)] = true;
    }
    for (int s = 0; s < d.gap; ++s) {
        empty[Wrap(gapStart + s)] = true;
    }
    const bool swinging = index > 0 && random.Below(100) < d.swingPercent;
    const int deadly = index == 0 ? 0 : d.minDeadly + random.Below(d.maxDeadly - d.minDeadly + 1);
    const int span = 2 + (swinging ? kSwingSlots : 0);
    for (int placed = 0, tries = 0; placed < deadly && tries < 200; ++tries) {
        const int slot = random.Below(kSlots);
        bool fits = true;
        for (int s = 0; s < span && fits; ++s) {
            fits = !blocked[Wrap(slot + s)];
        }
        if (!fits) {
            continue;
        }
        for (int s = 0; s < span; ++s) {
            blocked[Wrap(slot + s)] = true;
        }
        obs[slot] = 1 + random.Below(2);
        swing[slot] = swinging;
        ++placed;
    }
    // Food over the middle of the gap (the food of slot i stands over slot i + 1), coins over
    // every third gap.
    const int middle = Wrap(gapStart + d.gap / 2);
    food[Wrap(middle - 1)] = 2;
    foodHeight[Wrap(middle - 1)] = 0.8;
    if (index % 3 == 1) {
        coins[Wrap(middle - 2)] = 1 + random.Below(2);
        coinHeight[Wrap(middle - 2)] = 0.7;
    }

    nlohmann::ordered_json panel;
    panel["rot"] = 0;
    panel["obs"] = obs;
    panel["empty"] = empty;
    panel["RotTweenAngle"] = 30;
    panel["addRotTween"] = swing;
    panel["Hamburgs"] = food;
    panel["Hamburg_start_height"] = foodHeight;
    panel["Hamburg_space"] = space;
    panel["coins"] = coins;
    panel["coins_start_height"] = coinHeight;
    panel["coins_space"] = space;
    return panel;
}

std::string Level(int level) {
    const Difficulty d = For(level);
    Lcg random(static_cast<std::uint32_t>(level));
    std::ostringstream out;
    out << "[\n";
    int gapStart = 2;
    for (int i = 0; i < d.panels; ++i) {
        out << "    " << Panel(MakePanel(i, d, gapStart, random)) << (i + 1 < d.panels ? ",\n" : "\n");
        // The next gap lies further round, one way or the other.
        const int shift = d.gap + d.minShift + random.Below(3);
        gapStart = Wrap(gapStart + (random.Below(2) ? shift : -shift));
    }
    out << "]\n";
    return out.str();
}

bool Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: levelgen --out CONTENT\n";
        return 2;
    }
    const std::filesystem::path content = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(content / "LevelConfigs", ec);
    std::ostringstream table;
    table << "{\n    \"Datas\": [\n";
    for (int level = 1; level <= kLevels; ++level) {
        if (!Write(content / "LevelConfigs" / ("level" + std::to_string(level) + ".json"), Level(level))) {
            std::cerr << "cannot write level " << level << "\n";
            return 1;
        }
        const std::string id = std::to_string(level);
        table << "        {\"id\": " << level - 1 << ", \"coinsCountPerCoin\": 1, \"loadLevel_A\": " << id
              << ", \"loadLevel_B\": " << id << ", \"loadLevel_C\": " << id << ", \"HamburgerBig_Pos\": \"\"}"
              << (level < kLevels ? ",\n" : "\n");
    }
    table << "    ]\n}\n";
    if (!Write(content / "Data" / "Config" / "LevelConfig.json", table.str())) {
        std::cerr << "cannot write the level table\n";
        return 1;
    }
    return 0;
}
