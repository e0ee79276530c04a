#pragma once

#include <functional>

#include "tests/support/Harness.h"

namespace testing_support {

// Steps frames until `done` holds, letting a little real time pass after each so that a server on
// its own threads can answer; false when `realSeconds` of real time ran out first.
bool PumpUntil(Harness& h, const std::function<bool()>& done, double realSeconds = 10.0);

}  // namespace testing_support
