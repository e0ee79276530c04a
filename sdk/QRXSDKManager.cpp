/*
 * Builds one persistent manager, puts the SDK managers on its scene object, and then serves game
 * code, frame updates and platform messages. Instance has to run first, because it sets the scene
 * object that AddSdkMonoComponent works on; InitSDK then adds the managers and starts the routine
 * that registers the click actions. Feature queries go through a cache that GetState fills and
 * ChangeVideoBtnState can overwrite. Platform messages enter at ReceiveMessage, which picks the
 * callback by name. Update and BackPressed run outside handlers and check after each that the
 * manager still lives.
 */
#include "sdk/QRXSDKManager.h"

#include <algorithm>
#include <utility>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/PersistentObject.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "sdk/AdsManager.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/IapManager.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKToolManager.h"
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

// Both tests are needed: the reference may already be empty, or it may still reach an object that
// is marked as destroyed.
bool Alive(const engine::Ref<QRXSDKManager>& self) {
    const QRXSDKManager* manager = self.Get();
    return manager != nullptr && !manager->IsDestroyed();
}

// The map of a callback, as the log shows it.
std::string MapText(const std::optional<nlohmann::json>& data) {
    if (!data) {
        return "{}";
    }
    return Util::HidePasswords(data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The height of the primary pointer when it went down this frame: the first touch, else the mouse.
std::optional<float> PrimaryPointerDown() {
    // While a first touch exists the mouse is not consulted, so a finger held down gives nothing
    // after its first frame instead of falling through to the mouse button.
    if (const engine::Touch* touch = engine::Input::GetTouch(0)) {
        if (touch->phase == engine::TouchPhase::Began) {
            return touch->position.y;
        }
        return std::nullopt;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        return engine::Input::MousePosition().y;
    }
    return std::nullopt;
}

}  // namespace

// The static switch is reset by hand because it lives outside ManagerState.
TOWER_REGISTER_RESET(QRXSDKManager, [] {
    State() = {};
    QRXSDKManager::CloseAdsTips = false;
})

QRXSDKManager* QRXSDKManager::Instance() {
    ManagerState& state = State();
    // A manager that was destroyed without Shutdown still sits in the state, so it is tested here
    // and replaced rather than returned.
    if (QRXSDKManager* live = state.instance.Get(); live != nullptr && !live->IsDestroyed()) {
        return live;
    }
    // An object of the name that is already there is marked too: the start-game action and the
    // feature cache must outlive the next scene load.
    QRXSDKManager* manager = engine::FindOrAddPersistent<QRXSDKManager>(adsObjName);
    manager->m_SdkObject = manager->GetObject();
    // Read once, when the manager is made. With the default band of 150 and a screen 1920 high,
    // the upper band starts at 1770.
    manager->maxTouchPoint = static_cast<float>(engine::Screen::Height()) - manager->minTouchPoint;
    state.instance = manager;
    return manager;
}

void QRXSDKManager::InitSDK() {
    engine::Log::Info("初始化SDK");
    CloseAdsTips = false;
    QRXSDKManager* manager = Instance();
    // The managers and click actions are already in place, so a repeated call touches only state
    // that belongs to a session and returns before anything is added twice.
    if (manager->IsInstance) {
        if (ReportManager* report = ReportManager::Instance()) {
            report->InitReportManager();
        }
        AdsManager::IsOpenAdsRepory = false;
        if (AppUserManager* user = AppUserManager::Instance()) {
            user->driveEvaluate = nullptr;
        }
        return;
    }
    // No crash-report agent runs here: an uncaught exception ends the process as it is.
    manager->InitQRXSDK();
    manager->IsInstance = true;
}

void QRXSDKManager::InitQRXSDK() {
    AddSdkMonoComponent<AdsManager>();
    AddSdkMonoComponent<IapManager>();
    AddSdkMonoComponent<ReportManager>();
    AddSdkMonoComponent<AppInfoManager>();
    AddSdkMonoComponent<AppUserManager>();
    AddSdkMonoComponent<SDKToolManager>();
    StartRoutine(InitSDKOpenFunction());
}

engine::Routine QRXSDKManager::InitSDKOpenFunction() {
    // The actions are registered only after this wait, so FunctionAction returns null for every
    // feature during the rest of the frame that called InitSDK.
    co_await engine::EndOfFrame();
    dicFunctionAction.emplace(SDKOpenFunction::AdsVideo, [this] { AdsVideoFunction(); });
    // An empty action still counts as registered: FunctionAction returns a pointer to it, and
    // calling it does nothing.
    dicFunctionAction.emplace(SDKOpenFunction::ShowShare, [] {});
    dicFunctionAction.emplace(SDKOpenFunction::ShowLogin, [] { AppUserManager::LoginComStatic(1); });
    dicFunctionAction.emplace(SDKOpenFunction::ShowFeedback, [] { AppUserManager::ShowFeedback(); });
    dicFunctionAction.emplace(SDKOpenFunction::GDPRUser, [] { AppUserManager::ShowGDPRDialogStatic(); });
    dicFunctionAction.emplace(SDKOpenFunction::ShowPolicy, [] { SDKToolManager::GotoPrivacyPolicyStatic(); });
    dicFunctionAction.emplace(SDKOpenFunction::ShowUserProtocol,
                              [] { SDKToolManager::GotoTermsServiceStatic(); });
    dicFunctionAction.emplace(SDKOpenFunction::ShowGameBanHao, [] { SDKToolManager::ShowGameBanHao(); });
    dicFunctionAction.emplace(SDKOpenFunction::isNeedResotre, [] { IapManager::StartRestoreStatic(); });
    dicFunctionAction.emplace(SDKOpenFunction::ShowOppoGameCenter,
                              [] { SDKToolManager::OpenOppoGameCenterStatic(); });
}

// The pointer leads into the map itself. Map entries do not move when others are added, so it
// stays good while the manager lives and the entry is not erased.
const std::function<void()>* QRXSDKManager::FunctionAction(SDKOpenFunction feature) const {
    const auto action = dicFunctionAction.find(feature);
    return action != dicFunctionAction.end() ? &action->second : nullptr;
}

bool QRXSDKManager::IsIgnoreSDK() {
    return GameFramework::AppSetting::IsIgnoreSDK;
}

void QRXSDKManager::AddBackPressedListener(BackPressedHandler handler) {
    if (handler) {
        onBackPressed.push_back(std::move(handler));
    }
}

void QRXSDKManager::RemoveBackPressedListener(const BackPressedHandler& handler) {
    // Only the first match goes, so a handler that was added twice needs two removals.
    const auto found = std::find(onBackPressed.begin(), onBackPressed.end(), handler);
    if (found != onBackPressed.end()) {
        onBackPressed.erase(found);
    }
}

void QRXSDKManager::AdddStartGameAction(StartGameAction action) {
    StartGame = std::move(action);
    // An empty action clears the stored one, and the phone is not told that a game can start.
    if (StartGame && !IsIgnoreSDK()) {
        platform::Phone::StartGameActionStored();
    }
}

// The result tells the caller whether the name was known here; false leaves the message unhandled
// by this component.
bool QRXSDKManager::ReceiveMessage(std::string_view method, const std::string& text) {
    if (method == kStartGameCallback) {
        startGameCallback(text);
    } else if (method == "onBackPressedCallback") {
        onBackPressedCallback(text);
    } else if (method == "onBackPressedCallbackIOS") {
        onBackPressedCallbackIOS(text);
    } else if (method == "notifyScreenSizeChanged") {
        notifyScreenSizeChanged(text);
    } else if (method == "applicationWillResignActive") {
        applicationWillResignActive();
    } else {
        return false;
    }
    return true;
}

bool QRXSDKManager::GetSDKOpenFunctionState(SDKOpenFunction feature, bool refresh) {
    if (!refresh) {
        // A cached answer is returned even if the platform's state has changed since. It is
        // renewed only by a call with refresh set or by SetSDKFunctionState.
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
    // The switch has no default, so a value outside the enumeration falls through to the final
    // false. DesignMode and ShowGameBanHao are on when their number is 0, unlike the plain
    // yes-or-no queries.
    switch (feature) {
        case SDKOpenFunction::InstallVersion:
            return AppInfoManager::IsInstallVersion();
        case SDKOpenFunction::FirstStartVer:
            return AppInfoManager::IsFirstStartVer();
        case SDKOpenFunction::IsWifi:
            return AppInfoManager::IsWifi();
        case SDKOpenFunction::isRootSystem:
            return AppInfoManager::IsRootSystem();
        case SDKOpenFunction::ShowMoreGameStatic:
            return AppInfoManager::ShowMoreGameStatic();
        case SDKOpenFunction::AdsVideo:
            return AdsManager::IsCanShowVideo();
        case SDKOpenFunction::DesignMode:
            return AppInfoManager::GetDesignModeStatic() == 0;
        case SDKOpenFunction::ShowShare:
            return AppUserManager::IsShowShare_Override();
        case SDKOpenFunction::ShowLogin:
            return AppUserManager::ShowLogin_Override();
        case SDKOpenFunction::ShowFeedback:
            return AppUserManager::IsShowFeedback();
        case SDKOpenFunction::GDPRUser:
            return AppUserManager::IsRequestLocationInEeaOrUnknownStatic();
        case SDKOpenFunction::ShowPolicy:
        case SDKOpenFunction::ShowUserProtocol:
            return SDKToolManager::IsShowPolicy();
        case SDKOpenFunction::ShowRealName:
            return SDKToolManager::IsShowRealNameRegistration();
        case SDKOpenFunction::ShowContactInfo:
            return SDKToolManager::IsShowContactInformation();
        case SDKOpenFunction::VideoIsReady:
            return AdsManager::isVideoReady();
        case SDKOpenFunction::ShowEvaluate:
            return AppUserManager::IsShowEvaluate();
        case SDKOpenFunction::ShowGameBanHao:
            return SDKToolManager::GetGameBanHaoType() == 0;
        case SDKOpenFunction::isSupportIap:
            return IapManager::IsSupportPayStatic();
        case SDKOpenFunction::isNeedResotre:
            return IapManager::IsNeedResotreStatic();
        case SDKOpenFunction::ShowOppoGameCenter:
            return SDKToolManager::CanShowOppoGameCenterStatic();
    }
    return false;
}

void QRXSDKManager::SetSDKFunctionState(SDKOpenFunction feature, bool state) {
    dicFunctionState.insert_or_assign(feature, state);
}

void QRXSDKManager::ChangeVideoBtnState(bool ready) {
    // With AdsVideo off the report is dropped, and whatever VideoIsReady state is cached stays as
    // it was.
    if (!GetSDKOpenFunctionState(SDKOpenFunction::AdsVideo, false)) {
        return;
    }
    SetSDKFunctionState(SDKOpenFunction::VideoIsReady, ready);
}

void QRXSDKManager::CheckVideoIsReady() {
    if (GetSDKOpenFunctionState(SDKOpenFunction::AdsVideo, false)) {
        // Asks AdsManager directly instead of the cache, since the cached VideoIsReady is the
        // value being renewed.
        ChangeVideoBtnState(AdsManager::isVideoReady());
    }
}

// Starts no video itself; it only speaks up when the cached readiness is false, so that cache must
// be kept current by ChangeVideoBtnState.
void QRXSDKManager::AdsVideoFunction() {
    if (!CloseAdsTips && !GetSDKOpenFunctionState(SDKOpenFunction::VideoIsReady, false)) {
        // The framework's built-in text of this key; the key itself until those texts exist.
        SDKToolManager::ShowToast("Sdk_NoAdsTips");
    }
}

void QRXSDKManager::Update() {
    if (!IsInstance) {
        return;
    }
    const engine::Ref<QRXSDKManager> self(this);
    // Listeners and the restart run game code, which may take this object down.
    if (!IsIgnoreBackKey && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::AndroidBackKey);
        SDKToolManager::ShowExitDialog();
        if (!Alive(self)) {
            return;
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) {
        GameFramework::GameFrameEntry::StartGame(GameFramework::AppSetting::MineGameName(), "");
        if (!Alive(self)) {
            return;
        }
    }
    CheckTestMode();
}

// A touchPointY of 0 means that no tap is waiting, so each path that consumes a tap sets it back
// to 0; otherwise the same tap would be counted again in the next frame.
void QRXSDKManager::CheckTestMode() {
    if (const std::optional<float> down = PrimaryPointerDown()) {
        touchPointY = *down;
    }
    const float now = engine::Time::TimeSinceStartup();
    // Runs before the tap is counted, so a tap arriving in the frame where the window ends starts
    // a new count at 1 instead of completing the old one.
    if (now >= ClearTimer) {
        EffectiveClick = 0;
        ClearTimer = now + kTestModeSeconds;
    }
    if (touchPointY <= 0.0f) {
        return;
    }
    // A tap between the bands breaks the series. The comparisons are strict, so with the default
    // band a tap at exactly 150 still counts as a band tap.
    if (touchPointY > minTouchPoint && touchPointY < maxTouchPoint) {
        EffectiveClick = 0;
        touchPointY = 0.0f;
        return;
    }
    // Only the first tap sets the window. With the default 6 taps and 3 seconds, a first tap at
    // 10.0 moves the end to 13.0; the next four leave it there, and the sixth must be handled
    // before 13.0 to toggle.
    if (EffectiveClick++ == 0) {
        ClearTimer = now + kTestModeSeconds;
    }
    if (EffectiveClick < kTestModeTaps) {
        touchPointY = 0.0f;
        return;
    }
    // Turns 0 into 1 and any other value into 0. The switch happens in every build, while the
    // toast needs IsDebugVer.
    const std::int32_t debug = SDKToolManager::GetAppDebugStatic() == 0 ? 1 : 0;
    SDKToolManager::SetAppDebugStatic(debug);
    if (SDKToolManager::IsDebugVer()) {
        SDKToolManager::ShowToast(debug == 1 ? "启动测试模式" : "取消测试模式");
    }
    EffectiveClick = 0;
    touchPointY = 0.0f;
}

void QRXSDKManager::onBackPressedCallback(const std::string& data) {
    BackPressed(data);
}

void QRXSDKManager::onBackPressedCallbackIOS(const std::string& data) {
    BackPressed(data);
}

void QRXSDKManager::BackPressed(const std::string& data) {
    const std::optional<nlohmann::json> parsed = Util::DataParse(data);
    engine::Log::Info("解析的PressedCallbackdic为:" + MapText(parsed));
    const std::string code = Util::GetText(parsed, VideoCallBackCode);
    engine::Log::Info("PressedCallback Code: " + code);
    // Text that does not parse ends here too, because a missing field reads as empty.
    if (code.empty()) {
        engine::Log::Info("callback data invalid");
        return;
    }
    // Copied, so that a listener that adds or removes listeners does not change this round.
    const std::vector<BackPressedHandler> listeners = onBackPressed;
    const engine::Ref<QRXSDKManager> self(this);
    for (const BackPressedHandler& listener : listeners) {
        // A listener removed by an earlier one in this round is still in the copy and is called,
        // unless its owner has gone.
        if (listener.IsOwnerAlive()) {
            listener(code);
        }
        if (!Alive(self)) {
            return;
        }
    }
}

void QRXSDKManager::startGameCallback(const std::string& data) {
    const std::optional<nlohmann::json> parsed = Util::DataParse(data);
    engine::Log::Info("收到平台层启动游戏需求:" + Util::HidePasswords(data));
    // The request is not kept: an action stored later does not receive it.
    if (!StartGame) {
        engine::Log::Info("没有启动游戏的回调");
        return;
    }
    const std::string gameName = Util::GetText(parsed, "gameName");
    engine::Log::Info("启动游戏:" + gameName);
    // A copy, so that an action that replaces itself runs to its end.
    const StartGameAction action = StartGame;
    // A missing gameName is not filtered out, so the action must cope with an empty name.
    action(gameName);
}

void QRXSDKManager::notifyScreenSizeChanged(const std::string& data) {
    engine::Log::Info("notifyScreenSizeChanged:" + Util::HidePasswords(data));
    AdsManager::NotifyScreenSizeChanged();
}

void QRXSDKManager::applicationWillResignActive() {
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::ApplicationWillResignActive);
}

// Clearing IsInstance makes Update return early should it still run on this object, and dropping
// the reference lets Instance build anew. Pointers from earlier Instance calls must not be used
// afterwards.
void QRXSDKManager::Shutdown() {
    if (engine::SceneObject* object = m_SdkObject.Get()) {
        engine::Destroy(object);
    }
    IsInstance = false;
    State().instance = nullptr;
}

}  // namespace QRXSDK
