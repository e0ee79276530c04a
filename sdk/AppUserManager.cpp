/*
 * Connects the game to the platform's user services, such as login, sharing, ratings and
 * achievements. Outgoing calls pass through small helpers that send nothing, and give false, 0 or
 * no text, while the SDK is ignored. Answers come back by method name through ReceiveMessage, and
 * a login answer goes first to the login flow and then to the stored callback. The rating entry
 * point runs a chain of refusals before it opens the window or starts the rewarded flow. Awake has
 * to run before Instance gives the component; from then on a rejected token arrives as an event
 * and sets the flag that IsUseServer reads.
 */
#include "sdk/AppUserManager.h"

#include <charconv>

#include "engine/ResetRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/presentation/EUINode.h"
#include "framework/presentation/UIModule.h"
#include "sdk/AndroidClass.h"
#include "sdk/AntiAddiction.h"
#include "sdk/AppInfoManager.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKExtension.h"
#include "sdk/SDKToolManager.h"
#include "sdk/SdkDefine.h"
#include "sdk/Util.h"

namespace QRXSDK {
namespace {

using GameFramework::CLog;

// The data service's code for a rejected login token.
constexpr int kTokenInvalid = 1006;
// The platform class that BoolQuery, IntQuery and Action address; ShareApp is sent to a different
// one.
constexpr std::string_view kGame = AndroidClass::GameActHelper;

// The static sits inside the function so that it is built on first use, whatever the order in
// which the globals of other files start.
engine::Ref<AppUserManager>& InstanceRef() {
    static engine::Ref<AppUserManager> instance;
    return instance;
}

bool Ignored() {
    return QRXSDKManager::IsIgnoreSDK();
}

// The ignore test comes first, so the platform is not reached while the SDK is ignored and the
// answer is false.
bool BoolQuery(std::string_view method) {
    return !Ignored() && PlatformCalls::QueryBool(kGame, method);
}

// While the SDK is ignored the answer is 0, which a caller cannot tell from a platform answer of
// 0. GetOrganicInstallStatic is one place where that matters.
std::int32_t IntQuery(std::string_view method) {
    return Ignored() ? 0 : PlatformCalls::QueryInt(kGame, method);
}

// Drops the command silently while the SDK is ignored; callers get no sign of it.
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
    // Both tests are needed: "42" gives 42, "42a" parses but stops before the end and gives 0, and
    // "99999999999" fails as out of range and gives 0. An empty text gives 0 as well.
    return ec == std::errc() && ptr == end ? value : 0;
}

// Picks the online values that ShowEvaluate_M sends to the rewarded flow instead of the rating
// window.
bool IsRewarded(std::string_view value) {
    return value == SdkDefine::EvaluateDefine::EvaluateType3p4 ||
           value == SdkDefine::EvaluateDefine::EvaluateType3p5;
}

void ShareText(const std::string& title, const std::string& content, const std::string& url) {
    Action("shareText", {{"title", title}, {"content", content}, {"url", url}});
}

// Has its own ignore test because Action is tied to kGame and this command goes to the share
// helper class.
void ShareApp(std::int32_t Sharetype, const std::string& title, const std::string& content,
              const std::string& imgFile, const std::vector<std::string>& Args, std::int32_t count) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::ShareHelper, "shareApp",
                               {{"Sharetype", Sharetype},
                                {"title", title},
                                {"content", content},
                                {"imgFile", imgFile},
                                {"Args", Args},
                                {"count", count}});
    }
}

}  // namespace

// Empties the reference on a reset, so that Instance gives null until another component wakes.
TOWER_REGISTER_RESET(AppUserManager, [] { InstanceRef() = nullptr; })

AppUserManager* AppUserManager::Instance() {
    return InstanceRef().Get();
}

void AppUserManager::Awake() {
    InstanceRef() = this;
    // A child of the bridge's object, so that it lives as long.
    engine::SceneObject* notice = AntiAddiction::Create(GetObject()->GetTransform());
    // The object is held next to its component because the later calls test the object to learn
    // whether the component still exists.
    AntiAddictionPrefab = notice;
    antiAddiction = notice->GetComponent<AntiAddiction>();
    GameFramework::MsgDispatcher::AddEventListener(GameFramework::GlobalEventType::HttpServerErrorCode,
                                                   {this, &AppUserManager::HttpServerErrorCode});
}

