#pragma once

#include <cstdint>

#include "engine/Clock.h"

namespace testing_support {

// A clock that moves only when told. Real time starts at 0; wall time at 2024-01-01 00:00 UTC.
class FakeClock final : public engine::Clock {
public:
    static constexpr std::int64_t kDefaultWallMilliseconds = 1704067200000;

    double RealSeconds() const override { return real_; }
    std::int64_t WallMilliseconds() const override { return wall_; }
    int UtcOffsetMinutes() const override { return utcOffsetMinutes_; }

    // Real and wall time move together.
    void Advance(double seconds) {
        real_ += seconds;
        wall_ += static_cast<std::int64_t>(seconds * 1000.0);
    }
    // Only real time moves (a frame that took longer than its step, say).
    void AdvanceReal(double seconds) { real_ += seconds; }
    void SetWallMilliseconds(std::int64_t milliseconds) { wall_ = milliseconds; }
    void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }

private:
    double real_ = 0.0;
    std::int64_t wall_ = kDefaultWallMilliseconds;
    int utcOffsetMinutes_ = 0;
};

}  // namespace testing_support
