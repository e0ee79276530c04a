#pragma once

#include <cstdint>
#include <string>

namespace QRXSDK {

// The game's rewarded rating flow, started by the rating-prompt decision with its online value.
class IDriveEvaluateProcedure {
public:
    virtual ~IDriveEvaluateProcedure() = default;
    virtual void StartDriveEvaluate(const std::string& value) = 0;
    // The player chose this many stars.
    virtual void OnDriveEvaluateChoice(std::int32_t stars) = 0;
};

}  // namespace QRXSDK