// Has to name the same object and method as the registration in Awake; a listener left behind
// would be called on a destroyed component.
void AppUserManager::OnDestroy() {
    GameFramework::MsgDispatcher::RemoveEventListener(GameFramework::GlobalEventType::HttpServerErrorCode,
                                                      {this, &AppUserManager::HttpServerErrorCode});
}

bool AppUserManager::IsShowShare() {
    return BoolQuery("isShowShare");
}

std::int32_t AppUserManager::GetShareMode() {
    return IntQuery("getShareMode");
}

// Gives no text while the SDK is ignored; ShowShare turns that into an empty link.
AppUserManager::Text AppUserManager::GetShareUrl() {
    return Ignored() ? std::nullopt : PlatformCalls::QueryText(kGame, "getShareUrl");
}

bool AppUserManager::ShowLogin() {
    return BoolQuery("showLogin");
}

void AppUserManager::LoginComStatic(std::int32_t inOrOut) {
    Action("loginComStatic", {{"inOrOut", inOrOut}});
}

bool AppUserManager::IsShowFeedback() {
    return BoolQuery("isShowFeedback");
}

void AppUserManager::ShowFeedback() {
    Action("showFeedback");
}

void AppUserManager::ShowUpdateDalogStatic() {
    Action("showUpdateDalogStatic");
}

bool AppUserManager::IsRequestLocationInEeaOrUnknownStatic() {
    return BoolQuery("isRequestLocationInEeaOrUnknownStatic");
}

void AppUserManager::ShowGDPRDialogStatic() {
    Action("showGDPRDialogStatic");
}

bool AppUserManager::IsShowEvaluate() {
    return BoolQuery("isShowEvaluate");
}

std::int32_t AppUserManager::GetEvaluateMode() {
    return IntQuery("getEvaluateMode");
}

void AppUserManager::ShowEvaluate() {
    Action("showEvaluate");
}

void AppUserManager::CheckNeedCertification() {
    Action("checkNeedCertification");
}

void AppUserManager::ShowCertification() {
    Action("showCertification");
}

std::int32_t AppUserManager::LoginServerStateStatic() {
    return IntQuery("loginServerStateStatic");
}

void AppUserManager::LoginAppServerStatic() {
    Action("loginAppServerStatic");
}

void AppUserManager::LoginUploadUserDataStatic(const std::string& keyInfo, const std::string& valueInfo) {
    Action("loginUploadUserDataStatic", {{"keyInfo", keyInfo}, {"valueInfo", valueInfo}});
}

void AppUserManager::LoginGetUserDataStatic(const std::string& keyInfo) {
    Action("loginGetUserDataStatic", {{"keyInfo", keyInfo}});
}

AppUserManager::Text AppUserManager::LoginGetCurrentUserInfo() {
    if (Ignored()) {
        return std::nullopt;
    }
    // The user text may carry a password or token: the line shows it masked.
    return PlatformCalls::QuerySecretText(kGame, "loginGetCurrentUserInfo");
}

void AppUserManager::LoginDismissDialog() {
    Action("loginDismissDialog");
}

std::int32_t AppUserManager::GetUnderAgeLimitLevelStatic() {
    return IntQuery("getUnderAgeLimitLevelStatic");
}

void AppUserManager::ShowEligibleAgeAlertStatic() {
    Action("showEligibleAgeAlertStatic");
}

// ShowEvaluate_M reads -1 as an unknown user type and 0 as an organic user. While the SDK is
// ignored IntQuery gives 0, so the user then counts as organic.
std::int32_t AppUserManager::GetOrganicInstallStatic() {
    const std::int32_t result = IntQuery("getOrganicInstallStatic");
    CLog::LogCode("调用代理层getOrganicInstallStatic: 结果为:[" + std::to_string(result) + "]");
    return result;
}

void AppUserManager::GameServiceUnlockAchievements(std::int32_t atype, const std::string& achievementId,
                                                   std::int32_t increment) {
    Action("gameServiceUnlockAchievements",
           {{"atype", atype}, {"achievementId", achievementId}, {"increment", increment}});
    // Written even when Action has dropped the command, so this line alone does not prove that the
    // platform was called.
    CLog::LogCode("调用代理层gameServiceUnlockAchievements:atype[" + std::to_string(atype) +
                  "]achievementId[" + achievementId + "]increment[" + std::to_string(increment) + "]");
}

