/*
 * Turns game requests such as toasts, vibration, sound effects, clipboard access and notifications
 * into platform calls by method name and named arguments. The calls first ask whether the SDK is
 * ignored; if it is, commands do nothing and queries give false, 0 or no text. Awake stores the
 * instance and reads the debug flag that Start relies on, so it has to run first. Some wrappers
 * add a condition of their own, such as the vibration setting or the notification permission. The
 * answer to a camera or album permission request comes back separately through ReceiveMessage,
 * which passes it to the callback kept in the shared state.
 */
#include "sdk/SDKToolManager.h"

#include <charconv>
#include <utility>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalData.h"
#include "framework/presentation/LangModule.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/Util.h"

namespace QRXSDK {
namespace {

// What the component shares outside its own object. Keeping it in one struct lets a reset drop the
// instance, the debug flag and the callback together.
struct ToolState {
    engine::Ref<SDKToolManager> instance;
    bool isDebugVer = false;
    // Stays in place after it has run, so a later answer reaches it too, until another request
    // replaces it or the state is reset.
    SDKToolManager::AuthorizationCallback authorizationCallback;
};

// A local static is built on first use, so the state is ready whichever code asks for it first.
ToolState& State() {
    static ToolState state;
    return state;
}

// Asked again on each call instead of being kept, so a change of the setting takes effect at the
// next platform call.
bool Ignored() {
    return QRXSDKManager::IsIgnoreSDK();
}

constexpr std::string_view kGame = AndroidClass::GameActHelper;

// The ignore check comes first and short-circuits, so the platform is not touched when the SDK is
// ignored. A caller cannot tell that false from a real one.
bool BoolQuery(std::string_view method, std::initializer_list<PlatformArg> args = {}) {
    return !Ignored() && PlatformCalls::QueryBool(kGame, method, args);
}

// The 0 of an ignored SDK looks like a real answer, so code that compares the result has to be
// right for 0 as well. IsGameHomeSameEngine, for one, then compares 0 with 1 and says false.
std::int32_t IntQuery(std::string_view method, std::initializer_list<PlatformArg> args = {}) {
    return Ignored() ? 0 : PlatformCalls::QueryInt(kGame, method, args);
}

// An ignored SDK gives nullopt, which is distinct from an empty text.
SDKToolManager::Text TextQuery(std::string_view method, std::initializer_list<PlatformArg> args = {}) {
    if (Ignored()) {
        return std::nullopt;
    }
    return PlatformCalls::QueryText(kGame, method, args);
}

// Returns nothing, so a caller does not learn whether the command was dropped because the SDK is
// ignored.
void Action(std::string_view method, std::initializer_list<PlatformArg> args = {}) {
    if (!Ignored()) {
        PlatformCalls::Command(kGame, method, args);
    }
}

// The whole text as a decimal 32-bit integer; 0 when it is not one.
std::int32_t ToInt(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both conditions are needed. "12a" parses as 12 but stops before the end, so it gives 0; an
    // empty text and "3000000000", which does not fit into 32 bits, fail with an error and give 0
    // too. "-5" gives -5, while "+5" gives 0 because from_chars takes no plus sign.
    return ec == std::errc() && ptr == end ? value : 0;
}

// Takes the line by value and uses it as the buffer. The fold appends the values from left to
// right, so the arguments must stand in the order in which the log should read.
template <class... Args>
void LogProxy(std::string line, const Args&... values) {
    (GameFramework::AppendObjectText(line, values), ...);
    GameFramework::CLog::LogCode(line);
}

}  // namespace

// Assigning a fresh ToolState empties the fields at once, so a field added to the struct is reset
// without a change here.
TOWER_REGISTER_RESET(SDKToolManager, [] { State() = {}; })

SDKToolManager* SDKToolManager::Instance() {
    // Null until Awake has run, and again after a reset.
    return State().instance.Get();
}

void SDKToolManager::Awake() {
    State().instance = this;
    // The platform is asked once here; IsDebugVer later returns this stored answer, whereas
    // IsDebugVersion asks anew each time.
    State().isDebugVer = IsDebugVersion();
}

void SDKToolManager::Start() {
    // The toast needs both a build that is not a version package and a debug flag of true. With
    // the SDK ignored the flag is false, so nothing is shown.
    if (!GameFramework::AppSetting::IsVersionPackage && State().isDebugVer) {
        ShowToast(std::string(kDebugBuildToast));
    }
}

bool SDKToolManager::IsDebugVer() {
    return State().isDebugVer;
}

bool SDKToolManager::IsGameHomeSameEngine() {
    return GetGameHomePageEngineStatic() == 1;
}

std::int32_t SDKToolManager::GetGameHomePageEngineStatic() {
    return IntQuery("getGameHomePageEngineStatic");
}

void SDKToolManager::GoUnionGameHomeStatic() {
    Action("goUnionGameHomeStatic");
}

void SDKToolManager::ShowUnionGameStatic(std::int32_t gameType, const std::string& gameName) {
    Action("showUnionGameStatic", {{"gameType", gameType}, {"gameName", gameName}});
}

std::int32_t SDKToolManager::GetDaysByFirstLaunch() {
    return IntQuery("getDaysByFirstLaunch");
}

bool SDKToolManager::IsDebugVersion() {
    return BoolQuery("isDebugVersion");
}

void SDKToolManager::ShowToast(const std::string& msg) {
    Action("showToast", {{"msg", msg}});
}

void SDKToolManager::ShowExitDialog() {
    Action("showExitDialog");
}

void SDKToolManager::VibrateStatic(std::int64_t milliseconds, std::int32_t shakeLevel) {
    Action("vibrateStatic", {{"milliseconds", milliseconds}, {"shakeLevel", shakeLevel}});
}

// Respects the player's vibration setting: 0 blocks the call and other values let it through.
// VibrateStatic itself does not look at the setting, so calling it directly bypasses it.
void SDKToolManager::VibrateStatic_Override(std::int64_t milliseconds, std::int32_t shakeLevel) {
    if (GameFramework::GlobalData::Vibration() != 0) {
        VibrateStatic(milliseconds, shakeLevel);
    }
}

void SDKToolManager::OpenUrl(const std::string& url) {
    Action("openUrl", {{"url", url}});
}

// Clipboard text goes through the secret variant of the platform call and not through Action, so
// the ignore check has to be repeated here. GetClipboardMsg does the same for reading.
void SDKToolManager::CopyMsgToClipboard(const std::string& msg) {
    if (!Ignored()) {
        PlatformCalls::SecretCommand(kGame, "copyMsgToClipboard", {{"msg", msg}});
    }
}

SDKToolManager::Text SDKToolManager::GetClipboardMsg() {
    if (Ignored()) {
        return std::nullopt;
    }
    return PlatformCalls::QuerySecretText(kGame, "getClipboardMsg");
}

void SDKToolManager::Copy2SystemDCIM(const std::string& copyFile) {
    Action("copy2SystemDCIM", {{"copyFile", copyFile}});
}

void SDKToolManager::GotoAppStore(const std::string& packageName) {
    Action("gotoAppStore", {{"packageName", packageName}});
}

void SDKToolManager::GotoTermsServiceStatic() {
    Action("gotoTermsServiceStatic");
}

void SDKToolManager::GotoPrivacyPolicyStatic() {
    Action("gotoPrivacyPolicyStatic");
}

bool SDKToolManager::IsShowPolicy() {
    return BoolQuery("isShowPolicy");
}

bool SDKToolManager::IsShowRealNameRegistration() {
    return BoolQuery("isShowRealNameRegistration");
}

bool SDKToolManager::IsShowContactInformation() {
    return BoolQuery("isShowContactInformation");
}

void SDKToolManager::OpenApp(std::int32_t id) {
    Action("openApp", {{"id", id}});
}

bool SDKToolManager::IsAppInstalled(std::int32_t id) {
    return BoolQuery("isAppInstalled", {{"id", id}});
}

SDKToolManager::Text SDKToolManager::GetNetworkTypeStatic() {
    return TextQuery("getNetworkTypeStatic");
}

std::int32_t SDKToolManager::GetNetworkingStateStatic() {
    return IntQuery("getNetworkingStateStatic");
}

std::int32_t SDKToolManager::GetDurationTimeStatic() {
    return IntQuery("getDurationTimeStatic");
}

bool SDKToolManager::OnlineResStatic() {
    return BoolQuery("onlineResStatic");
}

SDKToolManager::Text SDKToolManager::GetPreviousVersion() {
    return TextQuery("getPreviousVersion");
}

SDKToolManager::Text SDKToolManager::GetShiLingTiShiStatic() {
    return TextQuery("getShiLingTiShiStatic");
}

std::int32_t SDKToolManager::GetKeyboardHeightStatic() {
    return IntQuery("getKeyboardHeightStatic");
}

void SDKToolManager::NotifyGameStart() {
    Action(kNotifyGameStartMethod);
}

void SDKToolManager::NotifyGameStart_Override() {
    NotifyGameStart();
}

void SDKToolManager::PreloadEffect(const std::string& path) {
    Action("preloadEffect", {{"path", path}});
}

std::int32_t SDKToolManager::PlayEffect(const std::string& path, bool isLoop) {
    // The result is the id that PauseEffect, ResumeEffect and StopEffect take. It is 0 when the
    // SDK is ignored, and the log line is written in that case too.
    const std::int32_t soundId = IntQuery("playEffect", {{"path", path}, {"isLoop", isLoop}});
    LogProxy("调用代理层playEffect:path[" + path + "]isLoop[", isLoop, "] 结果为:[", soundId, "]");
    return soundId;
}

std::int32_t SDKToolManager::PlayEffect(const std::string& path, bool isLoop, float pitch, float pan,
                                        float gain) {
    // Calls the same platform method as the shorter overload, told apart by the three extra
    // arguments.
    const std::int32_t soundId = IntQuery(
        "playEffect", {{"path", path}, {"isLoop", isLoop}, {"pitch", pitch}, {"pan", pan}, {"gain", gain}});
    LogProxy("调用代理层playEffect:path[" + path + "]isLoop[", isLoop, "]pitch[", pitch, "]pan[", pan,
             "]gain[", gain, "] 结果为:[", soundId, "]");
    return soundId;
}

void SDKToolManager::PauseEffect(std::int32_t soundId) {
    Action("pauseEffect", {{"soundId", soundId}});
}

void SDKToolManager::ResumeEffect(std::int32_t soundId) {
    Action("resumeEffect", {{"soundId", soundId}});
}

void SDKToolManager::StopEffect(std::int32_t soundId) {
    Action("stopEffect", {{"soundId", soundId}});
}

float SDKToolManager::GetEffectsVolume() {
    // The query helpers above cover bool, int and text only, so the ignore check for a float is
    // written out here, with 0 as the fallback.
    const float volume = Ignored() ? 0.0f : PlatformCalls::QueryFloat(kGame, "getEffectsVolume");
    LogProxy("调用代理层getEffectsVolume: 结果为:[", volume, "]");
    return volume;
}

void SDKToolManager::SetEffectsVolume(float volume) {
    Action("setEffectsVolume", {{"volume", volume}});
}

void SDKToolManager::UnloadEffect(const std::string& path) {
    Action("unloadEffect", {{"path", path}});
}

void SDKToolManager::PauseAllEffects() {
    Action("pauseAllEffects");
}

void SDKToolManager::ResumeAllEffects() {
    Action("resumeAllEffects");
}

void SDKToolManager::StopAllEffects() {
    Action("stopAllEffects");
}

void SDKToolManager::SetAudioFocus(bool isAudioFocus) {
    Action("setAudioFocus", {{"isAudioFocus", isAudioFocus}});
}

void SDKToolManager::End() {
    Action("end");
}

// The debug pair lives on BaseActivityHelper, while the helpers are tied to the class in kGame;
// hence the direct calls with their own ignore check.
std::int32_t SDKToolManager::GetAppDebugStatic() {
    return Ignored() ? 0 : PlatformCalls::QueryInt(AndroidClass::BaseActivityHelper, "getAppDebugStatic");
}

void SDKToolManager::SetAppDebugStatic(std::int32_t debug) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::BaseActivityHelper, "setAppDebugStatic", {{"debug", debug}});
    }
}

