#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The one place the engine reads time from outside. The host installs the system clock (the
// default); tests install a fake one so that real time and wall time are theirs to move.
class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic seconds from an arbitrary origin.
    virtual double RealSeconds() const = 0;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t WallMilliseconds() const = 0;
    // Offset of the local time zone from UTC, in minutes (480 for UTC+8).
    virtual int UtcOffsetMinutes() const = 0;

    static const Clock& Current();
    // Installs a clock; null installs the system clock. Real time since start-up restarts from 0.
    static void Install(std::shared_ptr<const Clock> clock);
};

class SystemClock final : public Clock {
public:
    double RealSeconds() const override;
    std::int64_t WallMilliseconds() const override;
    int UtcOffsetMinutes() const override;
};

}  // namespace engine
