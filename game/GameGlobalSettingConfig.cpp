/*
 * Registers the tuning record from a single table that pairs each member name with a pointer to
 * its field. The registration walks the table returned by Members, so the names known to the
 * registry and the names seen by other callers of Members come from the same place. A new value
 * needs a field in the struct, a row in the table and a larger array size in both the declaration
 * and the definition.
 */
#include "game/GameGlobalSettingConfig.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::GameGlobalSettingConfig, type) {
    type.Base<GameFramework::BaseConfig>();
    // The table replaces a hand-written chain of Field calls; a field with no row in it is not
    // registered and keeps its default of 0 when a record is filled through the registry.
    for (const auto& member : GameName::GameGlobalSettingConfig::Members()) {
        type.Field(std::string(member.name), member.field);
    }
}

namespace GameName {

// Returns a reference to one shared table, which lives until the program ends, so callers may keep
// it and need not copy it.
const std::array<GameGlobalSettingConfig::Member, 40>& GameGlobalSettingConfig::Members() {
    // Built on the first call, so it is ready however early registration asks for it. The size
    // must equal the number of rows: an extra row does not compile, but a missing one does, and
    // leaves a last entry with an empty name and a null field pointer.
    static const std::array<Member, 40> members{{
        Member{"totalLevelNum", &GameGlobalSettingConfig::totalLevelNum},
        Member{"initPower", &GameGlobalSettingConfig::initPower},
        Member{"foodIncreasePower", &GameGlobalSettingConfig::foodIncreasePower},
        Member{"jumpDeceasePower", &GameGlobalSettingConfig::jumpDeceasePower},
        Member{"minPowerForDisplay", &GameGlobalSettingConfig::minPowerForDisplay},
        Member{"maxPowerForDisplay", &GameGlobalSettingConfig::maxPowerForDisplay},
        Member{"superStateNeedPower", &GameGlobalSettingConfig::superStateNeedPower},
        Member{"blockNumCanBeBrokenWhenSuperState",
               &GameGlobalSettingConfig::blockNumCanBeBrokenWhenSuperState},
        Member{"angleWhenTouch", &GameGlobalSettingConfig::angleWhenTouch},
        Member{"bounceHeight", &GameGlobalSettingConfig::bounceHeight},
        Member{"bounceTime", &GameGlobalSettingConfig::bounceTime},
        Member{"dropSpeed", &GameGlobalSettingConfig::dropSpeed},
        Member{"dropSpeedSuper", &GameGlobalSettingConfig::dropSpeedSuper},
        Member{"dropSpeedPrice", &GameGlobalSettingConfig::dropSpeedPrice},
        Member{"bonusBreakingForceX", &GameGlobalSettingConfig::bonusBreakingForceX},
        Member{"bonusBreakingForceY", &GameGlobalSettingConfig::bonusBreakingForceY},
        Member{"blockBreakDropForce", &GameGlobalSettingConfig::blockBreakDropForce},
        Member{"blockBreakDropTime", &GameGlobalSettingConfig::blockBreakDropTime},
        Member{"blockBreakHeight", &GameGlobalSettingConfig::blockBreakHeight},
        Member{"stepDestroyTime", &GameGlobalSettingConfig::stepDestroyTime},
        Member{"priceSpendPowerPerLayer", &GameGlobalSettingConfig::priceSpendPowerPerLayer},
        Member{"minPowerCanBreakLayer", &GameGlobalSettingConfig::minPowerCanBreakLayer},
        Member{"dropInitSpeed", &GameGlobalSettingConfig::dropInitSpeed},
        Member{"dropAddedSpeed", &GameGlobalSettingConfig::dropAddedSpeed},
        Member{"dropMaxSpeed", &GameGlobalSettingConfig::dropMaxSpeed},
        Member{"slightVibrateTime", &GameGlobalSettingConfig::slightVibrateTime},
        Member{"slightVibrate", &GameGlobalSettingConfig::slightVibrate},
        Member{"strongVibrateTime", &GameGlobalSettingConfig::strongVibrateTime},
        Member{"strongVibrate", &GameGlobalSettingConfig::strongVibrate},
        Member{"shortSuperPower1", &GameGlobalSettingConfig::shortSuperPower1},
        Member{"shortSuperPower2", &GameGlobalSettingConfig::shortSuperPower2},
        Member{"BannerLevel", &GameGlobalSettingConfig::BannerLevel},
        Member{"OpenRoll", &GameGlobalSettingConfig::OpenRoll},
        Member{"InterstLevel", &GameGlobalSettingConfig::InterstLevel},
        Member{"EvaluateLevel", &GameGlobalSettingConfig::EvaluateLevel},
        Member{"ShapeShakeValue", &GameGlobalSettingConfig::ShapeShakeValue},
        Member{"ShapeShakeTime", &GameGlobalSettingConfig::ShapeShakeTime},
        Member{"ShowCombo", &GameGlobalSettingConfig::ShowCombo},
        Member{"RotTweenSpeed", &GameGlobalSettingConfig::RotTweenSpeed},
        Member{"SuperMoveSlowSpeed", &GameGlobalSettingConfig::SuperMoveSlowSpeed},
    }};
    return members;
}

}  // namespace GameName
