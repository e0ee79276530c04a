/*
 * Drives single audio actions (once, loop, fade and loop-fade) through play, pause, stop and
 * volume changes on a simulated clock. The fixture loads a small sound table into the shared
 * AudioManager, and the actions it makes report their ids into two lists when they start and end.
 * Play returns before the clip is loaded, so a test first steps the harness until the action has a
 * source, then compares volumes and end times with the clip's length. Volume changes reach playing
 * actions through AudioManager and its broadcast message.
 */
#include "framework/presentation/AudioActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/GlobalData.h"
#include "framework/presentation/AudioManager.h"
#include "tests/framework/presentation/AudioTestWorld.h"
#include "tests/support/Harness.h"

namespace {

using audio_test::kBgm;
using audio_test::kClick;
using audio_test::kHit;
using audio_test::Row;
using GameFramework::AudioActionBase;
using GameFramework::AudioActionType;
using GameFramework::AudioFadeAction;
using GameFramework::AudioLoopAction;
using GameFramework::AudioLoopFadeAction;
using GameFramework::AudioManager;
using GameFramework::AudioOnceAction;
using GameFramework::GlobalData;
using GameFramework::VoiceType;

// Plain int values, so the names pass straight as audio ids. The tests use 999 for an id that has
// no row.
enum : int {
    kOnce = 1,        // click, preloaded on the platform
    kOnceEndAt3 = 2,  // bgm, ends at 3 s
    kOnceToEnd = 3,   // hit, to its end
    kLoop = 4,        // hit, music
    kFade = 5,        // bgm
    kFadeEndAt3 = 6,  // bgm, ends at 3 s
    kLoopFade = 7,    // bgm
    kMusicFade = 8,   // bgm, music
};

class AudioActionTest : public ::testing::Test {
protected:
    // The table has to be loaded before an action is made from it. Rows that name no voice type
    // count as Sound here, as the volume test relies on.
    AudioActionTest() : world(h) {
        AudioManager::Instance().InitAudioManager({
            Row(kOnce, AudioActionType::Once, kClick),
            Row(kOnceEndAt3, AudioActionType::Once, kBgm, VoiceType::Sound, 3),
            Row(kOnceToEnd, AudioActionType::Once, kHit),
            Row(kLoop, AudioActionType::Loop, kHit, VoiceType::Music, 0, 0.5f),
            Row(kFade, AudioActionType::Fade, kBgm),
            Row(kFadeEndAt3, AudioActionType::Fade, kBgm, VoiceType::Sound, 3),
            Row(kLoopFade, AudioActionType::LoopFade, kBgm),
            Row(kMusicFade, AudioActionType::Fade, kBgm, VoiceType::Music),
        });
        node = engine::SceneObject::Create("node");
    }

    // Both callbacks write into the fixture's lists, so an action must not report after the
    // fixture is gone. The action is also kept in the actions list, which holds it alive when a
    // test drops its own pointer.
    template <class T>
    std::shared_ptr<T> Make(int audioId) {
        auto action = AudioActionBase::Make<T>(
            node, audioId, [this](int id) { started.push_back(id); },
            [this](int id) { ended.push_back(id); });
        actions.push_back(action);
        return action;
    }

    // Steps until the action's source plays.
    bool StartPlaying(const std::shared_ptr<AudioActionBase>& action) {
        // The source is still null when Play returns, so assert on this result before using
        // GetAudioSource.
        action->Play();
        return h.RunUntil([&] { return action->GetAudioSource() != nullptr; }, 50);
    }

