#pragma once

#include <cstdint>

namespace QRXSDK {

// What a rewarded video is watched for; sent to the platform as its number and returned as the
// number's text.
enum class VideFlag : std::int32_t {
    Flag1 = 0,
    Flag2 = 1,
    Flag3 = 2,
};

}  // namespace QRXSDK
