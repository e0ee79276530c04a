#pragma once

#include <optional>
#include <string_view>

namespace QRXSDK {

enum class PermissionType { Push = 0, IDFA = 1 };

// The type's name, as log lines show it; "" for a value outside the two.
std::string_view PermissionTypeName(PermissionType type);

// When several definitions trigger on one entry, the tracking request goes first.
struct PermissionPriorities {
    static constexpr int PushPriority = 10;
    static constexpr int IDFAPriority = 20;
};

// Base of the permission definitions kept by PermissionMgr: when a definition asks for its system
// permission, judged on each home-screen entry from the number of entries and the game time.
class PermissionRequestBase {
public:
    virtual ~PermissionRequestBase() = default;

    // The greater value wins when several definitions trigger on one entry.
    virtual int Priority() const { return 0; }
    virtual bool IsTriggered(int openHomeUITimes, float gameSeconds) = 0;
    virtual void RequestPermission() = 0;
    // The request that the user starts from the game's own controls.
    virtual void ActivelyRequestPermission() {}

    // Other names of IsTriggered and RequestPermission, the same operations.
    bool ShouldRequest(int openHomeUITimes, float gameSeconds) {
        return IsTriggered(openHomeUITimes, gameSeconds);
    }
    void RequestSystemPermission() { RequestPermission(); }

    int needOpenUICount = 2;
    float needGameTimes = 60.0f;
    bool isNeedRequestPermission = false;

protected:
    // Reads "count_seconds" (an integer, "_", a number) into the two thresholds; on failure logs
    // and answers false. A bad seconds part leaves the new count in place.
    bool ParsingParams(std::optional<std::string_view> text);
};

}  // namespace QRXSDK
