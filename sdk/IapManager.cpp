#include "sdk/IapManager.h"

#include <string>

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"

namespace QRXSDK {
namespace {

engine::Ref<IapManager>& InstanceRef() {
    static engine::Ref<IapManager> instance;
    return instance;
}

bool BoolQuery(std::string_view method) {
    const bool result =
        !QRXSDKManager::IsIgnoreSDK() && PlatformCalls::QueryBool(AndroidClass::GameActHelper, method);
    std::string line = "调用代理层" + std::string(method) + ": 结果为:[";
    GameFramework::AppendObjectText(line, result);
    GameFramework::CLog::LogCode(line + "]");
    return result;
}

}  // namespace

TOWER_REGISTER_RESET(IapManager, [] { InstanceRef() = nullptr; })

IapManager* IapManager::Instance() {
    return InstanceRef().Get();
}

void IapManager::Awake() {
    InstanceRef() = this;
}

// No purchase procedure is kept yet, so there is nothing to forget.
void IapManager::CloseIapProcedure() {}

bool IapManager::IsSupportPayStatic() {
    return BoolQuery("isSupportPayStatic");
}

bool IapManager::IsNeedResotreStatic() {
    return BoolQuery("isNeedResotreStatic");
}

void IapManager::StartRestoreStatic() {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::GameActHelper, "startRestoreStatic");
    }
    GameFramework::CLog::LogCode("调用代理层startRestoreStatic:");
}

}  // namespace QRXSDK
