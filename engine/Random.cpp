#include "engine/Random.h"

#include <cmath>

#include "engine/ResetRegistry.h"

namespace engine {
namespace {

struct RandomState {
    std::mt19937 generator;
    std::optional<std::uint32_t> seed;
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    RandomState& state = State();
    state.generator.seed(seed);
    state.seed = seed;
}

std::optional<std::uint32_t> Random::CurrentSeed() {
    return State().seed;
}

std::mt19937& Random::Generator() {
    RandomState& state = State();
    if (!state.seed) {
        std::random_device source;
        // The 32-bit signed value of four random bytes, as the framework has always seeded.
        Seed(static_cast<std::uint32_t>(static_cast<std::int32_t>(source())));
    }
    return state.generator;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_int_distribution<std::int32_t>(min, max)(Generator());
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    const float value = min + (max - min) * Value();
    // Rounding can reach max itself when the range is narrow.
    return value < max ? value : std::nextafter(max, min);
}

float Random::Value() {
    // 24 random bits: every float k / 2^24, so the result never rounds up to 1.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

void Random::Reset() {
    State().seed.reset();
}

TOWER_REGISTER_RESET(
    EngineRandom, [] { Random::Reset(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
