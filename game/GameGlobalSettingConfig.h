/*
 * Holds the tuning values as plain integers that start at 0, together with a table type for
 * reaching them by name. Scaling is left to the code that reads a value, so changing a unit here
 * means changing its readers too.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/core/BaseConfig.h"

namespace GameName {

// The game's one record of tuning values, all integers; each consumer converts its own (most
// divide by 100). content/README.md says what each value does.
struct GameGlobalSettingConfig final : GameFramework::BaseConfig {
    std::int32_t totalLevelNum = 0;
    std::int32_t initPower = 0;
    std::int32_t foodIncreasePower = 0;
    std::int32_t jumpDeceasePower = 0;
    std::int32_t minPowerForDisplay = 0;
    std::int32_t maxPowerForDisplay = 0;
    std::int32_t superStateNeedPower = 0;
    std::int32_t blockNumCanBeBrokenWhenSuperState = 0;
    // LevelControl turns the tower by this many thousandths of a degree per inch of finger travel.
    std::int32_t angleWhenTouch = 0;
    std::int32_t bounceHeight = 0;
    std::int32_t bounceTime = 0;
    std::int32_t dropSpeed = 0;
    std::int32_t dropSpeedSuper = 0;
    std::int32_t dropSpeedPrice = 0;
    std::int32_t bonusBreakingForceX = 0;
    std::int32_t bonusBreakingForceY = 0;
    std::int32_t blockBreakDropForce = 0;
    std::int32_t blockBreakDropTime = 0;
    // LevelControl divides this one by 500, not 100: 250 gives 0.5.
    std::int32_t blockBreakHeight = 0;
    // Hundredths: LevelControl reads 40 as 0.4.
    std::int32_t stepDestroyTime = 0;
    std::int32_t priceSpendPowerPerLayer = 0;
    std::int32_t minPowerCanBreakLayer = 0;
    std::int32_t dropInitSpeed = 0;
    std::int32_t dropAddedSpeed = 0;
    std::int32_t dropMaxSpeed = 0;
    std::int32_t slightVibrateTime = 0;
    std::int32_t slightVibrate = 0;
    std::int32_t strongVibrateTime = 0;
    std::int32_t strongVibrate = 0;
    std::int32_t shortSuperPower1 = 0;
    std::int32_t shortSuperPower2 = 0;
    std::int32_t BannerLevel = 0;
    std::int32_t OpenRoll = 0;
    std::int32_t InterstLevel = 0;
    // Compared with the 1-based number of the level that follows a success.
    std::int32_t EvaluateLevel = 0;
    std::int32_t ShapeShakeValue = 0;
    std::int32_t ShapeShakeTime = 0;
    // Combos are counted and announced only when this is exactly 1.
    std::int32_t ShowCombo = 0;
    std::int32_t RotTweenSpeed = 0;
    std::int32_t SuperMoveSlowSpeed = 0;

    GameFramework::ConfigKey UniqueID() const override { return totalLevelNum; }

    // Pairs a name with a pointer to member, which needs a record to give a value: record.*field.
    struct Member {
        std::string_view name;
        std::int32_t GameGlobalSettingConfig::*field;
    };
    // Every field with its member name in the file, in declaration order.
    static const std::array<Member, 40>& Members();
};

}  // namespace GameName
