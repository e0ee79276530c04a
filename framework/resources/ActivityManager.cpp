/*
 * Keeps one current activity, which entering replaces whole and progress changes edit in place.
 */
#include "framework/resources/ActivityManager.h"

#include "framework/core/CLog.h"

namespace GameFramework {

void ActivityManager::EnterActivity(std::string text1, std::string text2, std::string text3, int value1,
                                    int value2) {
    EnterActivity(Activity{std::move(text1), std::move(text2), std::move(text3), value1, value2});
}

void ActivityManager::EnterActivity(Activity activity) {
    // Entering again while an activity is current overwrites it, both progress values included;
    // nothing of the earlier one is kept.
    current_ = std::move(activity);
}

void ActivityManager::ChangeProgress(int value1, int value2) {
    if (!current_) {
        CLog::Log("Activity:请先进入某个活动");
        return;
    }
    current_->value1 = value1;
    current_->value2 = value2;
}

}  // namespace GameFramework