std::int32_t SDKToolManager::GetGameBanHaoType() {
    return IntQuery("getGameBanHaoType");
}

void SDKToolManager::ShowGameBanHao() {
    Action("showGameBanHao");
}

SDKToolManager::Text SDKToolManager::CreateQRcodeSyncStatic(const std::string& content, std::int32_t widthPix,
                                                            std::int32_t heightPix, std::int32_t padding) {
    return TextQuery(
        "createQRcodeSyncStatic",
        {{"content", content}, {"widthPix", widthPix}, {"heightPix", heightPix}, {"padding", padding}});
}

SDKToolManager::Text SDKToolManager::CreateQRcodeAsyncStatic(const std::string& content,
                                                             std::int32_t widthPix, std::int32_t heightPix,
                                                             std::int32_t padding) {
    return TextQuery(
        "createQRcodeAsyncStatic",
        {{"content", content}, {"widthPix", widthPix}, {"heightPix", heightPix}, {"padding", padding}});
}

SDKToolManager::Text SDKToolManager::CheckSensitiveWord(const std::string& content) {
    return TextQuery("checkSensitiveWord", {{"content", content}});
}

// Outside a Chinese-language phone the platform is not asked and the result is an empty text, not
// nullopt. Nullopt can still come from CheckSensitiveWord when the SDK is ignored, so callers have
// to handle both.
SDKToolManager::Text SDKToolManager::CheckSensitiveWord_M(const std::string& content) {
    if (!GameFramework::LangModule::IsChinaPhone()) {
        GameFramework::CLog::LogCode("目前手机为非简体环境不需要检测敏感词");
        return std::string();
    }
    return CheckSensitiveWord(content);
}

