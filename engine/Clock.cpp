/*
 * Holds the one installed clock, a SystemClock until another is installed and again after an
 * engine reset, and implements that default on the standard clocks.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/ResetRegistry.h"
#include "engine/Time.h"

namespace engine {
namespace {

std::shared_ptr<const Clock>& Installed() {
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

// The reference holds only until the next Install, which may destroy the clock behind it.
const Clock& Clock::Current() {
    return *Installed();
}

void Clock::Install(std::shared_ptr<const Clock> clock) {
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    // Must follow the swap: readings of two clocks share no origin.
    Time::RestartRealTime();
}

double SystemClock::RealSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::WallMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

TOWER_REGISTER_RESET(
    EngineClock, [] { Clock::Install(nullptr); }, ResetRegistry::kEnginePhase)

}  // namespace engine
