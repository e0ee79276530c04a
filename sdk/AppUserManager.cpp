#include "sdk/AppUserManager.h"

#include "engine/ResetRegistry.h"
#include "framework/core/GlobalEventType.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"

namespace QRXSDK {
namespace {

// The data service's code for a rejected login token.
constexpr int kTokenInvalid = 1006;

engine::Ref<AppUserManager>& InstanceRef() {
    static engine::Ref<AppUserManager> instance;
    return instance;
}

}  // namespace

TOWER_REGISTER_RESET(AppUserManager, [] { InstanceRef() = nullptr; })

AppUserManager* AppUserManager::Instance() {
    return InstanceRef().Get();
}

void AppUserManager::Awake() {
    InstanceRef() = this;
    GameFramework::MsgDispatcher::AddEventListener(GameFramework::GlobalEventType::HttpServerErrorCode,
                                                   {this, &AppUserManager::HttpServerErrorCode});
}

void AppUserManager::OnDestroy() {
    GameFramework::MsgDispatcher::RemoveEventListener(GameFramework::GlobalEventType::HttpServerErrorCode,
                                                      {this, &AppUserManager::HttpServerErrorCode});
}

void AppUserManager::ShowUpdateDalogStatic() {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::GameActHelper, "showUpdateDalogStatic");
    }
}

bool AppUserManager::IsUseServer() {
    using GameFramework::AccountType;
    using GameFramework::ILoginProcedure;
    const AccountType type = ILoginProcedure::accountType();
    return (type == AccountType::Tourist || type == AccountType::Account) && !ILoginProcedure::GetLoginFlag();
}

void AppUserManager::HttpServerErrorCode(const GameFramework::MsgArgs* args) {
    if (args == nullptr || args->size() < 2) {
        return;
    }
    const int* code = GameFramework::MsgArg<int>(args, 0);
    if (code == nullptr || *code != kTokenInvalid) {
        return;
    }
    GameFramework::ILoginProcedure::SetLoginFlag(true);
    if (LoginProcedure) {
        LoginProcedure->LoginInvalid();
    }
}

}  // namespace QRXSDK
