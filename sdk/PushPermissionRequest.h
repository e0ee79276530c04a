#pragma once

#include "sdk/PermissionRequestBase.h"

namespace QRXSDK {

// The notification permission. It asks only outside review, while notifications are not allowed
// and the system prompt has never been shown; its thresholds come from the online parameter
// "Notice_touchtime", else from the last good value stored, else the first home entry at once.
class PushPermissionRequest final : public PermissionRequestBase {
public:
    PushPermissionRequest();

    int Priority() const override { return PermissionPriorities::PushPriority; }
    bool IsTriggered(int openHomeUITimes, float gameSeconds) override;
    // Shows the system prompt, noting that it was shown.
    void RequestPermission() override;
    // Outside review: the system prompt the first time, the app's settings page after.
    void ActivelyRequestPermission() override;

private:
    void UseFirstEntry();
};

}  // namespace QRXSDK
