#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/resources/ILoginProcedure.h"

namespace QRXSDK {

class IDriveEvaluateProcedure;

// The user-services manager of the SDK bridge, a component on the SDK object. It keeps the login
// state in step with the data service: a rejected token (code 1006 in "GF_HttpServerErrorCode")
// marks the login invalid. Main thread only.
class AppUserManager final : public engine::Component {
public:
    // The component once it has woken; null before.
    static AppUserManager* Instance();

    // Platform "showUpdateDalogStatic": the platform's update dialog; nothing while the SDK is
    // ignored.
    static void ShowUpdateDalogStatic();

    // Whether sharing and login are offered: never in a version package, else the platform's
    // "isShowShare" and "showLogin".
    static bool IsShowShare_Override();
    static bool ShowLogin_Override();
    // Platform queries "isShowShare", "showLogin", "isShowFeedback",
    // "isRequestLocationInEeaOrUnknownStatic" (an EEA or unknown location) and "isShowEvaluate".
    static bool IsShowShare();
    static bool ShowLogin();
    static bool IsShowFeedback();
    static bool IsRequestLocationInEeaOrUnknownStatic();
    static bool IsShowEvaluate();
    // Platform "loginComStatic" (1 logs in), "showFeedback" and "showGDPRDialogStatic".
    static void LoginComStatic(std::int32_t inOrOut);
    static void ShowFeedback();
    static void ShowGDPRDialogStatic();

    // Whether the data service is in use: the account type is Tourist or Account and the login has
    // not been rejected.
    static bool IsUseServer();

    // The game's login flow, told when the data service rejects the login; none in this game.
    std::shared_ptr<GameFramework::ILoginProcedure> LoginProcedure;
    // The game's rewarded rating flow; each later start of the bridge drops it.
    std::shared_ptr<IDriveEvaluateProcedure> driveEvaluate;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Arguments [code, msg]; acts only on the code 1006 with both present.
    void HttpServerErrorCode(const GameFramework::MsgArgs* args);
};

}  // namespace QRXSDK