void AppUserManager::GameServiceShowAchievements() {
    Action("gameServiceShowAchievements");
    CLog::LogCode("调用代理层gameServiceShowAchievements:");
}

bool AppUserManager::GameServiceIsShowAchievements() {
    const bool result = BoolQuery("gameServiceIsShowAchievements");
    std::string line = "调用代理层gameServiceIsShowAchievements: 结果为:[";
    GameFramework::AppendObjectText(line, result);
    CLog::LogCode(line + "]");
    return result;
}

// The package test comes first, so a version package gives false without asking the platform.
bool AppUserManager::IsShowShare_Override() {
    return !GameFramework::AppSetting::IsVersionPackage && IsShowShare();
}

bool AppUserManager::ShowLogin_Override() {
    return !GameFramework::AppSetting::IsVersionPackage && ShowLogin();
}

// The online text "EnShare" replaces the default title when it is not empty, and the link is
// appended to whichever was chosen. With no online text, title "Play" and link "L", the title and
// content sent are both "PlayL" and the url is "L".
void AppUserManager::ShowShare(const std::string& DefaultTitle, const std::string& /*Url*/) {
    const std::string online = AppInfoManager::GetOnlineConfigParams("EnShare").value_or("");
    const std::string link = GetShareUrl().value_or("");
    const std::string text = (online.empty() ? DefaultTitle : online) + link;
    ShareText(text, text, link);
}

// The shorter forms fill in an empty image and, here, an empty argument list, then pass on to the
// five-argument form, which sends a count of 0.
void AppUserManager::ShowShareApp(std::int32_t ShareType, const std::string& Title,
                                  const std::string& DefaulContent) {
    ShowShareApp(ShareType, Title, DefaulContent, "", {});
}

void AppUserManager::ShowShareApp(std::int32_t ShareType, const std::string& Title,
                                  const std::string& DefaulContent, const std::vector<std::string>& Args) {
    ShowShareApp(ShareType, Title, DefaulContent, "", Args);
}

void AppUserManager::ShowShareApp(std::int32_t ShareType, const std::string& Title,
                                  const std::string& DefaulContent, const std::string& ShareImg,
                                  const std::vector<std::string>& Args) {
    ShareApp(ShareType, Title, DefaulContent, ShareImg, Args, 0);
}

bool AppUserManager::IsShowGameCollection() {
    if (Ignored() || !AppInfoManager::IsInstallVersion()) {
        return true;
    }
    // An absent parameter does not equal "0", so it gives false; the text has to match exactly.
    return AppInfoManager::GetOnlineConfigParams("ShowMoreGame") == "0";
}

// HttpServerErrorCode sets the login flag on a rejected token, which turns this false for both
// account types.
bool AppUserManager::IsUseServer() {
    using GameFramework::AccountType;
    using GameFramework::ILoginProcedure;
    const AccountType type = ILoginProcedure::accountType();
    return (type == AccountType::Tourist || type == AccountType::Account) && !ILoginProcedure::GetLoginFlag();
}

// The callback is stored before the command goes out, so that it is in place when loginCallback
// runs. It replaces the one before and stays after the answer. While the SDK is ignored it is
// stored but no command is sent.
void AppUserManager::LoginComStatic_Override(std::int32_t inOrOut, LoginCallback callback) {
    LoginCallBack = std::move(callback);
    LoginComStatic(inOrOut);
}

void AppUserManager::DriveEvaluateUserChoise(std::int32_t StarNum) {
    if (!driveEvaluate) {
        CLog::Log("激励评价流程未赋值，请调用:SetDriveEvaluateProcedure");
        return;
    }
    // The local copy keeps the flow alive until the call returns, even if the flow clears or
    // replaces driveEvaluate meanwhile.
    const std::shared_ptr<IDriveEvaluateProcedure> procedure = driveEvaluate;
    procedure->OnDriveEvaluateChoice(StarNum);
}

// Returns false so that ShowEvaluate_M can log its reason and leave in one statement.
bool AppUserManager::Refuse(std::string_view reason) {
    CLog::LogCode(reason);
    return false;
}

