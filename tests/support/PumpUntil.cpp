/*
 * Tests the condition before the deadline and before stepping, so one that already holds costs no
 * frame and succeeds even with zero seconds allowed.
 */
#include "tests/support/PumpUntil.h"

#include <chrono>
#include <thread>

namespace testing_support {

bool PumpUntil(Harness& h, const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        h.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace testing_support
