/*
 * Gives audio tests a running framework whose sound output ends in a recorder instead of a device.
 * Constructing the world installs the recorder, brings up preferences, the asset-bundle module and
 * the time module, then hooks the framework's update into the engine loop; stepping the harness
 * drives everything after that. Tests build table rows with the helper here and read the
 * recorder's lists to see which sounds were asked for. Destruction takes out the hook and puts the
 * earlier services back.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Loop.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/SdkServices.h"
#include "framework/core/TimeModule.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/AudioData.h"
#include "framework/presentation/AudioManager.h"
#include "tests/framework/resources/BundleBuildForTests.h"
#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"

namespace audio_test {

// The platform's sound calls, recorded; PlayEffect answers the next sound id.
class RecordingSdk final : public GameFramework::SdkServices {
public:
    // Loop flag, pitch and pan are dropped, so a test can check just the path and gain of a call.
    struct Played {
        std::string path;
        float gain;
    };

    void PreloadEffect(const std::string& path) override { preloads.push_back(path); }
    int PlayEffect(const std::string& path, bool /*isLoop*/, float /*pitch*/, float /*pan*/,
                   float gain) override {
        played.push_back({path, gain});
        // Incremented before it is returned, so the first id is 1 and 0 is not handed out. Id 3
        // therefore belongs to played[2].
        return ++lastSoundId;
    }
    void StopEffect(int soundId) override { stopped.push_back(soundId); }
    void SetEffectsVolume(float volume) override { volumes.push_back(volume); }
    void End() override { ++ends; }

    std::vector<std::string> preloads;
    std::vector<Played> played;
    std::vector<int> stopped;
    std::vector<float> volumes;
    int ends = 0;
    int lastSoundId = 0;
};

// The clips of tests/fixtures/audio: Audio/once/Click.mp3 0.5 s, Audio/music/bgm.mp3 5 s,
// Audio/music/hit.mp3 2 s.
inline const char* const kClick = "Audio/once/Click.mp3";
inline const char* const kBgm = "Audio/music/bgm.mp3";
inline const char* const kHit = "Audio/music/hit.mp3";

// Atype is fixed at 1 and the action type is stored as its integer value; fields not set here keep
// the defaults of AudioData.
inline GameFramework::AudioData Row(int id, GameFramework::AudioActionType type, const char* path,
                                    GameFramework::VoiceType voice = GameFramework::VoiceType::Sound,
                                    int endTime = 0, float vol = 1.0f) {
    GameFramework::AudioData row;
    row.id = id;
    row.VoiceType = voice;
    row.Atype = 1;
    row.Ptype = static_cast<int>(type);
    row.EndTime = endTime;
    row.Vol = vol;
    row.ResPath = path;
    return row;
}

// A started framework over the packed audio fixture: the asset-bundle module ready, the time
// module started and the entry updated every frame, and the platform's sound calls recorded.
class AudioWorld {
public:
    explicit AudioWorld(testing_support::Harness& h)
        : h_(h), services_(testing_support::PackedFixture::Shared("audio")) {
        GameFramework::AppSetting::SetMineGameName("AudioGame");
        // Installed before the modules start, and the previous services are kept so that the
        // destructor can restore them.
        replaced_ = GameFramework::SdkServices::Install(&sdk);
        // The setting volumes live in the user preferences.
        GameFramework::UserDataPrefs::OnInit();
        module_ = resources_test::ReadyModule(h);
        auto* time = GameFramework::GameFrameEntry::GetModule<GameFramework::TimeModule>();
        GameFramework::GameFrameEntry::Initialize(*time, {});
        GameFramework::GameFrameEntry::Start();
        // Update gets both the scaled and the unscaled frame time, taken afresh in each engine
        // update.
        hook_ = engine::Loop::AddHook(engine::FrameStep::Update, [] {
            GameFramework::GameFrameEntry::Update(engine::Time::DeltaTime(),
                                                  engine::Time::UnscaledDeltaTime());
        });
    }
    // The hook goes first, so no framework update comes from it once the recorder is uninstalled.
    // The members, sdk among them, are destroyed after this body, so the installed pointer does
    // not outlive its object.
    ~AudioWorld() {
        engine::Loop::RemoveHook(hook_);
        GameFramework::SdkServices::Install(replaced_);
    }
    // A copy would remove the same hook and restore the same services a second time, while the
    // installed pointer still named the first object's sdk.
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;

    // False when ReadyModule gave no module; the constructor itself does not stop in that case.
    bool Ready() const { return module_ != nullptr; }

    RecordingSdk sdk;

private:
    testing_support::Harness& h_;
    resources_test::InstalledServices services_;
    GameFramework::AssetbundleModule* module_ = nullptr;
    GameFramework::SdkServices* replaced_ = nullptr;
    engine::Loop::HookId hook_{};
};

}  // namespace audio_test
