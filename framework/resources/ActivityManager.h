#pragma once

#include <optional>
#include <string>

namespace GameFramework {

// An in-game event the player takes part in, with its two progress values.
struct Activity {
    std::string text1;
    std::string text2;
    std::string text3;
    int value1 = 0;
    int value2 = 0;
};

// Holds the one activity the player is currently in. A plain object; main thread only.
class ActivityManager {
public:
    // None until the first EnterActivity.
    const std::optional<Activity>& CurrentActivity() const { return current_; }

    void EnterActivity(std::string text1, std::string text2, std::string text3, int value1, int value2);
    void EnterActivity(Activity activity);
    // Without a current activity it only logs.
    void ChangeProgress(int value1, int value2);

private:
    std::optional<Activity> current_;
};

}  // namespace GameFramework
