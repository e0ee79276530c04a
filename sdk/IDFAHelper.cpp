/*
 * Derives where the tracking reward entry stands from the tracking number and two saved flags, one
 * for tracking being open and one for the award, and keeps the result in one process-wide record.
 * RefreshState does the deriving; RefreshIDFAEnterState calls it and then decides whether the
 * entry is shown. MarkOpened and ClickOpen act on the state last derived, so a refresh has to come
 * first, while ReceiveAwardDone refreshes by itself.
 */
#include "sdk/IDFAHelper.h"

#include <optional>
#include <utility>

#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "sdk/AppInfoManager.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKExtension.h"

namespace QRXSDK {
namespace {

using GameFramework::CLog;
using GameFramework::GlobalData;

constexpr std::int32_t kAllowed = 1;
constexpr std::int32_t kUnavailable = 2;
constexpr std::int32_t kNotDecided = -1;

struct HelperState {
    IDFAEnterState enterState = IDFAEnterState::NoIDFA;
    bool isEnterShown = false;
    IDFAHelper::TrackingState source;
};

HelperState& State() {
    static HelperState state;
    return state;
}

}  // namespace

// A reset also drops an installed tracking source, so the platform's answer is read again
// afterwards.
TOWER_REGISTER_RESET(IDFAHelper, [] { State() = {}; })

std::string_view IDFAEnterStateName(IDFAEnterState state) {
    switch (state) {
        case IDFAEnterState::NoIDFA:
            return "NoIDFA";
        case IDFAEnterState::NoOpenIDFA:
            return "NoOpenIDFA";
        case IDFAEnterState::NoReceiveAward:
            return "NoReceiveAward";
        case IDFAEnterState::ReceiveAward:
            return "ReceiveAward";
    }
    return "";
}

IDFAEnterState IDFAHelper::EnterState() {
    return State().enterState;
}

bool IDFAHelper::IsEnterShown() {
    return State().isEnterShown;
}

void IDFAHelper::SetTrackingState(TrackingState source) {
    State().source = std::move(source);
}

std::int32_t IDFAHelper::TrackingStateNow() {
    // A copy: the source may replace itself.
    const TrackingState source = State().source;
    return source ? source() : AppInfoManager::GetATTrackStateStatic();
}

bool IDFAHelper::RefreshIDFAEnterState() {
    const bool notReview = SDKExtension::IsOpen(SDKOpenFunction::DesignMode, false);
    // For a game named "X" the parameter read is "IDFA_Game_X"; a missing one counts as off, like
    // any value but "1".
    const std::optional<std::string> online =
        AppInfoManager::GetOnlineConfigParams("IDFA_Game_" + GameFramework::AppSetting::MineGameName());
    const bool enabled = online && *online == "1";
    // Runs before both gates, so the state, the saved flags and the reports are brought up to date
    // even when the entry stays hidden.
    RefreshState();
    if (!enabled) {
        CLog::LogCode("IDFA:在线参数配置错误");
        return false;
    }
    if (!notReview) {
        CLog::LogCode("IDFA:审核状态，不开启入口");
        return false;
    }
    HelperState& state = State();
    CLog::LogCode("IDFA:iDFAState=" + std::string(IDFAEnterStateName(state.enterState)));
    state.isEnterShown =
        state.enterState == IDFAEnterState::NoOpenIDFA || state.enterState == IDFAEnterState::NoReceiveAward;
    return state.isEnterShown;
}

void IDFAHelper::ReportIDFAEvent(const std::string& label) {
    if (ReportManager* report = ReportManager::Instance()) {
        report->OnEventOnlyOnce("IDFAreward", label + "_" + GameFramework::AppSetting::MineGameName());
    }
}

// Unavailable tracking returns at once and leaves the saved flags alone. Otherwise the tracking
// number picks a state and a taken award then overrides it: tracking 0 with the award flag at 1
// gives NoOpenIDFA first and ends as ReceiveAward.
IDFAEnterState IDFAHelper::RefreshState() {
    const std::int32_t tracking = TrackingStateNow();
    HelperState& state = State();
    if (tracking == kUnavailable) {
        state.enterState = IDFAEnterState::NoIDFA;
        return state.enterState;
    }
    if (tracking == kAllowed) {
        ReportIDFAEvent("Open");
        GlobalData::SetIDFAIsOpen(1);
        state.enterState = GlobalData::IDFAReceiveAward() != 0 ? IDFAEnterState::ReceiveAward
                                                               : IDFAEnterState::NoReceiveAward;
    } else {
        // A flag still at 1 means an earlier check found tracking allowed. It has to be read
        // before it is cleared below, or the withdrawal would go unreported.
        if (GlobalData::IDFAIsOpen() == 1) {
            ReportIDFAEvent("Close");
        }
        state.enterState = IDFAEnterState::NoOpenIDFA;
        GlobalData::SetIDFAIsOpen(0);
    }
    if (GlobalData::IDFAReceiveAward() == 1) {
        state.enterState = IDFAEnterState::ReceiveAward;
    }
    return state.enterState;
}

void IDFAHelper::MarkOpened() {
    if (State().enterState == IDFAEnterState::NoReceiveAward) {
        GlobalData::SetIDFAIsOpen(1);
    }
}

void IDFAHelper::ClickOpen() {
    if (State().enterState != IDFAEnterState::NoOpenIDFA) {
        return;
    }
    ReportIDFAEvent("Click");
    if (TrackingStateNow() == kNotDecided) {
        AppInfoManager::ShowAllowedUserATTrackStatic();
    } else {
        AppInfoManager::ShowPreferences();
    }
}

bool IDFAHelper::ReceiveAwardDone() {
    // The view may show the receive button from an older check: the state is read again here.
    if (RefreshState() != IDFAEnterState::NoReceiveAward) {
        return false;
    }
    // Recorded and saved before the caller pays: a second call finds the flag at 1, derives
    // ReceiveAward and is refused.
    GlobalData::SetIDFAReceiveAward(1);
    GameFramework::UserDataPrefs::OnSave();
    State().enterState = IDFAEnterState::ReceiveAward;
    return true;
}

void IDFAHelper::ClickIDFAEnterBtn() {
    ReportIDFAEvent("Show");
}

}  // namespace QRXSDK
