#pragma once

#include <cstdint>

namespace QRXSDK {

// The road by which a product reaches the game.
enum class CommdityChannel : std::int32_t {
    Buy = 0,
    FixOrders = 1,
    FailedOrders = 2,
    RestoreOrders = 3,
};

}  // namespace QRXSDK
