/*
 * Exercises the two facades over AudioManager: UIAudioManager, which keeps a parallel and a single
 * node for interface sounds, and SceneAudioManager, which plays in parallel under given scene
 * objects. The fixture counts the start and end messages sent through MsgDispatcher, and the tests
 * compare those counts with the manager's node count after stopping or destroying. Starts need
 * harness steps because clips load first, whereas the ends of these loop sounds are counted right
 * after the stop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/AudioManager.h"
#include "framework/presentation/SceneAudioManager.h"
#include "framework/presentation/UIAudioManager.h"
#include "tests/framework/presentation/AudioTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using audio_test::kBgm;
using audio_test::kHit;
using audio_test::Row;
using GameFramework::AudioActionType;
using GameFramework::AudioCompositeType;
using GameFramework::AudioIds;
using GameFramework::AudioManager;
using GameFramework::EventHandler;
using GameFramework::MsgArgs;
using GameFramework::MsgDispatcher;
using GameFramework::SceneAudioManager;
using GameFramework::UIAudioManager;
using GameFramework::VoiceType;

// Both rows loop, so outside a sequence these sounds do not end by themselves and a counted end
// comes from a stop.
enum : int { kSound = 1, kMusic = 2 };

class AudioFacadeTest : public ::testing::Test {
protected:
    AudioFacadeTest() : world(h) {
        AudioManager::Instance().InitAudioManager(
            {Row(kSound, AudioActionType::Loop, kHit),
             Row(kMusic, AudioActionType::Loop, kBgm, VoiceType::Music)});
        MsgDispatcher::AddEventListener("AudioPlayStart", EventHandler([this](const MsgArgs*) { ++starts; }));
        MsgDispatcher::AddEventListener("AudioPlayEnd", EventHandler([this](const MsgArgs*) { ++ends; }));
    }

    testing_support::Harness h;
    audio_test::AudioWorld world;
    int starts = 0;
    int ends = 0;
};

TEST_F(AudioFacadeTest, UIPlayAnswersActionIdsOnlyForTheParallelKind) {
    ASSERT_TRUE(world.Ready());
    auto& ui = UIAudioManager::Instance();
    const auto ids = ui.Play(AudioCompositeType::Parallel, {kSound, kMusic});
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(ids->size(), 2u);
    EXPECT_FALSE(ui.Play(AudioCompositeType::Sequence, {kSound}).has_value());
    EXPECT_FALSE(ui.Play(AudioCompositeType::Single, {kSound}).has_value());
    // Zero is no composite kind: the call answers nothing and must not leave a node, so three
    // nodes remain from four calls.
    EXPECT_FALSE(ui.Play(static_cast<AudioCompositeType>(0), {kSound}).has_value());
    EXPECT_EQ(AudioManager::Instance().NodeCount(), 3u);
    // Two starts from the parallel play and one each from the sequence and the single. The extra
    // half second shows that no fifth follows.
    h.RunUntil([&] { return starts == 4; }, 50);
    h.RunFor(0.5);
    EXPECT_EQ(starts, 4);
}

TEST_F(AudioFacadeTest, UIStopsByVoiceTypeAndStopAllForgetsEveryNode) {
    ASSERT_TRUE(world.Ready());
    testing_support::LogCapture log;
    auto& ui = UIAudioManager::Instance();
    ui.Play(AudioCompositeType::Parallel, {kSound, kMusic});
    ui.Play(AudioCompositeType::Single, {kSound});
    h.RunUntil([&] { return starts == 3; }, 50);
    // The ids are kept now because the nodes are gone after the stops; new nodes must not come
    // back under them.
    const int parallelId = ui.ParallelNode()->GetNodeId();
    const int singleId = ui.SingleNode()->GetNodeId();

    ui.StopParallelNode(static_cast<int>(VoiceType::Music));
    // The 1 in the log line is the number of VoiceType::Music. The looping sound row in the same
    // node plays on, so one end is counted.
    EXPECT_TRUE(log.Contains("StopParallelNode==StopParallelNode[1]"));
    EXPECT_EQ(ends, 1);
    // With false the single sound is left playing; with true it ends and the facade drops its
    // node.
    ui.StopSingleNode(false);
    EXPECT_EQ(ends, 1);
    ui.StopSingleNode(true);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(ui.SingleNode(), nullptr);

    ui.StopAll();
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(AudioManager::Instance().NodeCount(), 0u);
    // The nodes are forgotten at once, but their objects leave the scene with the next step, so
    // the children are counted after it.
    h.Step();
    EXPECT_EQ(AudioManager::Instance().AudioRoot()->GetTransform()->ChildCount(), 0);

    ui.Play(AudioCompositeType::Parallel, {kSound});
    ui.Play(AudioCompositeType::Single, {kSound});
    EXPECT_NE(ui.ParallelNode()->GetNodeId(), parallelId);
    EXPECT_NE(ui.SingleNode()->GetNodeId(), singleId);
}

TEST_F(AudioFacadeTest, ShuttingTheManagerDownDropsTheUIFacade) {
    ASSERT_TRUE(world.Ready());
    UIAudioManager::Instance().Play(AudioCompositeType::Parallel, {kSound});
    // The facade's nodes belong to the manager, so the facade must not hold on to one after the
    // manager has shut down.
    AudioManager::Instance().Destroy();
    EXPECT_EQ(UIAudioManager::Instance().ParallelNode(), nullptr);
    EXPECT_EQ(AudioManager::Instance().NodeCount(), 0u);
}

TEST_F(AudioFacadeTest, AListenerThatDropsTheFacadeDuringStopAll) {
    ASSERT_TRUE(world.Ready());
    UIAudioManager::Instance().Play(AudioCompositeType::Parallel, {kSound});
    UIAudioManager::Instance().Play(AudioCompositeType::Single, {kMusic});
    h.RunUntil([&] { return starts == 2; }, 50);
    // Registered once both sounds run. The first end then destroys the facade while StopAll is
    // still working through its nodes; the other sound must still end, and neither may end twice.
    MsgDispatcher::AddEventListener(
        "AudioPlayEnd", EventHandler([](const MsgArgs*) { UIAudioManager::Instance().Destroy(); }));
    UIAudioManager::Instance().StopAll();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(AudioManager::Instance().NodeCount(), 0u);
}

TEST_F(AudioFacadeTest, ScenePlaysOnlyInParallelUnderEachTarget) {
    ASSERT_TRUE(world.Ready());
    auto& scene = SceneAudioManager::Instance();
    engine::SceneObject* a = engine::SceneObject::Create("A");
    engine::SceneObject* b = engine::SceneObject::Create("B");
    // The scene facade ignores these two kinds and creates no node, yet the listener is already
    // there afterwards.
    scene.Play(AudioCompositeType::Sequence, a, {kSound});
    scene.Play(AudioCompositeType::Single, a, {kSound});
    EXPECT_EQ(scene.ParallelNode(), nullptr);
    ASSERT_NE(AudioManager::Instance().Listener(), nullptr);

    scene.Play(AudioCompositeType::Parallel, a, {kSound});
    scene.Play(AudioCompositeType::Parallel, b, {kMusic});
    h.RunUntil([&] { return starts == 2; }, 50);
    // Both plays share one node, but each source hangs under its own target.
    EXPECT_EQ(a->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(b->GetTransform()->ChildCount(), 1);

    // Destroy stops the node and forgets it; the targets stay and the next play has a new node.
    const auto first = scene.ParallelNode();
    // The reference turns false when its object is destroyed, which is how the test sees that the
    // target survives Destroy.
    engine::Ref<engine::SceneObject> aRef(a);
    scene.Destroy();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(AudioManager::Instance().NodeCount(), 0u);
    h.Step();
    EXPECT_TRUE(aRef);
    EXPECT_EQ(a->GetTransform()->ChildCount(), 0);
    scene.Play(AudioCompositeType::Parallel, a, {kSound});
    ASSERT_NE(scene.ParallelNode(), nullptr);
    EXPECT_NE(scene.ParallelNode(), first);
    h.RunUntil([&] { return starts == 3; }, 50);
    // Stepped until the third start first, so that there is a source to pause.
    scene.PauseAll(true);
    EXPECT_FALSE(
        a->GetTransform()->GetChild(0)->GetObject()->GetComponent<engine::AudioSource>()->IsPlaying());
    scene.StopAll();
    EXPECT_EQ(scene.ParallelNode(), nullptr);
    EXPECT_EQ(AudioManager::Instance().NodeCount(), 0u);
}

}  // namespace
