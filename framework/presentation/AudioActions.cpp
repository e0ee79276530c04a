/*
 * Implements the ways a sound can run and end: once, looping, faded, and looping with a dip at
 * each loop end. The base class loads the clip and calls the hooks here; per-frame updates then
 * compare the source's position with the end point and call Stop or start a dip. Fades are
 * TimeModule countdowns whose callbacks hold weak pointers and check for disposal before touching
 * the source. s_IsFadeOut keeps the updates from starting a second fade-out, and stopping_
 * separates a real stop from a loop dip.
 */
#include "framework/presentation/AudioActions.h"

#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/SdkServices.h"
#include "framework/core/TimeModule.h"
#include "framework/presentation/AudioManager.h"

namespace GameFramework {

// --- once ---

void AudioOnceAction::BeforeLoad(const AudioData& row, float /*v*/, float /*s*/) {
    s_StartTime = static_cast<float>(row.StartTime);
    s_EndTime = static_cast<float>(row.EndTime);
}

void AudioOnceAction::AfterLoad(const AudioData& row, float v, float s) {
    // An empty path leaves the sound id at 0, and StartVolume then gives the engine source its
    // normal v * s.
    const std::string path = AudioManager::Instance().GetAndroidAudioID(row.id);
    if (!path.empty()) {
        s_SoundId = SdkServices::Instance().PlayEffect(path, false, 1.0f, 0.0f, v * s);
    }
}

void AudioOnceAction::OnUpdate() {
    engine::AudioSource* source = s_audioSource.Get();
    if (source == nullptr) {
        return;
    }
    // With no end time the source must have stopped by itself; the pause flag keeps a paused
    // source from counting as finished. With an end time of 5, reaching position 5 ends the
    // action.
    const bool ended = s_EndTime <= 0.0f ? !source->IsPlaying() && !s_IsPause : source->Time() >= s_EndTime;
    if (ended) {
        Stop();
    }
}

void AudioOnceAction::OnStop() {
    // The platform may play the sound even when the engine got no clip: stop it all the same.
    if (s_SoundId != 0) {
        SdkServices::Instance().StopEffect(s_SoundId);
    }
    StopSource();
    s_SoundId = 0;
    OnEndCall();
    Dispose();
}

// While the platform plays the sound the engine source is held at volume 0, so the base version,
// which would make it audible, is bypassed.
void AudioOnceAction::RefreshAudioVolume(VoiceType voiceType, float value) {
    if (s_SoundId != 0) {
        SdkServices::Instance().SetEffectsVolume(s_Vol * value);
        return;
    }
    AudioActionBase::RefreshAudioVolume(voiceType, value);
}

// --- loop ---

void AudioLoopAction::OnStop() {
    StopSource();
    // The end callback runs before Dispose, so the source still exists while the callback
    // executes.
    OnEndCall();
    Dispose();
}

// --- fade ---

void AudioFadeAction::BeforeLoad(const AudioData& row, float v, float s) {
    s_StartTime = static_cast<float>(row.StartTime);
    s_EndTime = static_cast<float>(row.EndTime);
    s_TargetVolume = v * s;
}

void AudioFadeAction::OnSourcePlaying(engine::AudioSource& source) {
    s_ClipLength = source.Clip() ? source.Clip()->Length() : 0.0f;
    StartFade(true, {});
    s_IsFadeOut = false;
}

// The fade time is turned from milliseconds into seconds, so 1000 becomes 1. A 10-second clip
// without an end time starts fading at 9, and an end time of 6 moves that to 5. A clip shorter
// than the fade gives a negative threshold, so the fade-out begins on the first update while it
// plays.
bool AudioFadeAction::AtFadeOutPoint(engine::AudioSource& source) const {
    const float fade = static_cast<float>(s_FadeTime) / 1000.0f;
    if (s_EndTime > 0.0f) {
        return source.Time() >= s_EndTime - fade;
    }
    return source.IsPlaying() && source.Time() >= s_ClipLength - fade;
}

void AudioFadeAction::OnUpdate() {
    engine::AudioSource* source = s_audioSource.Get();
    if (source != nullptr && !s_IsFadeOut && AtFadeOutPoint(*source)) {
        Stop();
    }
}

void AudioFadeAction::OnStop() {
    if (s_IsFadeOut && stopping_) {
        // A second stop during the fade-out: over at once, without the end callback.
        Dispose();
        return;
    }
    stopping_ = true;
    engine::AudioSource* source = s_audioSource.Get();
    if (source == nullptr) {
        // Nothing to fade: end now, so whoever waits for the end does not wait for ever.
        OnEndCall();
        Dispose();
        return;
    }
    s_IsFadeOut = true;
    // The source's volume already holds the setting volume: fade down from what is heard.
    s_TargetVolume = source->Volume();
    std::weak_ptr<AudioActionBase> weak = weak_from_this();
    StartFade(false, [weak] {
        if (auto self = std::static_pointer_cast<AudioFadeAction>(weak.lock())) {
            self->OnFadeOutEnd();
        }
    });
}

void AudioFadeAction::OnFadeOutEnd() {
    // This is reached from a timer rather than through Stop, so it takes its own shared pointer in
    // case the end callback drops the owner.
    auto keep = shared_from_this();
    StopSource();
    OnEndCall();
    Dispose();
    s_IsFadeOut = false;
}

void AudioFadeAction::StartFade(bool isHigh, std::function<void()> onFadeEnd) {
    if (!s_audioSource) {
        return;
    }
    auto* time = GameFrameEntry::GetModule<TimeModule>();
    // One countdown at a time: a stop during a loop dip removes the dip's timer, so its completion
    // cannot start a new rise.
    if (s_TimerId != 0) {
        time->RemoveTime(s_TimerId);
    }
    std::weak_ptr<AudioActionBase> weak = weak_from_this();
    auto complete = [weak, isHigh, onFadeEnd = std::move(onFadeEnd)](int id) {
        GameFrameEntry::GetModule<TimeModule>()->RemoveTime(id);
        auto self = std::static_pointer_cast<AudioFadeAction>(weak.lock());
        if (!self || self->IsDisposed()) {
            return;
        }
        engine::AudioSource* source = self->s_audioSource.Get();
        if (source == nullptr) {
            return;
        }
        if (isHigh) {
            // Sets the exact target, as the last tick may have come before the full time had
            // passed.
            source->SetVolume(self->s_TargetVolume);
            return;
        }
        source->SetVolume(0.0f);
        if (onFadeEnd) {
            onFadeEnd();
        }
    };
    auto tick = [weak, isHigh](int /*id*/, int remaining) {
        auto self = std::static_pointer_cast<AudioFadeAction>(weak.lock());
        if (!self || self->IsDisposed()) {
            return;
        }
        engine::AudioSource* source = self->s_audioSource.Get();
        if (source == nullptr) {
            return;
        }
        // Counts up for a rise and down for a fall. With a target of 0.8, a fade time of 1000 and
        // 250 remaining, a fade-in sets 0.6 and a fade-out 0.2.
        const int x = isHigh ? self->s_FadeTime - remaining : remaining;
        source->SetVolume(self->s_TargetVolume * static_cast<float>(x) /
                          static_cast<float>(self->s_FadeTime));
    };
    s_TimerId = time->SetCountDownByMillisecond(s_FadeTime, CompleteHandler(std::move(complete)),
                                                EveryHandle(std::move(tick)));
}

void AudioFadeAction::OnDispose() {
    // The countdown goes before the base class destroys the source it drives.
    if (s_TimerId != 0) {
        GameFrameEntry::GetModule<TimeModule>()->RemoveTime(s_TimerId);
        s_TimerId = 0;
    }
    AudioActionBase::OnDispose();
}

void AudioFadeAction::RefreshAudioVolume(VoiceType voiceType, float value) {
    if (voiceType == s_VoiceType) {
        // A running fade heads for the new level: later ticks scale from it, and a fade-in
        // finishes on it. A row volume of 0.5 and a setting of 0.4 make the target 0.2.
        s_TargetVolume = s_Vol * value;
    }
    AudioActionBase::RefreshAudioVolume(voiceType, value);
}

// --- loop fade ---

void AudioLoopFadeAction::OnUpdate() {
    engine::AudioSource* source = s_audioSource.Get();
    if (source != nullptr && !s_IsFadeOut && AtFadeOutPoint(*source)) {
        StartLoopFadeOut();
    }
}

// Unlike OnStop, this leaves stopping_ false and the target volume untouched, so the following
// rise returns to the same level.
void AudioLoopFadeAction::StartLoopFadeOut() {
    s_IsFadeOut = true;
    std::weak_ptr<AudioActionBase> weak = weak_from_this();
    StartFade(false, [weak] {
        if (auto self = std::static_pointer_cast<AudioLoopFadeAction>(weak.lock())) {
            self->OnLoopFadeOutEnd();
        }
    });
}

void AudioLoopFadeAction::OnLoopFadeOutEnd() {
    // Cleared so that OnUpdate can detect the next loop end; left set, the sound would dip only
    // once.
    s_IsFadeOut = false;
    StartFade(true, {});
}

}  // namespace GameFramework
