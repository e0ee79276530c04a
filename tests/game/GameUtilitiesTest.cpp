// The game's small shared pieces: the sound mixer, the scene registry, the channel type and the
// colour and range helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "game/AppHelp.h"
#include "game/ColorHelp.h"
#include "game/GameObjFinder.h"
#include "game/MathHelp.h"
#include "game/SoundMixing.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameName::SoundMixing;

// Builds a mixer over two child sources that share one coin clip. The step in SetUp is needed
// before a case asks for a sound, because the mixer starts in it.
class SoundMixingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* object = engine::SceneObject::Create("CoinSound");
        for (int i = 0; i < 2; ++i) {
            auto* source = engine::SceneObject::Create("Source", object->GetTransform())
                               ->AddComponent<engine::AudioSource>();
            source->SetClip(std::make_shared<engine::AudioClip>("coin", 1.0f));
            sources.push_back(source);
        }
        // The sources are created before AutoSet, which fills the mixer's audioSources from the
        // objects below it; the first case checks that it found both.
        mixer = object->AddComponent<SoundMixing>();
        mixer->AutoSet();
        h.Step();  // the mixer starts
    }
    int Plays() const { return sources[0]->PlayCount() + sources[1]->PlayCount(); }

    // Each step is 0.1 s, so step counts in the cases read directly as tenths of a second of mix
    // time.
    testing_support::Harness h{0.1};
    std::vector<engine::AudioSource*> sources;
    SoundMixing* mixer = nullptr;
};

TEST_F(SoundMixingTest, TwoSourcesPlayTwoOfThreeRequestsInOneFrameAndFreeAfterTheMixTime) {
    ASSERT_EQ(mixer->audioSources.size(), 2u);
    mixer->PlaySound();
    mixer->PlaySound();
    // Both sources are reserved by now, so this third request is dropped, not queued: the counts
    // stay at one each even after the sources come free.
    mixer->PlaySound();
    EXPECT_EQ(sources[0]->PlayCount(), 1);
    EXPECT_EQ(sources[1]->PlayCount(), 1);

    h.Step(2);  // 0.2 s: still reserved
    mixer->PlaySound();
    EXPECT_EQ(Plays(), 2);
    h.Step(1);  // 0.3 s
    // At 0.3 s both sources are free again and the search begins at the first one, which gives
    // counts of 2 and 1.
    mixer->PlaySound();
    EXPECT_EQ(sources[0]->PlayCount(), 2);
    EXPECT_EQ(sources[1]->PlayCount(), 1);
}

TEST_F(SoundMixingTest, WithTheSoundOffASourceIsReservedButSilent) {
    testing_support::TempFolder temp;
    engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
    GameFramework::UserDataPrefs::OnInit();
    GameFramework::GlobalData::SetSoundGameVolume(0.0f);
    mixer->PlaySound();
    EXPECT_EQ(Plays(), 0);
    // The reservation is taken even though nothing is heard, so turning the sound off does not
    // change which source the next request gets.
    EXPECT_TRUE(mixer->soundPlayFlagArray[0]);
    GameFramework::GlobalData::SetSoundGameVolume(1.0f);
    // No step has run since the silent request, so source 0 is still reserved and this one goes to
    // source 1.
    mixer->PlaySound();
    EXPECT_EQ(sources[1]->PlayCount(), 1);
    EXPECT_EQ(sources[0]->PlayCount(), 0);
}

TEST_F(SoundMixingTest, ASourceDestroyedFromTheSceneIsSkippedQuietly) {
    // From here sources[0] points at a destroyed component, so Plays() must not be called; the
    // case reads the surviving source alone.
    engine::DestroyImmediate(sources[0]->GetObject());
    mixer->PlaySound();
    mixer->PlaySound();
    EXPECT_EQ(sources[1]->PlayCount(), 1);
}

TEST(GameObjFinderTest, TheRegistryThatWokeLastIsTheInstanceUntilItGoes) {
    testing_support::Harness h;
    EXPECT_EQ(GameName::GameObjFinder::instance(), nullptr);
    auto* first = engine::SceneObject::Create("First")->AddComponent<GameName::GameObjFinder>();
    EXPECT_EQ(GameName::GameObjFinder::instance(), first);
    auto* second = engine::SceneObject::Create("Second")->AddComponent<GameName::GameObjFinder>();
    EXPECT_EQ(GameName::GameObjFinder::instance(), second);
    engine::DestroyImmediate(second->GetObject());
    // The first registry still exists, yet the instance becomes null: there is no fall back to an
    // earlier one.
    EXPECT_EQ(GameName::GameObjFinder::instance(), nullptr);
}

TEST(GameHelpersTest, ChannelTypesRangesAndColours) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    using GameName::AppChanneType;
    using GameName::AppHelp;
    EXPECT_EQ(AppHelp::ToAppChanneType(0), AppChanneType::A);
    EXPECT_EQ(AppHelp::ToAppChanneType(1), AppChanneType::B);
    EXPECT_EQ(AppHelp::ToAppChanneType(2), AppChanneType::C);
    // A number beyond the known channel types falls to C instead of failing.
    EXPECT_EQ(AppHelp::ToAppChanneType(7), AppChanneType::C);
    EXPECT_FALSE(AppHelp::IsBMec());

    // 0.5 is halfway through 0 to 1, so the result is 0.2 + 0.5 * 0.8 = 0.6. The next line lies
    // outside the input range and goes on along the same slope: 2 * 0.2 = 0.4.
    EXPECT_FLOAT_EQ(GameName::MathHelp::ReMap(0.5f, 0, 1, 0.2f, 1), 0.6f);
    EXPECT_FLOAT_EQ(GameName::MathHelp::ReMap(2, 0, 1, 0, 0.2f), 0.4f);  // not clamped

    // Hex pairs AF, 61 and 0D are 175, 97 and 13; six digits leave alpha at 1.
    const engine::Color orange = GameName::ColorHelp::ToColor("#AF610D");
    EXPECT_FLOAT_EQ(orange.r, 175 / 255.0f);
    EXPECT_FLOAT_EQ(orange.g, 97 / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 13 / 255.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    // The leading # may be left out, and a fourth pair is the alpha: 80 is 128.
    EXPECT_FLOAT_EQ(GameName::ColorHelp::ToColor("00000080").a, 128 / 255.0f);
    // Checked before the empty text is tried, so the single error expected below belongs to that
    // call.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    const engine::Color none = GameName::ColorHelp::ToColor("");
    EXPECT_FLOAT_EQ(none.r + none.g + none.b + none.a, 4.0f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"color is null"});
}

}  // namespace
