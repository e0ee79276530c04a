/*
 * Plays clips on the harness's simulated frames and checks the state, position and loudness that
 * sources report. Source builds an object with a clip, the test calls Play, Pause or the like, and
 * h.Step moves time on. A playing source's expected position is the number of frames times 0.02 s
 * times the pitch, wrapped at the clip's length when it loops. Positions are sums of float steps,
 * so most are compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;

class AudioSourceTest : public ::testing::Test {
protected:
    // The component is enabled as soon as it is added, before its settings arrive, so playOnAwake
    // takes effect only when the source is next enabled.
    AudioSource* Source(float clipSeconds, bool playOnAwake = false) {
        SceneObject* o = SceneObject::Create("Sound");
        auto* s = o->AddComponent<AudioSource>();
        s->SetPlayOnAwake(playOnAwake);
        s->SetClip(std::make_shared<AudioClip>("clip", clipSeconds));
        return s;
    }

    testing_support::Harness h;  // 0.02 s frames
};

TEST_F(AudioSourceTest, APlayRunsForTheClipsLengthAndEnds) {
    AudioSource* s = Source(1.0f);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->PlayCount(), 1);
    // 25 frames of 0.02 s make 0.5 s.
    h.Step(25);
    EXPECT_NEAR(s->Time(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(s->AudibleVolume(), 1.0f);
    // 49 frames are 0.98 s, just short of the end. The two steps after the check reach 1.02 s,
    // which leaves room for rounding in the sum.
    h.Step(24);
    EXPECT_TRUE(s->IsPlaying());
    h.Step(2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(s->AudibleVolume(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPitchSetsTheRate) {
    AudioSource* looping = Source(1.0f);
    looping->SetLoop(true);
    looping->Play();
    AudioSource* fast = Source(1.0f);
    fast->SetPitch(2.0f);
    fast->Play();
    // At pitch 2 a frame covers 0.04 s of the clip: 24 frames reach 0.96 s, and two more pass the
    // end at 1 s.
    h.Step(24);
    EXPECT_TRUE(fast->IsPlaying());
    EXPECT_NEAR(fast->Time(), 0.96f, 1e-4f);
    h.Step(2);
    EXPECT_FALSE(fast->IsPlaying());
    h.Step(99);  // 2.5 s in all
    EXPECT_TRUE(looping->IsPlaying());
    // 24 + 2 + 99 = 125 frames are 2.5 s, two whole rounds and 0.5 s. Wrapping round does not
    // count as another play.
    EXPECT_NEAR(looping->Time(), 0.5f, 1e-3f);
    EXPECT_EQ(looping->PlayCount(), 1);
}

TEST_F(AudioSourceTest, AudioRunsOnUnscaledTime) {
    AudioSource* s = Source(1.0f);
    s->Play();
    // A time scale of 0 stops scaled time, yet ten frames still move the source by 0.2 s.
    engine::Time::SetTimeScale(0.0f);
    h.Step(10);
    EXPECT_NEAR(s->Time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceStopGoesBackAndPlayRestarts) {
    AudioSource* s = Source(2.0f);
    s->Play();
    h.Step(10);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    // The ten paused frames add nothing, so after UnPause the position goes on from 0.2 s to 0.4
    // s.
    h.Step(10);
    EXPECT_NEAR(s->Time(), 0.2f, 1e-4f);
    s->UnPause();
    h.Step(10);
    EXPECT_NEAR(s->Time(), 0.4f, 1e-4f);
    s->Play();  // playing: from the start
    EXPECT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(s->PlayCount(), 2);
    s->Stop();
    s->SetTime(1.5f);  // stopped: Play starts where it is put
    s->Play();
    h.Step(5);
    EXPECT_NEAR(s->Time(), 1.6f, 1e-4f);
    // Past the end of the two-second clip, so the position is held at its length.
    s->SetTime(5.0f);
    EXPECT_EQ(s->Time(), 2.0f);
}

TEST_F(AudioSourceTest, AClipOfNoLengthEndsAtOnceAndNoClipPlaysNothing) {
    AudioSource* empty = Source(0.0f);
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    // A play that ends at once still counts, while Play without a clip, further down, does not.
    EXPECT_EQ(empty->PlayCount(), 1);
    // Looping must not keep such a clip going, since there is no length to wrap round.
    empty->SetLoop(true);
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());

    AudioSource* none = Source(1.0f);
    none->SetClip(nullptr);
    none->Play();
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_EQ(none->PlayCount(), 0);
}

TEST_F(AudioSourceTest, HowLoudItWouldBe) {
    AudioSource* s = Source(5.0f);
    s->SetVolume(0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(s->AudibleVolume(), 0.5f);
    engine::AudioListener::SetVolume(0.5f);
    // The source's volume is multiplied by the listener's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(s->AudibleVolume(), 0.25f);
    s->SetMute(true);
    EXPECT_EQ(s->AudibleVolume(), 0.0f);
    EXPECT_TRUE(s->IsPlaying());  // muted sources still play
    // Settings outside their range are clamped, not refused: volume 3 becomes 1, and below, pitch
    // -1 becomes 0.
    s->SetVolume(3.0f);
    EXPECT_EQ(s->Volume(), 1.0f);
    s->SetPitch(-1.0f);
    EXPECT_EQ(s->Pitch(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
    AudioSource* s = Source(1.0f, true);
    s->SetEnabled(false);
    s->SetEnabled(true);  // the clip was set after the first enable
    EXPECT_TRUE(s->IsPlaying());
    h.Step(5);
    s->GetObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();  // not while inactive
    EXPECT_FALSE(s->IsPlaying());
    s->GetObject()->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    // The two plays are the enabling and the reactivation; the Play call made while inactive was
    // not counted.
    EXPECT_EQ(s->PlayCount(), 2);
}

// Sources that go or are switched off between frames leave the list; the others play on in step,
// and one switched on again is listed again.
TEST_F(AudioSourceTest, SourcesThatGoOrAreSwitchedOffLeaveTheOthersPlaying) {
    AudioSource* gone = Source(4.0f);
    AudioSource* off = Source(4.0f, true);
    AudioSource* kept = Source(4.0f);
    gone->Play();
    kept->Play();
    h.Step(5);
    engine::DestroyImmediate(gone->GetObject());
    off->GetObject()->SetActive(false);
    h.Step(5);
    EXPECT_NEAR(kept->Time(), 0.2f, 1e-4f);
    // This source got its clip after it was first enabled, so it has not played yet. Reactivating
    // it starts it from 0, and five frames later it is at 0.1 s, while kept has run for 15 frames
    // and is at 0.3 s.
    EXPECT_EQ(off->Time(), 0.0f);
    off->GetObject()->SetActive(true);
    h.Step(5);
    EXPECT_NEAR(off->Time(), 0.1f, 1e-4f);
    EXPECT_NEAR(kept->Time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, ValuesThatAreNotNumbersAreRefused) {
    testing_support::LogCapture log;
    AudioSource* s = Source(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a clamp alone cannot be relied on to catch it. Each of
    // the five calls logs one error and leaves the old value in place.
    s->SetVolume(nan);
    s->SetPitch(std::numeric_limits<float>::infinity());
    s->SetTime(nan);
    s->SetSpatialBlend(nan);
    engine::AudioListener::SetVolume(nan);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 5u);
    EXPECT_EQ(s->Volume(), 1.0f);
    EXPECT_EQ(s->Pitch(), 1.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
}

}  // namespace