std::int32_t SDKToolManager::IsAllowedUserNotificationStatic() {
    return IntQuery("isAllowedUserNotificationStatic");
}

void SDKToolManager::ShowAllowedUserNotificationStatic() {
    Action("showAllowedUserNotificationStatic");
}

void SDKToolManager::CancelUserNotificationInfoStatic() {
    Action("cancelUserNotificationInfoStatic");
}

void SDKToolManager::CreateUserNotificationInfoStatic(const std::string& title, const std::string& content,
                                                      const std::string& dateStr, std::int32_t type) {
    Action("createUserNotificationInfoStatic",
           {{"title", title}, {"content", content}, {"dateStr", dateStr}, {"type", type}});
}

void SDKToolManager::CreateBadgeNumberNotificationInfoStatic(const std::string& dateStr) {
    Action("createBadgeNumberNotificationInfoStatic", {{"dateStr", dateStr}});
}

void SDKToolManager::CheckAllowedUserNotification() {
    const std::int32_t allowed = IsAllowedUserNotificationStatic();
    LogProxy("检查APP是否拥有消息权限结果=", allowed);
    // Only 0 counts as not allowed and leads to the request. An ignored SDK also yields 0, so the
    // messages are logged, but the request itself is then dropped by Action.
    if (allowed == 0) {
        GameFramework::CLog::LogCode("请求开启通知权限");
        ShowAllowedUserNotificationStatic();
    }
}

