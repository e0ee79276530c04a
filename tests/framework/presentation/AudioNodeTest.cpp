/*
 * Tests the composite nodes that AudioManager creates: single, which holds one sound and queues
 * its successor, sequence, which plays in order, and parallel, which plays together and answers an
 * id for each sound. The manager owns the nodes by id and keeps their objects under one audio
 * root, while nodes report starts and ends through MsgDispatcher. The fixture records those
 * messages with their times, so order and spacing can be checked against the clip lengths. Further
 * cases cover manager start-up, the id range, the preload list, reading the table from a bundle,
 * and listeners that clear nodes while they are being notified.
 */
#include "framework/presentation/AudioComposites.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/AudioManager.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/ConfigRead.h"
#include "framework/resources/ResourcesInfo.h"
#include "tests/framework/presentation/AudioTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using audio_test::kBgm;
using audio_test::kClick;
using audio_test::kHit;
using audio_test::Row;
using GameFramework::AudioActionType;
using GameFramework::AudioCompositeBase;
using GameFramework::AudioCompositeType;
using GameFramework::AudioIds;
using GameFramework::AudioManager;
using GameFramework::AudioParallel;
using GameFramework::AudioSequence;
using GameFramework::EventHandler;
using GameFramework::MsgArg;
using GameFramework::MsgArgs;
using GameFramework::MsgDispatcher;
using GameFramework::VoiceType;

// Row ids of the fixture's table. The clip lengths beside them are what the waiting times in the
// tests are built on.
enum : int {
    kHitOnce = 1,    // 2 s
    kHitLoop = 2,    // 2 s, music
    kBgmFade = 3,    // 5 s
    kClickOnce = 4,  // 0.5 s, preloaded
    kBgmLoop = 5,    // 5 s, music
    kBadType = 6,    // no such action type
};

// Audio started and ended, as announced, with the frame time.
struct Announcements {
    // One message: start tells a start from an end, and actionId is the id of the action, not of
    // the table row.
    struct Entry {
        bool start;
        int actionId;
        double at;
    };

    // The listeners keep this object's address, so it must stay in place for as long as messages
    // can arrive.
    explicit Announcements(testing_support::Harness& h) : h_(h) {
        MsgDispatcher::AddEventListener("AudioPlayStart",
                                        EventHandler([this](const MsgArgs* args) { Add(true, args); }));
        MsgDispatcher::AddEventListener("AudioPlayEnd",
                                        EventHandler([this](const MsgArgs* args) { Add(false, args); }));
    }
    void Add(bool start, const MsgArgs* args) {
        // The id is the first message argument; -1 marks a message that came without a usable one,
        // so it is still counted.
        const auto* id = MsgArg<std::int32_t>(args, 0);
        entries.push_back({start, id != nullptr ? *id : -1, h_.Clock().RealSeconds()});
    }
    // Count(true) gives the starts, Count(false) the ends.
    int Count(bool start) const {
        int n = 0;
        for (const Entry& entry : entries) {
            n += entry.start == start ? 1 : 0;
        }
        return n;
    }

    std::vector<Entry> entries;

private:
    testing_support::Harness& h_;
};

class AudioNodeTest : public ::testing::Test {
protected:
    // The order of the members matters: world and heard are both built from h, and heard is
    // listening before a test plays anything.
    AudioNodeTest() : world(h), heard(h) {
        AudioManager::Instance().InitAudioManager({
            Row(kHitOnce, AudioActionType::Once, kHit),
            Row(kHitLoop, AudioActionType::Loop, kHit, VoiceType::Music),
            Row(kBgmFade, AudioActionType::Fade, kBgm),
            Row(kClickOnce, AudioActionType::Once, kClick),
            Row(kBgmLoop, AudioActionType::Loop, kBgm, VoiceType::Music),
            [] {
                // Row sets a valid type first, then 9 replaces it, which matches no action kind.
                // Playing this row must give the action id 0.
                auto row = Row(kBadType, AudioActionType::Once, kHit);
                row.Ptype = 9;
                return row;
            }(),
        });
    }

