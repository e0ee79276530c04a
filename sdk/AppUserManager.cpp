#include "sdk/AppUserManager.h"

#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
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

bool BoolQuery(std::string_view method) {
    return !QRXSDKManager::IsIgnoreSDK() && PlatformCalls::QueryBool(AndroidClass::GameActHelper, method);
}

void Action(std::string_view method) {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::GameActHelper, method);
    }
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
    Action("showUpdateDalogStatic");
}

bool AppUserManager::IsShowShare_Override() {
    return !GameFramework::AppSetting::IsVersionPackage && IsShowShare();
}

bool AppUserManager::ShowLogin_Override() {
    return !GameFramework::AppSetting::IsVersionPackage && ShowLogin();
}

bool AppUserManager::IsShowShare() {
    return BoolQuery("isShowShare");
}

bool AppUserManager::ShowLogin() {
    return BoolQuery("showLogin");
}

bool AppUserManager::IsShowFeedback() {
    return BoolQuery("isShowFeedback");
}

bool AppUserManager::IsRequestLocationInEeaOrUnknownStatic() {
    return BoolQuery("isRequestLocationInEeaOrUnknownStatic");
}

bool AppUserManager::IsShowEvaluate() {
    return BoolQuery("isShowEvaluate");
}

void AppUserManager::LoginComStatic(std::int32_t inOrOut) {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::GameActHelper, "loginComStatic", {{"inOrOut", inOrOut}});
    }
}

void AppUserManager::ShowFeedback() {
    Action("showFeedback");
}

void AppUserManager::ShowGDPRDialogStatic() {
    Action("showGDPRDialogStatic");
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