void SDKToolManager::CreateUserNotificationInfoStatic_Override(const std::string& title,
                                                               const std::string& content,
                                                               const std::string& dateStr,
                                                               std::int32_t type) {
    // The permission is asked for at each call, so a change made meanwhile is respected. Without
    // it the notification is dropped silently, and no request for permission is made;
    // CheckAllowedUserNotification does that.
    if (IsAllowedUserNotificationStatic() != 0) {
        CreateUserNotificationInfoStatic(title, content, dateStr, type);
    }
}

void SDKToolManager::CreateBadgeNumberNotificationInfoStatic_Override(const std::string& dateStr) {
    if (IsAllowedUserNotificationStatic() != 0) {
        CreateBadgeNumberNotificationInfoStatic(dateStr);
    }
}

bool SDKToolManager::CanShowOppoGameCenterStatic() {
    const bool result = BoolQuery("canShowOppoGameCenterStatic");
    LogProxy("调用代理层canShowOppoGameCenterStatic: 结果为:[", result, "]");
    return result;
}

void SDKToolManager::OpenOppoGameCenterStatic() {
    Action("openOppoGameCenterStatic");
}

std::int32_t SDKToolManager::GetPhotoCameraAuthorizationStateStatic(std::int32_t ptype) {
    return IntQuery("getPhotoCameraAuthorizationStateStatic", {{"ptype", ptype}});
}

void SDKToolManager::ShowPhotoCameraAuthorizationStatic(std::int32_t ptype) {
    Action("showPhotoCameraAuthorizationStatic", {{"ptype", ptype}});
}

void SDKToolManager::ShowPhotoCameraAuthorizationStatic_Override(std::int32_t type,
                                                                 AuthorizationCallback result) {
    // Stored before the request, so that an answer arriving while the call still runs finds it.
    // There is a single slot: a second request before the first answer replaces the callback,
    // which then receives both answers.
    State().authorizationCallback = std::move(result);
    ShowPhotoCameraAuthorizationStatic(type);
}

// Receives the platform's answer as one text and picks out type and result. With type "2" and
// result "1" the callback gets (2, 1); a value that is not a whole number arrives as 0. With no
// callback stored, the answer is only logged.
void SDKToolManager::showPhotoCameraAuthorizationCallback(const std::string& data) {
    const auto parsed = Util::DataParse(data);
    const std::string type = Util::GetText(parsed, "type");
    const std::string result = Util::GetText(parsed, "result");
    engine::Log::Info("解析相机/相册权限申请回调：videoFlag[" + type + "] result[" + result + "] ");
    // A copy: the callback may replace itself while it runs.
    if (const AuthorizationCallback callback = State().authorizationCallback) {
        callback(ToInt(type), ToInt(result));
    }
}

// Returns true only for the one method name handled here, compared exactly. False means the text
// was not looked at, so the caller can offer the message elsewhere.
bool SDKToolManager::ReceiveMessage(std::string_view method, const std::string& text) {
    if (method != "showPhotoCameraAuthorizationCallback") {
        return false;
    }
    showPhotoCameraAuthorizationCallback(text);
    return true;
}

}  // namespace QRXSDK