    // With a null second argument the node's object goes under the manager's audio root.
    static std::shared_ptr<AudioCompositeBase> Node(AudioCompositeType type) {
        return AudioManager::Instance().CreateNode(type, nullptr);
    }

    testing_support::Harness h;
    audio_test::AudioWorld world;
    Announcements heard;
};

// Uses no fixture, so the sound table is not loaded and the first CreateNode has to build the root
// and the listener by itself.
TEST(AudioManagerStartTest, FirstNodeMakesTheRootAndTheListenerOnce) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    auto& manager = AudioManager::Instance();
    std::set<int> ids;
    std::vector<std::shared_ptr<AudioCompositeBase>> nodes;
    for (const auto& [type, prefix] : std::vector<std::pair<AudioCompositeType, std::string>>{
             {AudioCompositeType::Single, "single_"},
             {AudioCompositeType::Sequence, "sequence_"},
             {AudioCompositeType::Parallel, "parallel_"}}) {
        auto node = manager.CreateNode(type, nullptr);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->OwnObject()->Name(), prefix + std::to_string(node->GetNodeId()));
        EXPECT_EQ(node->OwnObject()->GetTransform()->Parent(), manager.AudioRoot()->GetTransform());
        // Ids run from 1 to 9999, which leaves 0 free to mean none.
        EXPECT_TRUE(node->GetNodeId() >= 1 && node->GetNodeId() < 10000);
        ids.insert(node->GetNodeId());
        nodes.push_back(node);
    }
    EXPECT_EQ(ids.size(), 3u);
    // An unknown kind gives null and must not use up an entry, so the count stays at three.
    EXPECT_EQ(manager.CreateNode(static_cast<AudioCompositeType>(7), nullptr), nullptr);
    EXPECT_EQ(manager.NodeCount(), 3u);
    ASSERT_NE(manager.Listener(), nullptr);
    EXPECT_EQ(manager.Listener()->GetObject()->Name(), "AudioListener");
    // The log line reports a missing root. Seen once over several creations, it shows that later
    // nodes reuse the first root.
    int rootLines = 0;
    for (const std::string& text : log.Texts()) {
        rootLines += text.find("m_AudioRoot是空 播放音频") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(rootLines, 1);
    // Nothing initialised: a node plays nothing, and the parallel one still answers its ids.
    const auto actionIds = nodes[2]->Play(AudioIds{1, 2});
    ASSERT_TRUE(actionIds.has_value());
    EXPECT_EQ(actionIds->size(), 2u);
}

TEST(AudioManagerStartTest, TheListenerGoesUnderTheUICameraInTwoDimensions) {
    testing_support::Harness h;
    engine::SceneObject* cameraObject = engine::SceneObject::Create("UICamera");
    // The camera has to be set before the first node, because the listener is made together with
    // it and placed then.
    GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>()->UICamera =
        cameraObject->AddComponent<engine::Camera>();
    auto& manager = AudioManager::Instance();
    manager.CreateNode(AudioCompositeType::Parallel, nullptr);
    ASSERT_NE(manager.Listener(), nullptr);
    EXPECT_EQ(manager.Listener()->GetObject()->GetTransform()->Parent(), cameraObject->GetTransform());
}

TEST_F(AudioNodeTest, SequencePlaysInOrderAndALoopRowOnce) {
    ASSERT_TRUE(world.Ready());
    auto node = Node(AudioCompositeType::Sequence);
    // The loop row comes first on purpose: if it looped here, it would never end and the second
    // row would never start.
    EXPECT_FALSE(node->Play(AudioIds{kHitLoop, kHitOnce}).has_value());
    h.RunUntil([&] { return heard.Count(false) == 2; }, 400);
    // Four entries in the order start, end, start, end. The matching ids of the first two show
    // that the first sound ended before the second began.
    ASSERT_EQ(heard.entries.size(), 4u);
    EXPECT_TRUE(heard.entries[0].start);
    EXPECT_FALSE(heard.entries[1].start);
    EXPECT_EQ(heard.entries[0].actionId, heard.entries[1].actionId);
    EXPECT_TRUE(heard.entries[2].start);
    EXPECT_NE(heard.entries[2].actionId, heard.entries[1].actionId);
    // Each 2 s clip plays to its end, the second after the first.
    EXPECT_NEAR(heard.entries[1].at - heard.entries[0].at, 2.0, 0.1);
    EXPECT_NEAR(heard.entries[3].at - heard.entries[2].at, 2.0, 0.1);
    EXPECT_GE(heard.entries[2].at, heard.entries[1].at);
}

