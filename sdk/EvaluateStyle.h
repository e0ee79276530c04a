#pragma once

#include <cstdint>

namespace QRXSDK {

// The layouts of the rating prompt; the last two are the rewarded rating's, which the window
// never takes.
enum class EvaluateStyle : std::int32_t {
    Close = 0,
    old = 1,
    new2Point4 = 2,
    new2Point5 = 3,
    new2Point51 = 4,
    new3Point4 = 5,
    new3Point5 = 6,
};

}  // namespace QRXSDK
