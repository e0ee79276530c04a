#pragma once

#include "sdk/PermissionRequestBase.h"

namespace QRXSDK {

// The advertising-tracking permission. In review it asks after two home entries and a minute;
// otherwise only when the online parameter "IDFA_touchtime" gives its thresholds, and only while
// the user has not decided yet.
class IdfaPermissionRequest final : public PermissionRequestBase {
public:
    IdfaPermissionRequest();

    int Priority() const override { return PermissionPriorities::IDFAPriority; }
    bool IsTriggered(int openHomeUITimes, float gameSeconds) override;
    void RequestPermission() override;
};

}  // namespace QRXSDK
