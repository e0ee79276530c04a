/*
 * Checks how the input manager's listener sets fill and empty, and that the scene object carrying
 * the manager outlives a framework shutdown and a scene load. Listeners go in and out through
 * static calls, while ListenerCount on the instance gives one total over the sets, so each test
 * follows its steps by that number. No input is simulated, so the callbacks serve only as
 * identities to register.
 */
#include "framework/core/InputManager.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "framework/core/GameFrameEntry.h"
#include "tests/support/Harness.h"

namespace {

using namespace GameFramework;

// One empty method for each callback signature the Add calls take. OtherTouch shares Touch's
// signature so that one set can hold two different handles on the same object.
struct Listener {
    void Touch(float, float) {}
    void OtherTouch(float, float) {}
    void MulTouch(int, const std::vector<MulTouchData>&) {}
    void MulTouchEnd() {}
    void Scale(float) {}
    void Key(engine::KeyCode) {}
    void KeyHold(const std::vector<engine::KeyCode>&) {}
    void Debug(const std::string&) {}
};

TEST(InputManagerTest, TheFrameworksShutdownMakesItAndClearsEveryListenerSet) {
    testing_support::Harness h;
    EXPECT_EQ(engine::SceneObject::Find("InputManager"), nullptr);
    GameFrameEntry::Shutdown();
    // The shutdown itself brings the object into being: the same lookup gave null just before it.
    // The pointer is kept to prove identity after the later steps.
    engine::SceneObject* object = engine::SceneObject::Find("InputManager");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetScene()->IsPersistent());
    EXPECT_EQ(InputManager::Instance()->GetObject(), object);
    EXPECT_EQ(InputManager::MulTouchLen(), 0);

    Listener l;
    InputManager::AddTouchBeginListener({&l, &Listener::Touch});
    InputManager::AddTouchMoveListener({&l, &Listener::Touch});
    InputManager::AddTouchHoldListener({&l, &Listener::Touch});
    InputManager::AddTouchEndListener({&l, &Listener::Touch});
    InputManager::AddClickListener({&l, &Listener::Touch});
    InputManager::AddTouchDebugListener({&l, &Listener::Debug});
    InputManager::AddMulTouchBeginListener({&l, &Listener::MulTouch});
    InputManager::AddMulTouchMoveListener({&l, &Listener::MulTouch});
    InputManager::AddMulTouchHoldListener({&l, &Listener::MulTouch});
    InputManager::AddMulTouchEndListener({&l, &Listener::MulTouchEnd});
    InputManager::AddScaleListener({&l, &Listener::Scale});
    InputManager::AddKeyDownListener({&l, &Listener::Key});
    InputManager::AddKeyUpListener({&l, &Listener::Key});
    InputManager::AddKeyHoldListener({&l, &Listener::KeyHold});
    // One listener went into each of fourteen sets, so a set missing from the total would show
    // here as 13.
    EXPECT_EQ(InputManager::Instance()->ListenerCount(), 14u);

    GameFrameEntry::Shutdown();
    EXPECT_EQ(InputManager::Instance()->ListenerCount(), 0u);
    EXPECT_EQ(InputManager::Instance()->GetObject(), object);  // the same object, kept

    // An empty scene replaces the current one, and two frames let the load take effect. The object
    // must come through because its own scene is persistent.
    engine::SceneManager::Register("Play", [] {});
    engine::SceneManager::LoadScene("Play");
    h.Step(2);
    EXPECT_EQ(InputManager::Instance()->GetObject(), object);
}

TEST(InputManagerTest, RemovingTakesOneOccurrenceAndIgnoresAbsentOnes) {
    Listener l;
    const OnTouchHandle touch(&l, &Listener::Touch);
    InputManager::AddTouchBeginListener(touch);
    InputManager::AddTouchBeginListener({&l, &Listener::OtherTouch});
    InputManager::AddTouchBeginListener(touch);
    InputManager::AddTouchBeginListener(OnTouchHandle());  // not added
    // Equal handles are kept twice, so the set holds touch, OtherTouch and touch, while the empty
    // handle adds nothing.
    EXPECT_EQ(InputManager::Instance()->ListenerCount(), 3u);
    InputManager::RemoveTouchEndListener(touch);  // not in that set
    InputManager::RemoveTouchBeginListener(touch);
    EXPECT_EQ(InputManager::Instance()->ListenerCount(), 2u);
    // The first call takes the remaining copy (2 to 1), the second finds none and changes nothing,
    // and the last takes OtherTouch (1 to 0).
    InputManager::RemoveTouchBeginListener(touch);
    InputManager::RemoveTouchBeginListener(touch);
    InputManager::RemoveTouchBeginListener({&l, &Listener::OtherTouch});
    EXPECT_EQ(InputManager::Instance()->ListenerCount(), 0u);
}

}  // namespace