// Gives true when the rating window was asked for or the rewarded flow was started, and false
// after a logged refusal or in a version package on the window paths. The checks run in order and
// the first that fails decides the logged reason. CloseBackCall goes to the window; the rewarded
// flow gets just the online value.
bool AppUserManager::ShowEvaluate_M(EvaluateUI::CloseBack CloseBackCall) {
    using GameFramework::GlobalData;
    const std::optional<std::string> online = AppInfoManager::GetOnlineConfigParams("pingjia2020");
    if (SDKToolManager::GetNetworkingStateStatic() == 0) {
        return Refuse("显示评价失败----网络未打开");
    }
    // The flag is set by the window once the user has answered, or when it opens for the third
    // time, and ends the prompts from here.
    if (GlobalData::IsShowEvaluate() == 1) {
        return Refuse("显示评价失败----已经弹出了评价");
    }
    // Called before Day is read, as ShowEvaluateUI does before it stores the day, so that both
    // sides of the comparison below are taken the same way.
    GlobalData::CheckNewDay();
    // With day 12 stored, day 12 is refused and day 13 passes. A stored day ahead of the current
    // one is refused too.
    if (GlobalData::LastShowEvaluateUIDay() >= GlobalData::Day()) {
        return Refuse("显示评价失败----今天已经弹出了评价了");
    }
    if (!SDKExtension::IsOpen(SDKOpenFunction::ShowEvaluate)) {
        return Refuse("显示评价失败----评价开关被关闭");
    }
    // An absent parameter does not compare equal here and passes; further down it becomes an empty
    // text.
    if (online == SdkDefine::EvaluateDefine::EvaluateType0) {
        return Refuse("显示评价失败----pingjia2020在线参数为0");
    }
    if (!SDKExtension::IsOpen(SDKOpenFunction::DesignMode)) {
        return Refuse("显示评价失败----开了审核");
    }
    const float runTime = static_cast<float>(SDKToolManager::GetDurationTimeStatic());
    // Reaching the limit exactly is enough: with a limit of 300, 299 is refused and 300 passes.
    // Both numbers are logged before the decision, so that a refusal can be followed in the log.
    const bool longEnough = runTime >= FirstEvaluateTimes;
    std::string line = "App运行时长为[";
    GameFramework::AppendObjectText(line, runTime);
    line += "],设置的评价第一次显示时间为[";
    GameFramework::AppendObjectText(line, FirstEvaluateTimes);
    line += "] 是否显示评价[";
    GameFramework::AppendObjectText(line, longEnough);
    CLog::LogCode(line + "]");
    if (!longEnough) {
        return Refuse("显示评价失败----时长还未达到");
    }

    // A version package shows no window, so it reports no prompt.
    const bool showsWindow = !GameFramework::AppSetting::IsVersionPackage;
    const std::string value = online.value_or("");
    // Ordinary values open the window, which picks its layout from the value; the rewarded ones go
    // on to the checks below.
    if (!IsRewarded(value)) {
        if (showsWindow) {
            EvaluateUI::ShowEvaluateUI(value, std::move(CloseBackCall));
        }
        return showsWindow;
    }
    const std::int32_t organic = GetOrganicInstallStatic();
    // Without a known user type the rewarded flow is not used, and the ordinary 2.5 window takes
    // its place.
    if (organic == -1) {
        CLog::LogCode("在线参数配置了激励评价，但是平台获取不到用户类型。使用2.5评价");
        if (showsWindow) {
            EvaluateUI::ShowEvaluateUI(std::string(SdkDefine::EvaluateDefine::EvaluateType2p5),
                                       std::move(CloseBackCall));
        }
        return showsWindow;
    }
    CLog::LogCode("使用激励评价");
    if (organic == 0) {
        return Refuse("显示激励评价失败----该用户是自然量用户");
    }
    if (!driveEvaluate) {
        return Refuse("显示激励评价失败----激励评价流程未赋值，请调用:SetDriveEvaluateProcedure");
    }
    // ShowEvaluateUI raises this count at each successful opening, so one ordinary prompt is
    // enough to rule out the rewarded one.
    if (GlobalData::ShowEvaluateUICount() != 0) {
        return Refuse("显示激励评价失败----已经显示了普通评价");
    }
    // Copied for the same reason as in DriveEvaluateUserChoise: the flow may change driveEvaluate
    // while it starts.
    const std::shared_ptr<IDriveEvaluateProcedure> procedure = driveEvaluate;
    procedure->StartDriveEvaluate(value);
    return true;
}

