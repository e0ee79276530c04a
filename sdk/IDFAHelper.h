#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace QRXSDK {

// Where the tracking reward entry stands.
enum class IDFAEnterState : std::int32_t {
    NoIDFA = 0,          // tracking unavailable: no entry
    NoOpenIDFA = 1,      // tracking not allowed: the open button
    NoReceiveAward = 2,  // tracking allowed, award not taken: the receive button
    ReceiveAward = 3,    // award taken: the tip
};

std::string_view IDFAEnterStateName(IDFAEnterState state);

// The tracking reward entry: it invites the player to allow advertising tracking and pays once
// after tracking was allowed. The tracking state reads 1 allowed, 2 unavailable, -1 not decided
// yet and anything else not allowed. Changes and clicks are reported as once-only events.
// Process-wide state, reset between runs; main thread only.
class IDFAHelper {
public:
    using TrackingState = std::function<std::int32_t()>;

    static IDFAEnterState EnterState();
    static bool IsEnterShown();

    // Whether the entry is shown: only outside review, with the online parameter "IDFA_Game_" and
    // the game's name at "1", and while tracking is not allowed or the award not taken.
    static bool RefreshIDFAEnterState();
    static void ReportIDFAEvent(const std::string& label);
    // Reads the tracking state into the entry's state, reporting an allowance ("Open") and its
    // withdrawal ("Close").
    static IDFAEnterState RefreshState();
    static void MarkOpened();
    // The open button: the system prompt while the user has not decided, else the app's settings.
    static void ClickOpen();
    // Takes the award, only while tracking is allowed now and the award was not taken: a
    // withdrawn permission, or a second click, pays nothing. Whether it was taken.
    static bool ReceiveAwardDone();
    static void ClickIDFAEnterBtn();

    // The source of the tracking state: the platform's answer unless another is installed (the
    // bridge of a platform that reports tracking, or a test); none puts the platform's back.
    static void SetTrackingState(TrackingState source);
    static std::int32_t TrackingStateNow();
};

}  // namespace QRXSDK
