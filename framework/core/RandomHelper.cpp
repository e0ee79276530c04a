/*
 * Draws random numbers from the engine's generator. The integer picks end in RandomInRange, which
 * works in 64 bits and includes both bounds; Index builds on it for collections, and Randoms for
 * draws without repetition.
 */
#include "framework/core/RandomHelper.h"

#include <string>

#include "engine/Random.h"
#include "framework/core/CLog.h"
#include "framework/core/StringTools.h"

namespace GameFramework {

void RandomHelper::Reset() {
    engine::Random::Reset();
}

std::mt19937& RandomHelper::Generator() {
    return engine::Random::Generator();
}

std::int64_t RandomHelper::RandomInRange(std::int64_t min, std::int64_t max) {
    if (min > max) {
        throw GameFrameworkException("Random range is invalid: " + std::to_string(min) + " > " +
                                     std::to_string(max) + ".");
    }
    return std::uniform_int_distribution<std::int64_t>(min, max)(Generator());
}

std::size_t RandomHelper::Index(std::size_t size) {
    if (size == 0) {
        throw GameFrameworkException("Cannot pick from an empty collection.");
    }
    return static_cast<std::size_t>(RandomInRange(0, static_cast<std::int64_t>(size) - 1));
}

std::int32_t RandomHelper::Random(std::int32_t min, std::int32_t max) {
    return static_cast<std::int32_t>(RandomInRange(min, max));
}

bool RandomHelper::RandomPercent(std::int32_t percent) {
    // Of the 100 equally likely values, a percent of 30 accepts 0 to 29; 0 or less never succeeds
    // and 100 or more always does.
    return Random(0, 99) < percent;
}

std::int32_t RandomHelper::Random(std::span<const std::int32_t> range) {
    if (range.empty()) {
        throw GameFrameworkException("Random range is empty.");
    }
    if (range.size() >= 2) {
        // Entries past the second are ignored; a first entry above the second throws in
        // RandomInRange.
        return Random(range[0], range[1]);
    }
    return range[0];
}

std::optional<std::vector<std::int32_t>> RandomHelper::Randoms(std::int32_t count, std::int32_t min,
                                                               std::int32_t max) {
    // Computed in 64 bits, since the range -2147483648 to 2147483647 spans 4294967295, too much
    // for a signed 32-bit value.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span < count) {
        CLog::LogCode(StringTools::Format("随机次数[{0}]大于区间值[{1}]", count, span));
        return std::nullopt;
    }
    // A reversed range gets this far only with a negative count: count -5, min 3, max 1 gives span
    // -2, which is not below -5.
    if (max < min) {
        CLog::LogCode(StringTools::Format("随机区间值错误[{0}]小于[{1}]", max, min));
        return std::nullopt;
    }
    // Drawing from the shrinking candidate list min..max-1, with the taken candidates swapped
    // out in a sparse map so that a wide range does not need a list of all its values.
    std::unordered_map<std::int64_t, std::int64_t> moved;
    const auto at = [&](std::int64_t i) {
        const auto it = moved.find(i);
        return it == moved.end() ? min + i : it->second;
    };
    std::vector<std::int32_t> result;
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    std::int64_t remaining = span;
    for (std::int32_t i = 0; i < count; ++i) {
        // With min 10 and max 14, drawing index 1 takes 11 and stores 13, the last candidate, at
        // index 1; the next draw uses indexes 0 to 2. Since span is at least count, remaining is
        // at least 1 here.
        const std::int64_t index = RandomInRange(0, remaining - 1);
        result.push_back(static_cast<std::int32_t>(at(index)));
        moved[index] = at(remaining - 1);
        --remaining;
    }
    return result;
}

}  // namespace GameFramework
