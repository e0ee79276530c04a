/*
 * Decides at construction whether the notification prompt is wanted and from which thresholds;
 * IsTriggered then only compares against those values. RequestPermission sets the stored notice
 * count, which the constructor and ActivelyRequestPermission read, so a prompt once shown is not
 * asked for again by either.
 */
#include "sdk/PushPermissionRequest.h"

#include <optional>
#include <string>

#include "framework/core/CLog.h"
#include "framework/core/GlobalData.h"
#include "sdk/AppInfoManager.h"
#include "sdk/SDKExtension.h"
#include "sdk/SDKToolManager.h"

namespace QRXSDK {
namespace {

using GameFramework::CLog;
using GameFramework::GlobalData;

bool InReview() {
    return !SDKExtension::IsOpen(SDKOpenFunction::DesignMode, false);
}

// Writes the underscore form that ParsingParams reads back from storage.
std::string Thresholds(int count, float seconds) {
    std::string text;
    GameFramework::AppendObjectText(text, count);
    text += "_";
    GameFramework::AppendObjectText(text, seconds);
    return text;
}

}  // namespace

PushPermissionRequest::PushPermissionRequest() {
    isNeedRequestPermission = false;
    if (InReview() || SDKToolManager::IsAllowedUserNotificationStatic() != 0 ||
        GlobalData::NoticeCount() != 0) {
        return;
    }
    isNeedRequestPermission = true;
    const std::optional<std::string> online = AppInfoManager::GetOnlineConfigParams("Notice_touchtime");
    // A missing or empty online text goes straight to the first entry; the stored value is tried
    // only when a text came but did not parse.
    if (!online || online->empty()) {
        UseFirstEntry();
        return;
    }
    if (ParsingParams(*online)) {
        GlobalData::SetNoticeTouchtime(Thresholds(needOpenUICount, needGameTimes));
        return;
    }
    const std::string stored = GlobalData::NoticeTouchtime();
    if (!stored.empty() && ParsingParams(stored)) {
        return;
    }
    // Neither text parsed, so the stored one is cleared before falling back.
    GlobalData::SetNoticeTouchtime("");
    UseFirstEntry();
}

void PushPermissionRequest::UseFirstEntry() {
    needOpenUICount = 1;
    needGameTimes = 0.0f;
}

bool PushPermissionRequest::IsTriggered(int openHomeUITimes, float gameSeconds) {
    // After UseFirstEntry the first opening passes at once: 1 >= 1, and 0 seconds >= 0.
    return isNeedRequestPermission && openHomeUITimes >= needOpenUICount && gameSeconds >= needGameTimes;
}

void PushPermissionRequest::RequestPermission() {
    GlobalData::SetNoticeCount(1);
    SDKToolManager::ShowAllowedUserNotificationStatic();
}

void PushPermissionRequest::ActivelyRequestPermission() {
    if (InReview()) {
        CLog::LogCode("审核开，不进行推送权限申请！！！！");
        return;
    }
    if (GlobalData::NoticeCount() != 0) {
        AppInfoManager::JumpToAppSetting();
        return;
    }
    CLog::LogCode("系统申请还没有弹出，调用系统申请");
    RequestPermission();
}

}  // namespace QRXSDK