    // Declared before world, which is built from it; members are destroyed in reverse, so the
    // harness also outlives the world.
    testing_support::Harness h;
    audio_test::AudioWorld world;
    engine::SceneObject* node = nullptr;
    std::vector<std::shared_ptr<AudioActionBase>> actions;
    // Holds action guids, not row ids, in the order the callbacks came.
    std::vector<int> started;
    std::vector<int> ended;
};

TEST_F(AudioActionTest, OnceEndsAtItsEndTimeOrTheClipsEndButNotWhilePaused) {
    ASSERT_TRUE(world.Ready());
    auto endAt3 = Make<AudioOnceAction>(kOnceEndAt3);
    ASSERT_TRUE(StartPlaying(endAt3));
    EXPECT_EQ(started, std::vector<int>{endAt3->GetAudioGuid()});
    engine::AudioSource* source = endAt3->GetAudioSource();
    EXPECT_EQ(source->GetObject()->Name(), "once_" + std::to_string(endAt3->GetAudioGuid()));
    EXPECT_EQ(source->GetObject()->GetTransform()->Parent(), node->GetTransform());
    EXPECT_FALSE(source->Loop());
    h.RunUntil([&] { return !ended.empty(); }, 400);
    ASSERT_EQ(ended, std::vector<int>{endAt3->GetAudioGuid()});
    // Measured on the harness clock and not from the start of the sound, so the tolerance has to
    // cover the loading time too.
    EXPECT_NEAR(h.Clock().RealSeconds(), 3.0, 0.2);
    EXPECT_TRUE(endAt3->IsDisposed());

    ended.clear();
    auto toEnd = Make<AudioOnceAction>(kOnceToEnd);
    ASSERT_TRUE(StartPlaying(toEnd));
    toEnd->Pause(true);
    // Three seconds is longer than the 2 s clip, so an action that kept counting while paused
    // would end here.
    h.RunFor(3.0);
    EXPECT_TRUE(ended.empty());
    toEnd->Pause(false);
    // The clip was paused right at its start, so nearly its full 2 s are still to play.
    h.RunFor(2.1);
    EXPECT_EQ(ended, std::vector<int>{toEnd->GetAudioGuid()});
}

TEST_F(AudioActionTest, PreloadedOncePlaysOnThePlatformAndItsSourceSilently) {
    ASSERT_TRUE(world.Ready());
    // Set before the play, because the gain is handed to the platform at the start: the 0.5 comes
    // back in the played record.
    GlobalData::SetSoundGameVolume(0.5f);
    auto once = Make<AudioOnceAction>(kOnce);
    ASSERT_TRUE(StartPlaying(once));
    ASSERT_EQ(world.sdk.played.size(), 1u);
    EXPECT_EQ(world.sdk.played[0].path, AudioManager::Instance().GetAndroidAudioID(kOnce));
    EXPECT_FLOAT_EQ(world.sdk.played[0].gain, 0.5f);
    // The platform makes the sound. The engine source runs along at volume 0, so the action still
    // has a source and reports that it is playing.
    EXPECT_EQ(once->GetAudioSource()->Volume(), 0.0f);
    EXPECT_TRUE(once->IsPlaying());

    // Either voice type sets the platform's effects volume.
    AudioManager::Instance().SetMusicGameVolume(VoiceType::Music, 0.25f);
    EXPECT_EQ(world.sdk.volumes, std::vector<float>{0.25f});

    once->Stop();
    // No step lies between Stop and these checks: a once action has no fade, so the platform stop
    // and the end callback both happen inside the call.
    EXPECT_EQ(world.sdk.stopped, std::vector<int>{1});
    EXPECT_EQ(ended, std::vector<int>{once->GetAudioGuid()});
}

TEST_F(AudioActionTest, StoppedWhileItsClipLoadsItNeverStarts) {
    ASSERT_TRUE(world.Ready());
    for (auto action : std::vector<std::shared_ptr<AudioActionBase>>{
             Make<AudioOnceAction>(kOnce), Make<AudioLoopAction>(kLoop), Make<AudioFadeAction>(kFade)}) {
        action->Play();
        // The harness has not stepped since Play, so the clip is still loading when Stop comes.
        ASSERT_EQ(action->GetAudioSource(), nullptr);
        action->Stop();
        EXPECT_TRUE(action->IsDisposed());
    }
    // Gives a late load time to arrive; it must not start a sound or leave a source object under
    // the node.
    h.RunFor(1.0);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(world.sdk.played.empty());
    // Each ended at its stop, so a node waiting on it goes on.
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(node->GetTransform()->ChildCount(), 0);
}

// Volume of a fade row of the 5 s clip at full setting volume, by time since it started.
TEST_F(AudioActionTest, FadeRisesOverTheFirstSecondAndFallsOverTheLast) {
    ASSERT_TRUE(world.Ready());
    auto fade = Make<AudioFadeAction>(kFade);
    ASSERT_TRUE(StartPlaying(fade));
    // A fade begins silent, and the rise is timed from this moment and not from Play.
    EXPECT_EQ(fade->GetAudioSource()->Volume(), 0.0f);
    const double start = h.Clock().RealSeconds();
    struct Point {
        double at;
        float volume;
    };
    // Rising, the volume is the time in seconds: 0.5 s gives 0.5. Falling, it is the time left of
    // 5 s: at 4.5 s that is 0.5, at 4.9 s it is 0.1.
    const std::vector<Point> points = {{0.5, 0.5f}, {0.9, 0.9f}, {1.1, 1.0f},
                                       {3.9, 1.0f}, {4.5, 0.5f}, {4.9, 0.1f}};
    for (const Point& point : points) {
        // The small margin keeps a floating-point sum that lands just under the target from
        // costing one more step.
        h.RunUntil([&] { return h.Clock().RealSeconds() - start >= point.at - 1e-9; }, 400);
        // An ended action may have no source to read, so the test stops here if the sound finished
        // early.
        ASSERT_TRUE(ended.empty()) << point.at;
        EXPECT_NEAR(fade->GetAudioSource()->Volume(), point.volume, 0.06f) << point.at;
    }
    h.RunUntil([&] { return !ended.empty(); }, 30);
    EXPECT_EQ(ended, std::vector<int>{fade->GetAudioGuid()});
    EXPECT_NEAR(h.Clock().RealSeconds() - start, 5.0, 0.1);
}

TEST_F(AudioActionTest, FadeWithAnEndTimeFadesOutOnceFromTwoSeconds) {
    ASSERT_TRUE(world.Ready());
    auto fade = Make<AudioFadeAction>(kFadeEndAt3);
    ASSERT_TRUE(StartPlaying(fade));
    const double start = h.Clock().RealSeconds();
    // With the end at 3 s the one second fade-out begins at 2 s, so at 2.5 s half the volume is
    // left. This waits on the source's own time, which the end time refers to.
    h.RunUntil([&] { return fade->GetAudioSource()->Time() >= 2.5f; }, 400);
    EXPECT_NEAR(fade->GetAudioSource()->Volume(), 0.5f, 0.06f);
    h.RunUntil([&] { return !ended.empty(); }, 100);
    EXPECT_NEAR(h.Clock().RealSeconds() - start, 3.0, 0.1);
}

// With the setting at 0.5 the fade-in tops out at 0.5. The fade-out must begin there: one step
// later it is still above 0.45, and after half a second it is near 0.25. Starting from 1.0 would
// make the sound jump up at the stop.
TEST_F(AudioActionTest, FadeOutStartsFromTheVolumeHeard) {
    ASSERT_TRUE(world.Ready());
    GlobalData::SetSoundGameVolume(0.5f);
    auto fade = Make<AudioFadeAction>(kFade);
    ASSERT_TRUE(StartPlaying(fade));
    h.RunFor(1.2);
    EXPECT_NEAR(fade->GetAudioSource()->Volume(), 0.5f, 1e-4f);
    fade->Stop();
    h.Step();
    EXPECT_GT(fade->GetAudioSource()->Volume(), 0.45f);
    h.RunFor(0.5);
    EXPECT_NEAR(fade->GetAudioSource()->Volume(), 0.25f, 0.04f);
    // With the half second before, this passes the one second fade, so the end has been reported
    // by now.
    h.RunFor(0.6);
    EXPECT_EQ(ended.size(), 1u);
}

// The first Stop starts the fade-out, the second drops the action at once. No end callback
// follows, so whoever stops twice must not wait for one.
TEST_F(AudioActionTest, SecondStopDuringTheFadeOutDisposesWithoutTheEnd) {
    ASSERT_TRUE(world.Ready());
    auto fade = Make<AudioFadeAction>(kFade);
    ASSERT_TRUE(StartPlaying(fade));
    fade->Stop();
    h.Step();
    fade->Stop();
    EXPECT_TRUE(fade->IsDisposed());
    // Longer than the fade-out, so an end that was merely delayed would show up.
    h.RunFor(1.5);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(node->GetTransform()->ChildCount(), 0);
}

// Without a row there is no source and nothing to fade. Stop must then report the end itself, or a
// node waiting for it would hang.
TEST_F(AudioActionTest, FadeWithoutASourceEndsAtItsStop) {
    ASSERT_TRUE(world.Ready());
    for (auto action : std::vector<std::shared_ptr<AudioActionBase>>{Make<AudioFadeAction>(999),
                                                                     Make<AudioLoopFadeAction>(999)}) {
        action->Play();
        h.Step();
        action->Stop();
        EXPECT_TRUE(action->IsDisposed());
    }
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_TRUE(started.empty());
}

TEST_F(AudioActionTest, LoopFadeDipsAtEachLoopEndAndStillEndsWhenStoppedInADip) {
    ASSERT_TRUE(world.Ready());
    auto loop = Make<AudioLoopFadeAction>(kLoopFade);
    ASSERT_TRUE(StartPlaying(loop));
    EXPECT_TRUE(loop->GetAudioSource()->Loop());
    const double start = h.Clock().RealSeconds();
    // Takes the time since the start, not a duration, so the calls must go forward in time.
    auto at = [&](double t) {
        h.RunUntil([&] { return h.Clock().RealSeconds() - start >= t - 1e-9; }, 400);
    };
    // Between the fades the volume is steady, hence the much tighter tolerance than inside a dip.
    at(2.0);
    EXPECT_NEAR(loop->GetAudioSource()->Volume(), 1.0f, 1e-4f);
    at(4.6);  // the dip began at 4 s into the 5 s clip
    EXPECT_NEAR(loop->GetAudioSource()->Volume(), 0.4f, 0.06f);
    at(5.5);  // past the loop end, rising again
    EXPECT_NEAR(loop->GetAudioSource()->Volume(), 0.5f, 0.08f);
    EXPECT_TRUE(loop->IsPlaying());
    // 9.5 s is 4.5 s into the second pass. A stop here meets a fade already running and must still
    // report one end within its own second.
    at(9.5);  // in the second dip
    loop->Stop();
    h.RunFor(1.1);
    EXPECT_EQ(ended, std::vector<int>{loop->GetAudioGuid()});
}

TEST_F(AudioActionTest, VolumeChangesReachThePlayingSourcesOfTheirVoiceType) {
    ASSERT_TRUE(world.Ready());
    auto music = Make<AudioLoopAction>(kLoop);
    auto sound = Make<AudioOnceAction>(kOnceToEnd);
    auto fade = Make<AudioFadeAction>(kFade);
    ASSERT_TRUE(StartPlaying(music));
    ASSERT_TRUE(StartPlaying(sound));
    ASSERT_TRUE(StartPlaying(fade));
    // The row's own volume times the setting: 0.5 * 1 here, and 0.5 * 0.5 = 0.25 once the music
    // setting is halved below.
    EXPECT_FLOAT_EQ(music->GetAudioSource()->Volume(), 0.5f);

    AudioManager::Instance().SetMusicGameVolume(VoiceType::Sound, 0.0f);
    // A once action takes the new volume immediately, while the fade still in its first second
    // needs time to run.
    EXPECT_EQ(sound->GetAudioSource()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(music->GetAudioSource()->Volume(), 0.5f);
    h.RunFor(1.2);  // the fade-in runs to the new target
    EXPECT_EQ(fade->GetAudioSource()->Volume(), 0.0f);

    AudioManager::Instance().SetMusicGameVolume(VoiceType::Music, 0.5f);
    EXPECT_FLOAT_EQ(music->GetAudioSource()->Volume(), 0.25f);
    // A message without its two arguments changes nothing.
    GameFramework::MsgDispatcher::SendMessage("GlobalVolumeChange", GameFramework::MsgArgs{VoiceType::Music});
    EXPECT_FLOAT_EQ(music->GetAudioSource()->Volume(), 0.25f);
}

TEST_F(AudioActionTest, WithoutARowOrANodeObjectNothingStarts) {
    ASSERT_TRUE(world.Ready());
    auto noRow = Make<AudioOnceAction>(999);
    noRow->Play();
    // A null node and empty callbacks: Play has to return without touching either.
    auto action = AudioActionBase::Make<AudioLoopAction>(nullptr, kLoop, {}, {});
    action->Play();
    h.RunFor(0.5);
    EXPECT_EQ(noRow->GetAudioSource(), nullptr);
    EXPECT_EQ(action->GetAudioSource(), nullptr);
    EXPECT_TRUE(started.empty());
    // The guid is given when the action is made, so even actions that never play can be told
    // apart.
    EXPECT_NE(noRow->GetAudioGuid(), action->GetAudioGuid());
}

}  // namespace
