#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {

class AudioClip;

// Plays a clip. The stand-in engine has no sound card: a source keeps its playback position on the
// engine clock (unscaled frame time, times the pitch, at step 1 of each frame) and says what it
// plays, how far it is and how loud it would be. It ends at the clip's length unless it loops; a
// clip of zero length ends as soon as it starts. Disabling the source (or deactivating its object)
// stops it; enabling it plays its clip when playOnAwake is set. Values that are not finite are
// refused with an error line; volume, pitch, spatial blend and doppler level are clamped to their
// ranges.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return volume_; }
    // 0 to 1.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    // 0 to 3: the rate the position advances at.
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // Kept for the sound's placement: 0 flat to 1 positional; the doppler level is 0 to 5.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float DopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level);

    // From the current position when stopped or never started; from the start when playing.
    // Nothing without a clip or while the source is not enabled on an active object.
    void Play();
    // Keeps the position; IsPlaying reads false until UnPause.
    void Pause();
    void UnPause();
    // Back to the start.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    // Playback position in seconds, 0 to the clip's length.
    float Time() const { return time_; }
    void SetTime(float seconds);

    // What a listener would hear: volume x the listener's master volume while playing and not muted.
    float AudibleVolume() const;
    // How many times it started playing.
    int PlayCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    void Advance(float seconds);
    bool Finite(const char* what, float value) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float dopplerLevel_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    int playCount_ = 0;
    bool listed_ = false;
};

}  // namespace engine