void AppUserManager::ShowAntiAddiction(bool IsTop, float OffsetY, const engine::Color& ContentCorlor,
                                       const std::string& txtContent) {
    // Without a UI module the notice is still set up, with a null parent and an empty area.
    engine::Transform* parent = nullptr;
    engine::Rect area{};
    if (auto* ui = GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>()) {
        parent = ui->GetUINode(GameFramework::EUINodeName(GameFramework::EUINode::UIMessage));
        if (engine::RectTransform* root = ui->UIRoot.Get()) {
            area = root->GetRect();
        }
    }
    if (antiAddiction == nullptr || !AntiAddictionPrefab) {
        return;
    }
    antiAddiction->InitAntiAddiction(parent, area, IsTop, OffsetY);
    // Tested again because the setup call may have ended with the notice's object gone.
    if (AntiAddictionPrefab) {
        antiAddiction->ShowAntiAddiction(ContentCorlor, txtContent);
    }
}

void AppUserManager::CloseAntiAddiction() {
    if (antiAddiction != nullptr && AntiAddictionPrefab) {
        antiAddiction->CloseAntiAddiction();
    }
}

void AppUserManager::loginCallback(const std::string& data) {
    // The answer may carry a password: logged masked.
    CLog::Log("Login:收到登陆回调" + Util::HidePasswords(data));
    const auto parsed = Util::DataParse(data);
    const std::int32_t code = ToInt(Util::GetText(parsed, "code"));
    const std::string userInfo = Util::GetText(parsed, "userInfo");
    // The login flow may destroy this component. The reference then tests empty, and
    // LoginCallBack, a member, must not be read any more.
    const engine::Ref<AppUserManager> self(this);
    if (const std::shared_ptr<GameFramework::ILoginProcedure> procedure = LoginProcedure) {
        procedure->loginCallback(code, userInfo);
    }
    if (!self) {
        return;  // the login flow took the bridge down
    }
    // A copy, so that the callback can start another login and replace LoginCallBack while it is
    // still running.
    if (const LoginCallback callback = LoginCallBack) {
        callback(code, userInfo);
    }
}

void AppUserManager::loginAppServerCallback(const std::string& data) {
    const auto parsed = Util::DataParse(data);
    [[maybe_unused]] const std::string code = Util::GetText(parsed, "code");
    [[maybe_unused]] const std::string userInfo = Util::GetText(parsed, "userInfo");
}

void AppUserManager::loginUploadUserDataCallback(const std::string& data) {
    const auto parsed = Util::DataParse(data);
    [[maybe_unused]] const std::string code = Util::GetText(parsed, "code");
    [[maybe_unused]] const std::string key = Util::GetText(parsed, "key");
}

void AppUserManager::loginGetUserDataCallback(const std::string& data) {
    const auto parsed = Util::DataParse(data);
    [[maybe_unused]] const std::string code = Util::GetText(parsed, "code");
    [[maybe_unused]] const std::string key = Util::GetText(parsed, "key");
    [[maybe_unused]] const std::string info = Util::GetText(parsed, "info");
}

// The names are a contract with the platform side and have to match exactly. An unknown name gives
// false and has no effect, so the caller can tell that the message was not taken.
bool AppUserManager::ReceiveMessage(std::string_view method, const std::string& text) {
    if (method == "loginCallback") {
        loginCallback(text);
    } else if (method == "loginAppServerCallback") {
        loginAppServerCallback(text);
    } else if (method == "loginUploadUserDataCallback") {
        loginUploadUserDataCallback(text);
    } else if (method == "loginGetUserDataCallback") {
        loginGetUserDataCallback(text);
    } else {
        return false;
    }
    return true;
}

void AppUserManager::HttpServerErrorCode(const GameFramework::MsgArgs* args) {
    if (args == nullptr || args->size() < 2) {
        return;
    }
    // A null pointer means that no int could be read at that place; it is treated like an
    // unrelated code.
    const int* code = GameFramework::MsgArg<int>(args, 0);
    if (code == nullptr || *code != kTokenInvalid) {
        return;
    }
    // Set before the login flow is told, so that IsUseServer already gives false while
    // LoginInvalid runs. The flag is set even when there is no flow.
    GameFramework::ILoginProcedure::SetLoginFlag(true);
    if (const std::shared_ptr<GameFramework::ILoginProcedure> procedure = LoginProcedure) {
        procedure->LoginInvalid();
    }
}

}  // namespace QRXSDK
