#pragma once

#include <cstdint>
#include <string>

namespace QRXSDK {

// One purchase record as the bridge keeps it in its purchase-record file. The JSON member names are
// the field names, in this order.
struct Commodity {
    std::string GameKey;
    std::string productType;
    std::int32_t state = 0;
    std::string dataTime;

    friend bool operator==(const Commodity&, const Commodity&) = default;
};

}  // namespace QRXSDK
