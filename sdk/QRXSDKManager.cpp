#include "sdk/QRXSDKManager.h"

#include <array>
#include <utility>

#include "engine/PersistentObject.h"
#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/Util.h"

namespace QRXSDK {
namespace {

struct ManagerState {
    engine::Ref<QRXSDKManager> instance;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

// How a feature is decided: a platform query that answers the state, or one whose 0 means on.
enum class Answer { Bool, ZeroIsOn };

struct Query {
    std::string_view className;
    std::string_view method;
    Answer answer;
};

// By feature value. VideoIsReady is asked only outside review mode (DesignMode on).
constexpr std::array<Query, 21> kQueries = {{
    {AndroidClass::GameActHelper, "isInstallVersion", Answer::Bool},
    {AndroidClass::GameActHelper, "isFirstStartVer", Answer::Bool},
    {AndroidClass::GameActHelper, "isWifi", Answer::Bool},
    {AndroidClass::GameActHelper, "isRootSystem", Answer::Bool},
    {AndroidClass::GameActHelper, "showMoreGameStatic", Answer::Bool},
    {AndroidClass::AdsManagerTemplate, "isShowVideoStatic", Answer::Bool},
    {AndroidClass::GameActHelper, "getDesignModeStatic", Answer::ZeroIsOn},
    {AndroidClass::GameActHelper, "isShowShare", Answer::Bool},
    {AndroidClass::GameActHelper, "showLogin", Answer::Bool},
    {AndroidClass::GameActHelper, "isShowFeedback", Answer::Bool},
    {AndroidClass::GameActHelper, "isRequestLocationInEeaOrUnknownStatic", Answer::Bool},
    {AndroidClass::GameActHelper, "isShowPolicy", Answer::Bool},
    {AndroidClass::GameActHelper, "isShowPolicy", Answer::Bool},
    {AndroidClass::GameActHelper, "isShowRealNameRegistration", Answer::Bool},
    {AndroidClass::GameActHelper, "isShowContactInformation", Answer::Bool},
    {AndroidClass::AdsManagerTemplate, "isVideoReadyStatic", Answer::Bool},
    {AndroidClass::GameActHelper, "isShowEvaluate", Answer::Bool},
    {AndroidClass::GameActHelper, "getGameBanHaoType", Answer::ZeroIsOn},
    {AndroidClass::GameActHelper, "isSupportPayStatic", Answer::Bool},
    {AndroidClass::GameActHelper, "isNeedResotreStatic", Answer::Bool},
    {AndroidClass::GameActHelper, "canShowOppoGameCenterStatic", Answer::Bool},
}};

}  // namespace

TOWER_REGISTER_RESET(QRXSDKManager, [] { State() = {}; })

QRXSDKManager* QRXSDKManager::Instance() {
    ManagerState& state = State();
    if (QRXSDKManager* live = state.instance.Get()) {
        return live;
    }
    // An object of the name that is already there is taken as it is, in its scene.
    QRXSDKManager* manager =
        engine::FindOrAddPersistent<QRXSDKManager>(adsObjName, engine::FoundObject::LeaveInPlace);
    manager->m_SdkObject = manager->GetObject();
    state.instance = manager;
    return manager;
}

bool QRXSDKManager::IsIgnoreSDK() {
    return GameFramework::AppSetting::IsIgnoreSDK;
}

void QRXSDKManager::AdddStartGameAction(StartGameAction action) {
    StartGame = std::move(action);
    if (StartGame && !IsIgnoreSDK()) {
        platform::Phone::StartGameActionStored();
    }
}

bool QRXSDKManager::ReceiveMessage(std::string_view method, const std::string& text) {
    if (method == kStartGameCallback) {
        startGameCallback(text);
        return true;
    }
    return false;
}

bool QRXSDKManager::GetSDKOpenFunctionState(SDKOpenFunction feature, bool refresh) {
    if (!refresh) {
        const auto cached = dicFunctionState.find(feature);
        if (cached != dicFunctionState.end()) {
            return cached->second;
        }
    }
    const bool state = GetState(feature);
    SetSDKFunctionState(feature, state);
    return state;
}

bool QRXSDKManager::GetState(SDKOpenFunction feature) {
    const auto index = static_cast<std::size_t>(feature);
    if (index >= kQueries.size()) {
        return false;
    }
    // A version package decides these without the platform, even while the SDK is ignored.
    if (GameFramework::AppSetting::IsVersionPackage) {
        switch (feature) {
            case SDKOpenFunction::AdsVideo:
            case SDKOpenFunction::VideoIsReady:
                return true;
            case SDKOpenFunction::ShowShare:
            case SDKOpenFunction::ShowLogin:
                return false;
            default:
                break;
        }
    }
    if (feature == SDKOpenFunction::VideoIsReady &&
        !GetSDKOpenFunctionState(SDKOpenFunction::DesignMode, false)) {
        return false;
    }
    const Query& query = kQueries[index];
    if (query.answer == Answer::ZeroIsOn) {
        return (IsIgnoreSDK() ? 0 : PlatformCalls::QueryInt(query.className, query.method)) == 0;
    }
    return !IsIgnoreSDK() && PlatformCalls::QueryBool(query.className, query.method);
}

void QRXSDKManager::SetSDKFunctionState(SDKOpenFunction feature, bool state) {
    dicFunctionState.insert_or_assign(feature, state);
}

void QRXSDKManager::startGameCallback(const std::string& data) {
    const std::optional<nlohmann::json> parsed = Util::DataParse(data);
    engine::Log::Info("收到平台层启动游戏需求:" + data);
    if (!StartGame) {
        engine::Log::Info("没有启动游戏的回调");
        return;
    }
    const std::string gameName = Util::GetText(parsed, "gameName");
    engine::Log::Info("启动游戏:" + gameName);
    // A copy, so that an action that replaces itself runs to its end.
    const StartGameAction action = StartGame;
    action(gameName);
}

}  // namespace QRXSDK