TEST_F(AudioNodeTest, ParallelAnswersItsActionIdsAndEndsEachOnItsOwn) {
    ASSERT_TRUE(world.Ready());
    // Cast to the parallel type for StartedCount and StopByGUID.
    auto node = std::static_pointer_cast<AudioParallel>(Node(AudioCompositeType::Parallel));
    // An empty list gives no value, which differs from a list of ids that are 0.
    EXPECT_FALSE(node->Play(AudioIds{}).has_value());
    // The answer keeps one place for each requested row, including the row that cannot play, so
    // positions still match the request.
    const auto ids = node->Play(AudioIds{kHitOnce, kBgmLoop, kBadType});
    ASSERT_TRUE(ids.has_value());
    ASSERT_EQ(ids->size(), 3u);
    EXPECT_NE((*ids)[0], (*ids)[1]);
    EXPECT_EQ((*ids)[2], 0);  // a row no action plays
    h.RunUntil([&] { return node->StartedCount() == 2; }, 50);
    // Longer than the 2 s clip: the once sound has left the started ones and the looping music
    // remains.
    h.RunFor(2.2);
    EXPECT_EQ(node->StartedCount(), 1u);
    ASSERT_EQ(heard.Count(false), 1);

    // A sound-only stop leaves the music playing; the node stays usable.
    node->Stop(static_cast<int>(VoiceType::Sound));
    EXPECT_EQ(node->StartedCount(), 1u);
    // Zero stands for both voice types. Unlike the single node below, the parallel node can play
    // again after it.
    node->Stop(0);
    EXPECT_EQ(node->StartedCount(), 0u);
    EXPECT_EQ(heard.Count(false), 2);
    const auto again = node->Play(AudioIds{kHitOnce});
    h.RunUntil([&] { return node->StartedCount() == 1; }, 50);
    // Takes the id answered by Play, not the row id.
    node->StopByGUID((*again)[0]);
    EXPECT_EQ(node->StartedCount(), 0u);
}

TEST_F(AudioNodeTest, SingleReplacesTheCurrentSoundWhenItHasEnded) {
    ASSERT_TRUE(world.Ready());
    auto node = Node(AudioCompositeType::Single);
    node->Play(AudioIds{kBgmFade});
    h.RunUntil([&] { return heard.Count(true) == 1; }, 50);
    // Lets the fade-in finish, so the stop below has a full fade-out to run.
    h.RunFor(1.0);
    node->Play(AudioIds{kHitOnce});
    // The fade-out of the first takes a second before the next starts.
    const double stopped = h.Clock().RealSeconds();
    // Halfway through the fade-out the second sound must still be waiting.
    h.RunFor(0.5);
    EXPECT_EQ(heard.Count(true), 1);
    h.RunUntil([&] { return heard.Count(true) == 2; }, 100);
    EXPECT_NEAR(h.Clock().RealSeconds() - stopped, 1.0, 0.1);
    EXPECT_EQ(heard.Count(false), 1);

    // A once sound ends at its stop, so the next one follows at once (its clip is loaded now).
    node->Play(AudioIds{kBgmFade});
    EXPECT_EQ(heard.Count(false), 2);
    EXPECT_EQ(heard.Count(true), 3);
    // The fade sound began a moment ago, so it goes into its fade-out and this row waits behind
    // it.
    node->Play(AudioIds{kHitOnce});
    // Replaces the waiting one, which never plays, and cuts the fade-out short.
    node->Play(AudioIds{kHitLoop});
    h.RunUntil([&] { return heard.Count(true) == 4; }, 100);
    // The three ends are the two fade sounds and the first hit. The fade cut short counts as one,
    // and the replaced row adds neither a start nor an end.
    EXPECT_EQ(heard.Count(false), 3);
    // Three seconds passes the end of the 2 s clip, and a loop passing its end is not announced as
    // a new start.
    h.RunFor(3.0);  // the loop row loops
    EXPECT_EQ(heard.Count(true), 4);

    // Stopping a single node also removes it from the manager, so its id finds nothing afterwards.
    node->Stop(0);
    EXPECT_EQ(heard.Count(false), 4);
    EXPECT_EQ(AudioManager::Instance().GetNode(node->GetNodeId()), nullptr);
}

