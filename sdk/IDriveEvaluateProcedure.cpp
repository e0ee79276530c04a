/*
 * Turns the player's star choice into a report, a visit to the store's rating page and a delayed
 * reward. ShowDriveEvaluate sets the window style and the star threshold, and OnStarsChosen
 * compares the choice with that threshold.
 */
#include "sdk/IDriveEvaluateProcedure.h"

#include "engine/Routine.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UpdateManager.h"
#include "framework/core/UserDataPrefs.h"
#include "sdk/AppUserManager.h"
#include "sdk/ReportManager.h"

namespace QRXSDK {
// Taken by value, so the pointer lives in the routine itself across the wait; a reference could
// dangle by then.
engine::Routine IDriveEvaluateProcedure::RewardLater(std::shared_ptr<IDriveEvaluateProcedure> procedure) {
    co_await engine::RealSeconds(kRewardDelaySeconds);
    procedure->SendReward();
}

void IDriveEvaluateProcedure::ShowDriveEvaluate(const std::string& version) {
    if (version == "3.4") {
        style = EvaluateStyle::new3Point4;
        minStars = 4;
    } else if (version == "3.5") {
        style = EvaluateStyle::new3Point5;
        minStars = 5;
    }
    OpenDirveEvaluateUI();
}

void IDriveEvaluateProcedure::OnStarsChosen(std::int32_t stars) {
    if (handled) {
        return;
    }
    // Set before any outside call, so a choice made again from within those calls stops at the
    // test above.
    handled = true;
    // The game's window code below may drop this procedure: it is held until the end.
    const std::shared_ptr<IDriveEvaluateProcedure> self = weak_from_this().lock();
    if (ReportManager* report = ReportManager::Instance()) {
        report->ReportEvent("jilihaoping", std::to_string(stars) + "X", 0);
    }
    // With minStars at 5, a choice of 4 only closes the window and marks the prompt as shown.
    if (stars >= minStars) {
        AppUserManager::ShowEvaluate();
        if (self) {
            GameFramework::UpdateManager::Instance()->StartRoutine(RewardLater(self));
        } else {
            GameFramework::CLog::Error("激励评价流程不是共享持有的，无法延时发放奖励");
        }
    }
    CloseDirveEvaluateUI();
    GameFramework::GlobalData::SetIsShowEvaluate(1);
    GameFramework::UserDataPrefs::OnSave();
}

}  // namespace QRXSDK
