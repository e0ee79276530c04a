#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "sdk/EvaluateStyle.h"

namespace QRXSDK {

// The rewarded rating flow: the player rates with stars, and a good rating opens the store's
// rating page and pays a reward 5 s of real time later. The game supplies the window and the
// reward. The user services hold the procedure by shared pointer; it handles one choice in its
// life. Main thread only.
class IDriveEvaluateProcedure : public std::enable_shared_from_this<IDriveEvaluateProcedure> {
public:
    static constexpr float kRewardDelaySeconds = 5.0f;

    virtual ~IDriveEvaluateProcedure() = default;

    // "3.4" asks 4 stars of the new3Point4 window, "3.5" 5 stars of the new3Point5 one; any other
    // value keeps what the procedure had. Then the window opens.
    void ShowDriveEvaluate(const std::string& version);
    // The player's stars: reported as the keyed event "jilihaoping"; enough stars open the store
    // page and pay later. The window closes and the prompt is marked as shown, saved at once.
    // Only the first choice counts.
    void OnStarsChosen(std::int32_t stars);

    // The names the user services call.
    void StartDriveEvaluate(const std::string& value) { ShowDriveEvaluate(value); }
    void OnDriveEvaluateChoice(std::int32_t stars) { OnStarsChosen(stars); }

    EvaluateStyle style = EvaluateStyle::new3Point4;
    std::int32_t minStars = 4;
    bool handled = false;

protected:
    virtual void OpenDirveEvaluateUI() = 0;
    virtual void SendReward() = 0;
    virtual void CloseDirveEvaluateUI() = 0;

private:
    // Holds the procedure until it has paid: the player has rated, even if the game drops it
    // meanwhile.
    static engine::Routine RewardLater(std::shared_ptr<IDriveEvaluateProcedure> procedure);
};

}  // namespace QRXSDK
