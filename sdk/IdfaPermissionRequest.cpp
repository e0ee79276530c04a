/*
 * Decides when the advertising-tracking prompt may appear and asks for it. The constructor settles
 * once whether to ask at all and with which thresholds; IsTriggered then weighs the caller's
 * counters against them, and RequestPermission starts the prompt. Review mode is read anew on each
 * check, not remembered from construction.
 */
#include "sdk/IdfaPermissionRequest.h"

#include <optional>
#include <string>

#include "framework/core/CLog.h"
#include "framework/core/GlobalData.h"
#include "sdk/AppInfoManager.h"
#include "sdk/SDKExtension.h"

namespace QRXSDK {
namespace {

using GameFramework::CLog;

bool InReview() {
    return !SDKExtension::IsOpen(SDKOpenFunction::DesignMode, false);
}

// One formatter for the log lines and the stored thresholds, so both write numbers alike.
template <class T>
std::string Text(const T& value) {
    std::string text;
    GameFramework::AppendObjectText(text, value);
    return text;
}

}  // namespace

IdfaPermissionRequest::IdfaPermissionRequest() {
    if (InReview()) {
        // Only the time is set here; the needed count of home entries keeps its inherited value.
        needGameTimes = 60.0f;
        isNeedRequestPermission = true;
        return;
    }
    const std::optional<std::string> online = AppInfoManager::GetOnlineConfigParams("IDFA_touchtime");
    if (!online || online->empty() || !ParsingParams(*online)) {
        isNeedRequestPermission = false;
        return;
    }
    isNeedRequestPermission = true;
    GameFramework::GlobalData::SetIDFATouchtime(Text(needOpenUICount) + "_" + Text(needGameTimes));
}

bool IdfaPermissionRequest::IsTriggered(int openHomeUITimes, float gameSeconds) {
    CLog::LogCode("IDFA:触发检查权限OpenHomeUITimes=[" + Text(openHomeUITimes) + "] GameTimes=[" +
                  Text(gameSeconds) + "] isNeedRequestPermission=[" + Text(isNeedRequestPermission) + "]");
    if (!isNeedRequestPermission) {
        return false;
    }
    // -1: the user has not decided yet, so the system prompt can still be shown.
    const std::int32_t state = InReview() ? -1 : AppInfoManager::GetATTrackStateStatic();
    CLog::LogCode("IDFA:当前IDFA的状态" + Text(state));
    CLog::LogCode("IDFA:needOpenUICount=" + Text(needOpenUICount) + " OpenUICount=" + Text(openHomeUITimes) +
                  " needGameTimes=" + Text(needGameTimes) + " GameTimes=" + Text(gameSeconds) + " ");
    // Both limits are inclusive: with the review value of 60 seconds, 59.9 fails and 60 passes.
    // Nothing here clears isNeedRequestPermission, so later calls can answer true again.
    return state == -1 && openHomeUITimes >= needOpenUICount && gameSeconds >= needGameTimes;
}

void IdfaPermissionRequest::RequestPermission() {
    CLog::LogCode("IDFA:申请IDFA权限");
    AppInfoManager::ShowAllowedUserATTrackStatic();
}

}  // namespace QRXSDK
