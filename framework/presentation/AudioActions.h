#pragma once

#include <cstdint>
#include <functional>

#include "framework/presentation/AudioActionBase.h"

namespace GameFramework {

// Plays once and ends at the clip's end or at the row's end time. A sound preloaded on the
// platform side plays there; the engine source then plays the same clip silently, so the action
// still ends by the source's position.
class AudioOnceAction final : public AudioActionBase {
public:
    void RefreshAudioVolume(VoiceType voiceType, float value) override;

protected:
    void OnPause(bool pause) override { s_IsPause = pause; }
    void OnStop() override;
    void OnUpdate() override;
    const char* SourcePrefix() const override { return "once_"; }
    void BeforeLoad(const AudioData& row, float v, float s) override;
    void AfterLoad(const AudioData& row, float v, float s) override;
    float StartVolume(float v, float s) const override { return s_SoundId != 0 ? 0.0f : v * s; }

private:
    float s_StartTime = 0.0f;
    float s_EndTime = 0.0f;
    bool s_IsPause = false;
    std::int32_t s_SoundId = 0;
};

// Loops until stopped.
class AudioLoopAction final : public AudioActionBase {
protected:
    void OnStop() override;
    const char* SourcePrefix() const override { return "loop_"; }
    bool Looping() const override { return true; }
};

// Fades in over the fade time when it starts, and out over the fade time before its end or when
// stopped; it ends when the fade-out completes.
class AudioFadeAction : public AudioActionBase {
public:
    void RefreshAudioVolume(VoiceType voiceType, float value) override;

    static constexpr std::int32_t kFadeTimeMs = 1000;

protected:
    void OnStop() override;
    void OnUpdate() override;
    void OnDispose() override;
    const char* SourcePrefix() const override { return "fade_"; }
    void BeforeLoad(const AudioData& row, float v, float s) override;
    float StartVolume(float /*v*/, float /*s*/) const override { return 0.0f; }
    void OnSourcePlaying(engine::AudioSource& source) override;

    // Whether the source has come to where the fade-out begins.
    bool AtFadeOutPoint(engine::AudioSource& source) const;
    // Runs a fade on the source towards the target volume (in) or silence (out); `onFadeEnd` runs
    // when a fade-out completes. Nothing without a source.
    void StartFade(bool isHigh, std::function<void()> onFadeEnd);
    void OnFadeOutEnd();

    float s_TargetVolume = 0.0f;
    std::int32_t s_FadeTime = kFadeTimeMs;
    float s_ClipLength = 0.0f;
    bool s_IsFadeOut = false;
    float s_StartTime = 0.0f;
    float s_EndTime = 0.0f;
    std::int32_t s_TimerId = 0;
    // Set once the action is stopped, so a stop during a loop dip still fades out and ends.
    bool stopping_ = false;
};

// Loops, dipping to silence over the fade time before each loop end and rising after it; fades
// out and ends when stopped.
class AudioLoopFadeAction final : public AudioFadeAction {
protected:
    void OnUpdate() override;
    const char* SourcePrefix() const override { return "loopFade_"; }
    bool Looping() const override { return true; }

private:
    void StartLoopFadeOut();
    void OnLoopFadeOutEnd();
};

}  // namespace GameFramework
