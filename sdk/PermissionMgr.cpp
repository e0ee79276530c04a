/*
 * Keeps the permission definitions in one static state and decides which of them asks. Definitions
 * enter through DefineRequest, which refuses a second one of the same type. A trigger then polls
 * them all and starts at most one. The reset registry is given ClearPermissionRequests, after
 * which types can be defined anew.
 */
#include "sdk/PermissionMgr.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "sdk/AppInfoManager.h"
#include "sdk/IdfaPermissionRequest.h"
#include "sdk/PushPermissionRequest.h"
#include "sdk/SDKToolManager.h"

namespace QRXSDK {
namespace {

struct Definition {
    PermissionType type;
    // The state is the sole owner, so a pointer from FindRequest is valid only until the
    // definitions are cleared.
    std::unique_ptr<PermissionRequestBase> request;
};

struct PermissionState {
    bool hasDefinedRequests = false;
    std::vector<Definition> definitions;  // in order of definition
};

// Built on the first call, so its use does not depend on the order in which files initialize their
// statics.
PermissionState& State() {
    static PermissionState state;
    return state;
}

}  // namespace

TOWER_REGISTER_RESET(PermissionMgr, [] { PermissionMgr::ClearPermissionRequests(); })

bool PermissionMgr::HasDefinedRequests() {
    return State().hasDefinedRequests;
}

void PermissionMgr::DefineRequestPermission(PermissionType type) {
    // Checked before the switch, so that a repeated type does not construct a second request
    // object.
    if (FindRequest(type) != nullptr) {
        GameFramework::CLog::LogCode("权限申请错误---重复的权限申请=[" +
                                     std::string(PermissionTypeName(type)) + "]");
        return;
    }
    std::unique_ptr<PermissionRequestBase> request;
    switch (type) {
        case PermissionType::IDFA:
            request = std::make_unique<IdfaPermissionRequest>();
            break;
        case PermissionType::Push:
            request = std::make_unique<PushPermissionRequest>();
            break;
    }
    // A type outside the two enumerators leaves the request null, which DefineRequest turns down
    // without storing it.
    DefineRequest(type, std::move(request));
}

void PermissionMgr::ActivelyRequestPermission(PermissionType type) {
    PermissionRequestBase* request = FindRequest(type);
    if (request == nullptr) {
        GameFramework::CLog::LogCode("没有定义[" + std::string(PermissionTypeName(type)) + "]权限");
        return;
    }
    request->ActivelyRequestPermission();
}

bool PermissionMgr::IDFAPermission() {
    return AppInfoManager::GetATTrackStateStatic() == 1;
}

bool PermissionMgr::UserNotificationPermission() {
    return SDKToolManager::IsAllowedUserNotificationStatic() == 1;
}

bool PermissionMgr::DefineRequest(PermissionType type, std::unique_ptr<PermissionRequestBase> request) {
    if (!request || FindRequest(type) != nullptr) {
        return false;
    }
    PermissionState& state = State();
    state.definitions.push_back({type, std::move(request)});
    state.hasDefinedRequests = true;
    return true;
}

PermissionRequestBase* PermissionMgr::FindRequest(PermissionType type) {
    for (const Definition& definition : State().definitions) {
        if (definition.type == type) {
            return definition.request.get();
        }
    }
    return nullptr;
}

void PermissionMgr::TriggerPermissionRequests(int openHomeUITimes, float gameSeconds) {
    std::string line = "IDFA:触发申请权限OpenHomeUITimes=[";
    GameFramework::AppendObjectText(line, openHomeUITimes);
    line += "] GameTimes=[";
    GameFramework::AppendObjectText(line, gameSeconds);
    line += "]";
    GameFramework::CLog::LogCode(line);
    PermissionState& state = State();
    if (!state.hasDefinedRequests) {
        return;
    }
    GameFramework::CLog::LogCode("IDFA:寻找定义的权限");
    PermissionRequestBase* chosen = nullptr;
    for (const Definition& definition : state.definitions) {
        PermissionRequestBase& request = *definition.request;
        // IsTriggered comes first in the condition, so it runs for every definition, even once a
        // better one is chosen. Priorities 10 then 20 move the choice to the second, while 20 then
        // 10, or 10 twice, keep the first.
        if (request.IsTriggered(openHomeUITimes, gameSeconds) &&
            (chosen == nullptr || request.Priority() > chosen->Priority())) {
            chosen = &request;
        }
    }
    if (chosen != nullptr) {
        // Started after the loop, so a request that adds a definition does not disturb the
        // iteration.
        chosen->RequestPermission();
    }
}

void PermissionMgr::ClearPermissionRequests() {
    PermissionState& state = State();
    state.hasDefinedRequests = false;
    // The requests are destroyed when this local goes out of scope. By then the state is already
    // empty, so a destructor that looks into the manager finds no definitions.
    std::vector<Definition> dropped = std::move(state.definitions);
    state.definitions.clear();
}

}  // namespace QRXSDK
