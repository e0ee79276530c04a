/*
 * Checks how the camera goes down after a falling character, first as plain arithmetic on
 * FollowHeight and then through whole frames. The fixture makes the camera before any character;
 * StartLevel then fills the shared Player and Level controllers and sends StartGame, and each
 * harness step lets the camera react to what they hold. The order matters, because the floor for a
 * level comes from values that must be in place when the message goes out.
 */
#include "game/CameraLogic.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "framework/core/MsgDispatcher.h"
#include "game/GlobalEventType.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"
#include "tests/support/Harness.h"

namespace {

using GameName::CameraLogic;
using GameName::PlayerControl;
using GameName::PlayerState;

// The const belongs to the handle, not to the controller behind it, so tests can still assign the
// controller's members through it.
const auto& Player() {
    return GameFramework::ControlBase<PlayerControl>::I();
}

const auto& Level() {
    return GameFramework::ControlBase<GameName::LevelControl>::I();
}

// In the third case 5.4 - 2.0 is 3.4, more than 3, so the camera goes to 2.0 + 3 = 5.0. In the
// fifth, -40 + 3 = -37 lies below the floor, so it stops at -34.
TEST(CameraLogicTest, TheCameraOnlyFollowsDownAndStopsAtTheFloor) {
    struct Case {
        float camera;
        float player;
        float floor;
        float expected;
    };
    // lowest() is the most negative finite float, so no height is ever below it. min() would be a
    // tiny positive number and would act as a floor just above zero.
    constexpr float kNoFloor = std::numeric_limits<float>::lowest();
    // Held 3 above the character.
    const Case cases[] = {
        {5.4f, 4.2f, kNoFloor, 5.4f},      // not yet 3 below
        {5.4f, 2.4f, kNoFloor, 5.4f},      // 3.0000001 is not yet below
        {5.4f, 2.0f, kNoFloor, 5.0f},      // fallen past: 3 above it
        {5.4f, 9.0f, kNoFloor, 5.4f},      // rising after a bounce never pulls it up
        {-30.0f, -40.0f, -34.0f, -34.0f},  // at the floor 6 above the end pad
        {-34.0f, -60.0f, -34.0f, -34.0f},  // the character falls on, the camera does not
        {-30.0f, -33.5f, -34.0f, -30.5f},  // above the floor it follows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        EXPECT_FLOAT_EQ(CameraLogic::FollowHeight(c.camera, c.player, 3.0f, c.floor), c.expected);
    }
}

class CameraFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = engine::SceneObject::Create("Camera")->AddComponent<CameraLogic>();
        camera->distanceYToPlayer = 3.0f;
        // A height other than the 5.4 of a level start, so that a camera put back can be told from
        // one that did not move.
        camera->GetTransform()->SetPosition({1, 7, -10});
        h.Step();
    }
    // Listeners are held by the dispatcher and not by the fixture, so one left here could be
    // called by the next test's StartGame.
    void TearDown() override { GameFramework::MsgDispatcher::ClearEvent(); }

    // The controllers are filled before the message is sent because its handler works out the
    // floor from EndPosY. Callers check the camera straight after this returns, with no frame
    // between.
    engine::SceneObject* StartLevel(float endPosY) {
        engine::SceneObject* character = engine::SceneObject::Create("Player");
        character->GetTransform()->SetPosition(PlayerControl::kStartPosition);
        Player()->player = character;
        Player()->EndPosY = endPosY;
        Player()->_playerState = PlayerState::DropState;
        Level()->CanControlMove = true;
        GameFramework::MsgDispatcher::SendMessage(GameName::GlobalEventType::StartGame);
        return character;
    }
    float CameraY() const { return camera->GetTransform()->Position().y; }

    testing_support::Harness h;
    CameraLogic* camera = nullptr;
};

TEST_F(CameraFollowTest, BeforeTheFirstStartThereIsNoFloor) {
    EXPECT_EQ(camera->MinPosY, std::numeric_limits<float>::lowest());
}

TEST_F(CameraFollowTest, AStartPutsTheCameraBackAndSetsTheFloorThenItFollowsTheFall) {
    engine::SceneObject* character = StartLevel(-40.0f);
    EXPECT_EQ(camera->GetTransform()->Position(), camera->CameraOriginnalPos);
    EXPECT_FLOAT_EQ(camera->MinPosY, -34.0f);
    engine::Transform* t = character->GetTransform();

    // The steps build on each other: each begins with the camera where the last one left it. At
    // -38 the follow height would be -35, so the floor of -34 holds it.
    struct Step {
        float player;
        PlayerState state;
        bool control;
        float camera;
    };
    const Step steps[] = {
        {2.0f, PlayerState::DropState, true, 5.0f},
        {-1.0f, PlayerState::BounceState, true, 5.0f},  // bouncing: held
        {-1.0f, PlayerState::DropState, false, 5.0f},   // steering off: held
        {-1.0f, PlayerState::DropState, true, 2.0f},
        {1.5f, PlayerState::DropState, true, 2.0f},      // risen: never pulled up
        {-38.0f, PlayerState::DropState, true, -34.0f},  // floor
        {-50.0f, PlayerState::DropState, true, -34.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.player);
        t->SetPosition({0, s.player, -2});
        Player()->_playerState = s.state;
        Level()->CanControlMove = s.control;
        h.Step();
        EXPECT_FLOAT_EQ(CameraY(), s.camera);
        EXPECT_FLOAT_EQ(camera->GetTransform()->Position().x, camera->CameraOriginnalPos.x);
    }

    // The next level starts the camera over, whatever the last one left.
    StartLevel(-70.0f);
    // The camera stood at -34 before this start. Following cannot raise it, so 5.4 shows that the
    // start sets the position outright.
    EXPECT_FLOAT_EQ(CameraY(), 5.4f);
    EXPECT_FLOAT_EQ(camera->MinPosY, -64.0f);
}

TEST_F(CameraFollowTest, ACharacterMadeWithoutTheMessageIsPickedUp) {
    engine::SceneObject* character = engine::SceneObject::Create("Player");
    character->GetTransform()->SetPosition(PlayerControl::kStartPosition);
    Player()->player = character;
    Level()->CanControlMove = true;
    h.Step();
    EXPECT_EQ(camera->player.Get(), character->GetTransform());
    EXPECT_EQ(camera->GetTransform()->Position(), camera->CameraOriginnalPos);
    // Gone with its level: the camera stops until the next character.
    engine::Destroy(character);
    h.Step(2);
    EXPECT_FALSE(camera->player);
}

TEST_F(CameraFollowTest, ADestroyedCameraNoLongerListens) {
    // The message goes out after the camera is gone, so a listener left registered would run here
    // on a destroyed component.
    engine::DestroyImmediate(camera->GetObject());
    StartLevel(-40.0f);
    EXPECT_FALSE(GameFramework::MsgDispatcher::HasEventListener(GameName::GlobalEventType::StartGame));
}

}  // namespace