TEST_F(AudioNodeTest, StopDuringTheLoadStartsNothing) {
    ASSERT_TRUE(world.Ready());
    auto parallel = Node(AudioCompositeType::Parallel);
    auto sequence = Node(AudioCompositeType::Sequence);
    auto single = Node(AudioCompositeType::Single);
    parallel->Play(AudioIds{kHitOnce, kClickOnce});
    sequence->Play(AudioIds{kHitOnce, kHitOnce});
    single->Play(AudioIds{kBgmFade});
    // The harness has not stepped since the plays, so the clips are still loading when the stops
    // come.
    parallel->Stop(0);
    sequence->Stop(0);
    single->Stop(0);
    h.RunFor(1.0);
    EXPECT_EQ(heard.Count(true), 0);
    // The click row would play through the platform and not through a source, so that path is
    // checked separately.
    EXPECT_TRUE(world.sdk.played.empty());
    EXPECT_EQ(parallel->OwnObject()->GetTransform()->ChildCount(), 0);
}

TEST_F(AudioNodeTest, StoppedNodesLeaveNoIdsOrObjectsBehind) {
    ASSERT_TRUE(world.Ready());
    auto& manager = AudioManager::Instance();
    // Many rounds, so that a node or object left behind by one of them adds up to a visible count.
    for (int i = 0; i < 300; ++i) {
        auto node = Node(i % 2 == 0 ? AudioCompositeType::Single : AudioCompositeType::Sequence);
        node->Play(AudioIds{kHitOnce});
        // Single and sequence nodes leave the manager at their stop; the parallel node stays until
        // DestroyNode, hence the different ending below.
        node->Stop(0);
        auto parallel = Node(AudioCompositeType::Parallel);
        parallel->Play(AudioIds{kHitOnce});
        manager.DestroyNode(parallel->GetNodeId());
    }
    // Destroyed objects leave the root's children with the next step.
    h.Step();
    EXPECT_EQ(manager.NodeCount(), 0u);
    EXPECT_EQ(manager.AudioRoot()->GetTransform()->ChildCount(), 0);
}

