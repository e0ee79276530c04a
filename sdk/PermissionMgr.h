#pragma once

#include <memory>

#include "sdk/PermissionRequestBase.h"

namespace QRXSDK {

// The permission definitions, one per type, and the choice of the one that asks on a home-screen
// entry. Main thread only.
class PermissionMgr {
public:
    // Set while at least one definition exists; cleared by ClearPermissionRequests.
    static bool HasDefinedRequests();

    // Defines the request of the type (notification or tracking), read from its online parameter
    // now; a type already defined is logged and kept as it was.
    static void DefineRequestPermission(PermissionType type);
    // The defined request's own start from the game's controls; logged when none is defined.
    static void ActivelyRequestPermission(PermissionType type);

    // Adds a definition under its type, after those already defined; false, keeping the earlier
    // one, when the type already has one.
    static bool DefineRequest(PermissionType type, std::unique_ptr<PermissionRequestBase> request);
    static PermissionRequestBase* FindRequest(PermissionType type);

    // Among the definitions that trigger for these values, the one of greatest priority (the
    // earlier on a tie) requests its permission.
    static void TriggerPermissionRequests(int openHomeUITimes, float gameSeconds);
    static void ClearPermissionRequests();

    // Tracking is allowed; notifications are allowed.
    static bool IDFAPermission();
    static bool UserNotificationPermission();
};

}  // namespace QRXSDK
