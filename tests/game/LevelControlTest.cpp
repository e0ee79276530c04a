#include "game/LevelControl.h"

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/ConfigMgr.h"
#include "tests/support/Harness.h"

namespace {

using GameName::AppChanneType;
using GameName::LevelControl;

TEST(LevelControlTest, TheTowerTurnsByTheWeightedInchesOfSidewaysMovement) {
    struct Case {
        float pixels;
        float dpi;
        int weight;
        float degrees;
    };
    // With the content's weight of 100000 the tower turns 100 degrees per inch, a positive
    // (rightward) drag turning it to larger yaw.
    const Case cases[] = {
        {440, 440, 100000, 100}, {-220, 440, 100000, -50}, {96, 0, 100000, 100},
        {0, 440, 100000, 0},     {160, 160, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_NEAR(LevelControl::TurnDegrees(c.pixels, c.dpi, c.weight), c.degrees, 1e-3f);
    }
}

TEST(LevelControlTest, SteeringNeedsTheCharacterATouchAndControlAndADpiOfZeroCountsAs96) {
    testing_support::Harness h;
    engine::Screen::SetDpi(0);
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig.emplace();
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig->angleWhenTouch = 100000;
    const auto& control = GameFramework::ControlBase<LevelControl>::I();
    control->OnInit();
    EXPECT_EQ(control->dpi, 96.0f);
    EXPECT_EQ(control->rotateWeight, 100000);
    control->currentLevelObject = engine::SceneObject::Create("Tower");
    control->tipDisplay = true;

    engine::Input::QueueTouch(0, engine::TouchPhase::Began, {100, 100});
    h.Step();
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, {148, 100});
    h.Step();
    control->Updata(0, 0);  // no character, no control
    EXPECT_NEAR(control->currentLevelObject->GetTransform()->LocalEulerAngles().y, 0.0f, 1e-3f);

    control->player = engine::SceneObject::Create("Player");
    control->CanControlMove = true;
    control->Updata(0, 0);
    EXPECT_NEAR(control->currentLevelObject->GetTransform()->LocalEulerAngles().y, 50.0f, 1e-2f);
    EXPECT_FLOAT_EQ(control->moveX, 0.5f);
    EXPECT_FALSE(control->tipDisplay);
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig.reset();
}

TEST(LevelControlTest, TheLevelFileComesFromTheRowOfTheChannelType) {
    GameName::LevelConfig row;
    row.loadLevel_A = 4;
    row.loadLevel_B = 5;
    row.loadLevel_C = 6;
    EXPECT_EQ(LevelControl::LevelFileId(row, AppChanneType::A), 4);
    EXPECT_EQ(LevelControl::LevelFileId(row, AppChanneType::B), 5);
    EXPECT_EQ(LevelControl::LevelFileId(row, AppChanneType::C), 6);
}

}  // namespace
