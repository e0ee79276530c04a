#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

// The one random source of the process: every draw of the engine, the framework and the game goes
// through it, so that a run with a given seed and the same input replays exactly. Unless a seed is
// set, it seeds itself on first use with the 32-bit signed value of four bytes from the system's
// random device. Main thread only.
class Random {
public:
    // Restarts the sequence from `seed` (tests, and the program's --seed).
    static void Seed(std::uint32_t seed);
    // The seed of the running sequence; nothing before the first draw of an unseeded source.
    static std::optional<std::uint32_t> CurrentSeed();

    // Uniform in min..max, both included; min when max < min.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // Uniform in [min, max); min when max <= min.
    static float Range(float min, float max);
    // Uniform in [0, 1).
    static float Value();

    // For draws that need a standard distribution of their own.
    static std::mt19937& Generator();

    // Back to the start-up state: unseeded, so the next draw seeds from the system.
    static void Reset();
};

}  // namespace engine