TEST_F(AudioNodeTest, NodeIdsThatRunOutFailWithAnErrorLine) {
    ASSERT_TRUE(world.Ready());
    auto& manager = AudioManager::Instance();
    std::set<int> ids;
    // This takes the whole range of 1 to 9999, so CreateNode has to keep finding a free id even
    // when almost none is left.
    for (int i = 0; i < 9999; ++i) {
        ids.insert(manager.CreateNode(AudioCompositeType::Parallel, nullptr)->GetNodeId());
    }
    EXPECT_EQ(ids.size(), 9999u);
    // Capturing starts after the filling, so the line found belongs to the failed creation.
    testing_support::LogCapture log;
    EXPECT_EQ(manager.CreateNode(AudioCompositeType::Single, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Audio:"));
    // The set is sorted, so this frees the lowest id. It is then the one free id, and the next
    // node must receive it.
    manager.DestroyNode(*ids.begin());
    EXPECT_EQ(manager.CreateNode(AudioCompositeType::Single, nullptr)->GetNodeId(), *ids.begin());
}

TEST_F(AudioNodeTest, ParallelDestroyLeavesATargetAlone) {
    ASSERT_TRUE(world.Ready());
    auto node = Node(AudioCompositeType::Parallel);
    engine::SceneObject* target = engine::SceneObject::Create("Ball");
    engine::Ref<engine::SceneObject> targetRef(target);
    // With a target the source hangs under that object and not under the node's own.
    node->Play(target, AudioIds{kBgmLoop});
    h.RunUntil([&] { return heard.Count(true) == 1; }, 50);
    ASSERT_EQ(target->GetTransform()->ChildCount(), 1);
    // Taken before the node is destroyed, while its object can still be reached.
    engine::Ref<engine::SceneObject> own(node->OwnObject());
    AudioManager::Instance().DestroyNode(node->GetNodeId());
    h.Step();
    EXPECT_TRUE(targetRef);
    EXPECT_FALSE(own);
    // The target loses the source that was playing under it and nothing else.
    EXPECT_EQ(target->GetTransform()->ChildCount(), 0);
}

TEST_F(AudioNodeTest, PauseHoldsEveryKind) {
    ASSERT_TRUE(world.Ready());
    auto parallel = std::static_pointer_cast<AudioParallel>(Node(AudioCompositeType::Parallel));
    auto sequence = Node(AudioCompositeType::Sequence);
    parallel->Play(AudioIds{kHitOnce});
    sequence->Play(AudioIds{kHitOnce});
    h.RunUntil([&] { return heard.Count(true) == 2; }, 50);
    parallel->Pause(true);
    sequence->Pause(true);
    // Longer than the 2 s clips, so a kind that ignored the pause would have announced its end.
    h.RunFor(3.0);
    EXPECT_EQ(heard.Count(false), 0);
    parallel->Pause(false);
    sequence->Pause(false);
    // Just over a full clip length, as both were paused right after they started.
    h.RunFor(2.1);
    EXPECT_EQ(heard.Count(false), 2);
}

TEST_F(AudioNodeTest, VolumeChangesAreStoredAndAnnouncedMusicFirst) {
    ASSERT_TRUE(world.Ready());
    std::vector<std::pair<VoiceType, float>> changes;
    // Copies the voice type and the volume out of each message, so the order of the two can be
    // compared afterwards.
    MsgDispatcher::AddEventListener("GlobalVolumeChange", EventHandler([&](const MsgArgs* args) {
                                        changes.emplace_back(*MsgArg<VoiceType>(args, 0),
                                                             *MsgArg<float>(args, 1));
                                    }));
    auto node = Node(AudioCompositeType::Parallel);
    node->Play(AudioIds{kBgmLoop, kHitOnce});
    // Both sources must exist before the change, or the loop over the children would have nothing
    // to check.
    h.RunUntil([&] { return heard.Count(true) == 2; }, 50);
    AudioManager::Instance().SetGameVolume(0.0f);
    EXPECT_EQ(changes,
              (std::vector<std::pair<VoiceType, float>>{{VoiceType::Music, 0.0f}, {VoiceType::Sound, 0.0f}}));
    EXPECT_EQ(GameFramework::GlobalData::MusicGameVolume(), 0.0f);
    EXPECT_EQ(GameFramework::GlobalData::SoundGameVolume(), 0.0f);
    // One music and one sound source hang here; both must be silent without a further step.
    for (int i = 0; i < node->OwnObject()->GetTransform()->ChildCount(); ++i) {
        EXPECT_EQ(node->OwnObject()
                      ->GetTransform()
                      ->GetChild(i)
                      ->GetObject()
                      ->GetComponent<engine::AudioSource>()
                      ->Volume(),
                  0.0f);
    }
}

TEST_F(AudioNodeTest, PreloadListsTheOnceSoundsAndASecondInitChangesNothing) {
    ASSERT_TRUE(world.Ready());
    auto& manager = AudioManager::Instance();
    const std::string path = GameFramework::AppSetting::PlatformName() + "/AudioGame/audio/once/Click.mp3";
    // A path counts by its folder and not by the row's type: the hit row is also a once row, yet
    // it is absent from the list. Each path ends in a comma, including the last.
    EXPECT_EQ(manager.PreloadPaths(), path + ",");
    EXPECT_EQ(world.sdk.preloads, std::vector<std::string>{path + ","});
    EXPECT_EQ(manager.GetAndroidAudioID(kClickOnce), path);
    // The manager is already initialised, so both calls are ignored, with and without rows: row 50
    // does not appear and the platform gets no second preload.
    manager.InitAudioManager({Row(50, AudioActionType::Once, "Audio/Once/Other.mp3")});
    manager.InitAudioManager();
    EXPECT_EQ(manager.GetAudioData(50), nullptr);
    EXPECT_EQ(world.sdk.preloads.size(), 1u);

    // After a shut-down the table loads again.
    manager.Destroy();
    // Destroy shuts the platform side down once and clears the table, so the next call can fill it
    // again.
    EXPECT_EQ(world.sdk.ends, 1);
    EXPECT_EQ(manager.GetAudioData(kHitOnce), nullptr);
    manager.InitAudioManager({Row(50, AudioActionType::Once, "Audio/Once/Other.mp3"),
                              Row(51, AudioActionType::Once, "audio/once/Two.mp3")});
    // The folders are lowered and the file name keeps its case: "Audio/Once/Other.mp3" is listed
    // as "audio/once/Other.mp3" below the platform's audio folder.
    EXPECT_EQ(manager.PreloadPaths(),
              GameFramework::AppSetting::PlatformName() + "/AudioGame/audio/once/Other.mp3," +
                  GameFramework::AppSetting::PlatformName() + "/AudioGame/audio/once/Two.mp3,");
}

TEST(AudioConfigTest, ReadsTheTableOfTheConfigurationBundle) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    auto& manager = AudioManager::Instance();
    // Without rows the table comes from ConfigRead::configRes. While that is null the call logs a
    // line and leaves the manager uninitialised, so a later call can still succeed.
    manager.InitAudioManager();
    EXPECT_TRUE(log.Contains("Audio:配置文件AB资源为null"));
    EXPECT_FALSE(manager.IsInit());

    auto info = std::make_shared<GameFramework::ResourcesInfo>();
    info->SetAssetBundle(testing_support::PackedFixture::Shared("audio").Read(h, "data/config.bundle"));
    ASSERT_TRUE(info->MyAssetBundle());
    info->bundleName = "data/config.bundle";
    // The resource is complete, with bundle and name set, before it is marked ready and published
    // in configRes.
    info->SetReady(true);
    GameFramework::ConfigRead::configRes = info;
    manager.InitAudioManager();
    EXPECT_TRUE(manager.IsInit());
    // A key that occurs twice costs a log line, not the load: the manager is initialised and still
    // has a row 1000.
    EXPECT_TRUE(log.Contains("表[音效表]中有相同键(1000)"));
    ASSERT_NE(manager.GetAudioData(1000), nullptr);
    EXPECT_EQ(manager.GetAudioData(1000)->ResPath, kClick);
    ASSERT_NE(manager.GetAudioData(1001), nullptr);
    // Values as the table holds them.
    EXPECT_EQ(manager.GetAudioData(1001)->Vol, 35.0f);
    EXPECT_EQ(manager.GetAudioData(1001)->VoiceType, VoiceType::Music);
    // configRes is shared by the whole program, so it is cleared to keep this bundle out of later
    // tests.
    GameFramework::ConfigRead::configRes = nullptr;
}

TEST_F(AudioNodeTest, AListenerThatClearsTheNodesWhenASoundEnds) {
    ASSERT_TRUE(world.Ready());
    auto sequence = Node(AudioCompositeType::Sequence);
    auto single = Node(AudioCompositeType::Single);
    sequence->Play(AudioIds{kHitOnce, kHitOnce});
    single->Play(AudioIds{kHitOnce});
    h.RunUntil([&] { return heard.Count(true) == 2; }, 50);
    // The once sound ends at its stop and its clip is loaded, so this starts a third sound at
    // once, before the clearing listener exists.
    single->Play(AudioIds{kHitOnce});
    // Registered last, so the end caused by the replacement above does not clear the nodes yet.
    MsgDispatcher::AddEventListener(
        "AudioPlayEnd", EventHandler([](const MsgArgs*) { AudioManager::Instance().ClearNode(); }));
    // The test gives up its own pointers, so ClearNode can release the nodes while one of them is
    // still announcing its end.
    sequence.reset();
    single.reset();
    h.RunFor(3.0);
    // The sequence's second sound never starts: the nodes went in the first one's end.
    EXPECT_EQ(AudioManager::Instance().NodeCount(), 0u);
    // The three starts are the first sound of each node and the single's replacement.
    EXPECT_EQ(heard.Count(true), 3);
}

}  // namespace
