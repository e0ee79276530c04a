#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

// Anything that carries a pick weight for RandomHelper::GetRandomWeight.
class RandomObject {
public:
    std::int32_t Weight = 0;
};

// C++ cannot list an enumeration's values, so one that RandomHelper::RandomEnum draws from
// specialises this with them: `static constexpr std::array values{E::A, E::B};`.
template <class E>
struct EnumValues;

// The framework's and the game's random operations, all drawn from the engine's one seedable
// source (engine::Random). Main thread only.
class RandomHelper {
public:
    // Uniform in min..max, both included. Throws GameFrameworkException when min > max.
    static std::int32_t Random(std::int32_t min, std::int32_t max);
    // True when a uniform integer in 0..99 is below `percent`.
    static bool RandomPercent(std::int32_t percent);
    // Random between the first two entries, or the first entry when there is only one.
    static std::int32_t Random(std::span<const std::int32_t> range);

    template <class T>
    static const T& Random(const std::vector<T>& items) {
        return items[Index(items.size())];
    }
    template <class T, std::size_t N>
    static const T& Random(const std::array<T, N>& items) {
        return items[Index(N)];
    }

    // A uniformly chosen declared value of E (see EnumValues).
    template <class E>
    requires std::is_enum_v<E>
    static E RandomEnum() { return Random(EnumValues<E>::values); }

    // Reorders the list in place: for k from the last index down to 2, swaps items k and
    // Random(0, k - 1). Lists of up to two items stay as they are.
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (std::size_t k = items.size(); k-- > 2;) {
            const auto j = static_cast<std::size_t>(Random(0, static_cast<std::int32_t>(k) - 1));
            std::swap(items[k], items[j]);
        }
    }

    // `count` items drawn without repetition; works on `items` itself (reordering it) unless
    // `copy`.
    template <class T>
    static std::vector<T> RandomGetNum(std::vector<T>& items, std::int32_t count, bool copy) {
        std::vector<T> copied;
        if (copy) {
            copied = items;
        }
        std::vector<T>& work = copy ? copied : items;
        std::vector<T> result;
        std::int64_t last = static_cast<std::int64_t>(work.size()) - 1;
        for (std::int64_t i = 0; i < count && i < static_cast<std::int64_t>(work.size()); ++i) {
            const auto b = static_cast<std::size_t>(RandomInRange(0, last));
            result.push_back(work[b]);
            work[b] = work[static_cast<std::size_t>(last)];
            --last;
        }
        return result;
    }

    // `count` distinct integers from min (included) to max (excluded), in drawing order; nothing
    // (with a log line) when the range is too small or reversed.
    static std::optional<std::vector<std::int32_t>> Randoms(std::int32_t count, std::int32_t min,
                                                            std::int32_t max);

    // `count` items picked by weight: each item scores Weight + 1 + a uniform draw below the sum of
    // (Weight + 1); the highest scores win, in score order. The list itself when `count` is its
    // size; nothing when `count` is 0 or less or beyond the size. Items are RandomObjects or
    // pointers to them.
    template <class T>
    static std::optional<std::vector<T>> GetRandomWeight(const std::vector<T>& items, std::int32_t count) {
        if (count <= 0 || static_cast<std::size_t>(count) > items.size()) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(count) == items.size()) {
            return items;
        }
        std::int64_t total = 0;
        for (const T& item : items) {
            total += static_cast<std::int64_t>(WeightOf(item)) + 1;
        }
        std::vector<std::pair<std::int64_t, std::size_t>> scores;
        scores.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            scores.emplace_back(
                static_cast<std::int64_t>(WeightOf(items[i])) + RandomInRange(0, total - 1) + 1, i);
        }
        std::stable_sort(scores.begin(), scores.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            result.push_back(items[scores[static_cast<std::size_t>(i)].second]);
        }
        return result;
    }

    // Back to the start-up state: the next draw seeds the source from the system.
    static void Reset();

private:
    static std::mt19937& Generator();
    // Uniform in min..max (both included) with 64-bit bounds; throws when min > max.
    static std::int64_t RandomInRange(std::int64_t min, std::int64_t max);
    static std::size_t Index(std::size_t size);

    template <class T>
    static std::int32_t WeightOf(const T& item) {
        if constexpr (std::is_base_of_v<RandomObject, T>) {
            return item.Weight;
        } else {
            return item->Weight;
        }
    }
};

}  // namespace GameFramework
