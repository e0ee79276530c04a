#pragma once

#include "engine/Component.h"

namespace QRXSDK {

// The purchase manager of the SDK bridge, a component on the SDK object. Each wrapper writes its
// own line "调用代理层..." after the call, also while the SDK is ignored (then without a call and
// with false). Main thread only.
class IapManager final : public engine::Component {
public:
    // The component once it has woken; null before.
    static IapManager* Instance();

    // Platform "isSupportPayStatic": purchases are possible.
    static bool IsSupportPayStatic();
    // Platform "isNeedResotreStatic": the store asks for a restore entry.
    static bool IsNeedResotreStatic();
    // Platform "startRestoreStatic": the store restores earlier purchases.
    static void StartRestoreStatic();
    // Forgets the current purchase procedure; the game's exit calls it.
    static void CloseIapProcedure();

protected:
    void Awake() override;
};

}  // namespace QRXSDK
