#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/PlatformMessages.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/resources/ILoginProcedure.h"
#include "sdk/EvaluateUI.h"
#include "sdk/IDriveEvaluateProcedure.h"

namespace QRXSDK {

class IAntiAddiction;

// The user-services manager of the SDK bridge, a component on the SDK object: login and its
// answers, sharing, feedback and update pages, GDPR, the rating-prompt decision, certification,
// achievements, and the play-time notice it hosts. It keeps the login state in step with the data
// service: a rejected token (code 1006 in "GF_HttpServerErrorCode") marks the login invalid. The
// pass-through operations make one platform call each, none while the SDK is ignored (then they
// answer null, 0 or false). Main thread only.
class AppUserManager final : public engine::Component, public engine::MessageReceiver {
public:
    using LoginCallback = std::function<void(std::int32_t code, const std::string& userInfo)>;
    using Text = std::optional<std::string>;

    // The number of rating windows after which the prompt stops for good.
    static constexpr std::int32_t MaxShowEvaluateCount = 3;

    // The component once it has woken; null before.
    static AppUserManager* Instance();

    static bool IsShowShare();
    static std::int32_t GetShareMode();
    static Text GetShareUrl();
    static bool ShowLogin();
    // 1 logs in.
    static void LoginComStatic(std::int32_t inOrOut);
    static bool IsShowFeedback();
    static void ShowFeedback();
    static void ShowUpdateDalogStatic();
    // An EEA or unknown location.
    static bool IsRequestLocationInEeaOrUnknownStatic();
    static void ShowGDPRDialogStatic();
    static bool IsShowEvaluate();
    static std::int32_t GetEvaluateMode();
    // The platform's store-rating page.
    static void ShowEvaluate();
    static void CheckNeedCertification();
    static void ShowCertification();
    static std::int32_t LoginServerStateStatic();
    static void LoginAppServerStatic();
    static void LoginUploadUserDataStatic(const std::string& keyInfo, const std::string& valueInfo);
    static void LoginGetUserDataStatic(const std::string& keyInfo);
    // The platform's user text; logged with its passwords masked.
    static Text LoginGetCurrentUserInfo();
    static void LoginDismissDialog();
    static std::int32_t GetUnderAgeLimitLevelStatic();
    static void ShowEligibleAgeAlertStatic();
    // -1: the platform cannot tell; 0: an organic user; else a user from a promotion. These four
    // also write their "调用代理层..." line, while the SDK is ignored too.
    static std::int32_t GetOrganicInstallStatic();
    static void GameServiceUnlockAchievements(std::int32_t atype, const std::string& achievementId,
                                              std::int32_t increment);
    static void GameServiceShowAchievements();
    static bool GameServiceIsShowAchievements();

    // Never in a version package, else the platform's answer.
    static bool IsShowShare_Override();
    static bool ShowLogin_Override();
    // Shares the online "EnShare" text (or the default title) followed by the share link. `Url`
    // plays no part.
    static void ShowShare(const std::string& DefaultTitle, const std::string& Url);
    static void ShowShareApp(std::int32_t ShareType, const std::string& Title,
                             const std::string& DefaulContent);
    static void ShowShareApp(std::int32_t ShareType, const std::string& Title,
                             const std::string& DefaulContent, const std::vector<std::string>& Args);
    static void ShowShareApp(std::int32_t ShareType, const std::string& Title,
                             const std::string& DefaulContent, const std::string& ShareImg,
                             const std::vector<std::string>& Args);
    // Whether the game collection is offered.
    static bool IsShowGameCollection();

    // Whether the data service is in use: the account type is Tourist or Account and the login has
    // not been rejected.
    static bool IsUseServer();

    // Keeps the callback for this and every later login answer, then asks for the login.
    void LoginComStatic_Override(std::int32_t inOrOut, LoginCallback callback);
    void SetFirstEvaluateTimes(float tiems) { FirstEvaluateTimes = tiems; }
    void SetDriveEvaluateProcedure(std::shared_ptr<IDriveEvaluateProcedure> DriveEvaluate) {
        driveEvaluate = std::move(DriveEvaluate);
    }
    void DriveEvaluateUserChoise(std::int32_t StarNum);
    // Whether a rating prompt was started: the window, or the rewarded flow. The first refusing test
    // writes its reason.
    bool ShowEvaluate_M(EvaluateUI::CloseBack CloseBackCall);

    // Places the play-time notice under the top UI layer and shows it.
    void ShowAntiAddiction(bool IsTop, float OffsetY, const engine::Color& ContentCorlor,
                           const std::string& txtContent);
    void CloseAntiAddiction();

    // Platform answers.
    void loginCallback(const std::string& data);
    void loginAppServerCallback(const std::string& data);
    void loginUploadUserDataCallback(const std::string& data);
    void loginGetUserDataCallback(const std::string& data);
    bool ReceiveMessage(std::string_view method, const std::string& text) override;

    engine::Ref<engine::SceneObject> AntiAddictionPrefab;
    IAntiAddiction* antiAddiction = nullptr;
    // The least app run time (the platform's unit) before the rating prompt may show.
    float FirstEvaluateTimes = 0.0f;
    // The game's login flow, told of login answers and of a rejected login; none in this game.
    std::shared_ptr<GameFramework::ILoginProcedure> LoginProcedure;
    // The game's rewarded rating flow; each later start of the bridge drops it.
    std::shared_ptr<IDriveEvaluateProcedure> driveEvaluate;
    bool IsCloseAntiAddiction = false;
    LoginCallback LoginCallBack;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Arguments [code, msg]; acts only on the code 1006 with both present.
    void HttpServerErrorCode(const GameFramework::MsgArgs* args);
    // The prompt's refusal: its line, and false.
    static bool Refuse(std::string_view reason);
};

// A placeholder for a second platform; never used.
class AppUserIOS {};

}  // namespace QRXSDK
