/*
 * Moves each playing source along the engine clock and registers the component's settings as
 * fields. AudioSystem keeps one list of sources: OnEnable and Play enter a source, and the pass
 * made each frame drops those that are gone or disabled. Play, Pause, UnPause and Stop alone
 * change playing_ and paused_, which are never both true; both false means stopped.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

// Advances every enabled source once a frame.
class AudioSystem {
public:
    static std::vector<Ref<AudioSource>>& Sources() {
        static std::vector<Ref<AudioSource>> sources;
        return sources;
    }

    static void Advance() {
        // One pass, each source looked up once: advancing runs no user code, so nothing changes
        // which sources are there meanwhile.
        std::vector<Ref<AudioSource>>& sources = Sources();
        const float dt = Time::UnscaledDeltaTime();
        std::size_t kept = 0;
        // Survivors are packed down in place. kept never passes the entry being read, so no unread
        // entry is overwritten: from [a, gone, c], c moves to slot 1 and the resize leaves two.
        for (const Ref<AudioSource>& r : sources) {
            AudioSource* s = r.Get();
            if (!s) {
                continue;
            }
            if (!s->IsActiveAndEnabled()) {
                // Clearing the flag lets List enter the source again later. One that is disabled
                // and enabled between two passes is still listed and is not entered twice.
                s->listed_ = false;
                continue;
            }
            s->Advance(dt);
            sources[kept++] = r;
        }
        sources.resize(kept);
    }

    static void List(AudioSource& source) {
        if (!source.listed_) {
            source.listed_ = true;
            Sources().emplace_back(&source);
        }
    }
};

// The setters call this before clamping, since std::clamp would let NaN through; on false they
// leave the field as it was.
bool AudioSource::Finite(const char* what, float value) const {
    if (!std::isfinite(value)) {
        Log::Error(std::string("AudioSource: the ") + what + " of '" + Name() + "' must be finite");
        return false;
    }
    return true;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Also returns the position to 0, so a time within the old clip is not carried over to the new
    // one. The new clip does not start by itself.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (Finite("volume", volume)) {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSource::SetPitch(float pitch) {
    if (Finite("pitch", pitch)) {
        pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    }
}

void AudioSource::SetSpatialBlend(float blend) {
    if (Finite("spatial blend", blend)) {
        spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    }
}

void AudioSource::SetDopplerLevel(float level) {
    if (Finite("doppler level", level)) {
        dopplerLevel_ = std::clamp(level, 0.0f, 5.0f);
    }
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) {
        return;
    }
    // Play on a paused source restarts it; UnPause is the way to resume. When stopped, a position
    // set beforehand is kept: SetTime(2) and then Play begins at 2 seconds, if the clip is that
    // long.
    if (playing_ || paused_) {
        time_ = 0.0f;
    }
    playing_ = true;
    paused_ = false;
    ++playCount_;
    AudioSystem::List(*this);
    // A clip with no length still counts in playCount_, but ends here without waiting for the next
    // frame. The negated test catches a NaN length too.
    if (!(clip_->Length() > 0.0f)) {
        Stop();
    }
}

void AudioSource::Pause() {
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    // Acts only after a Pause, so it cannot start a source that was stopped.
    if (paused_) {
        paused_ = false;
        playing_ = true;
    }
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (Finite("time", seconds)) {
        // Without a clip the range is 0 to 0, so the position becomes 0.
        time_ = std::clamp(seconds, 0.0f, clip_ ? clip_->Length() : 0.0f);
    }
}

float AudioSource::AudibleVolume() const {
    // Muting affects only this result: Advance does not look at mute_, so a muted source keeps
    // moving and can reach its end.
    return playing_ && !mute_ ? volume_ * AudioListener::Volume() : 0.0f;
}

void AudioSource::Advance(float seconds) {
    if (!playing_ || !clip_) {
        return;
    }
    const float length = clip_->Length();
    // At pitch 2 a frame of 0.5 seconds moves the position by 1 second; at pitch 0 it stands still
    // while the source still counts as playing.
    time_ += seconds * pitch_;
    // A position within the epsilon of the end counts as the end, so rounding in the summed frame
    // times does not cost an extra frame.
    if (time_ + static_cast<float>(kTimeEpsilon) < length) {
        return;
    }
    if (loop_ && length > 0.0f) {
        // Keeps the overshoot, so a loop does not drift: with length 2, a time of 2.3 becomes 0.3.
        // A frame longer than the clip wraps several times at once.
        time_ = std::fmod(time_, length);
        // A position just short of the end passes through fmod unchanged, so it is taken to the
        // start here.
        if (length - time_ <= static_cast<float>(kTimeEpsilon)) {
            time_ = 0.0f;
        }
    } else {
        Stop();
    }
}

void AudioSource::OnEnable() {
    AudioSystem::List(*this);
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

namespace {

// The constant exists for its initialiser: the system is added while the program's statics are set
// up, and the comma expression then yields true.
[[maybe_unused]] const bool kAudioSystem =
    (Loop::AddSystem(
         FrameStep::Clocks, "Audio", [] { AudioSystem::Advance(); }, 10),
     true);

// Makes the getter and setter of a field from two member functions. False means the JSON value has
// the wrong type and the source is untouched. True says only that the type fits, as the member
// function may still clamp or refuse the number: 5 for the volume gives true and stores 1.
template <class Get, class Set>
auto NumberField(Get get, Set set) {
    return std::make_pair(std::function<nlohmann::json(const AudioSource&)>(
                              [get](const AudioSource& s) { return nlohmann::json((s.*get)()); }),
                          std::function<bool(AudioSource&, const nlohmann::json&)>(
                              [set](AudioSource& s, const nlohmann::json& v) {
                                  if (!v.is_number()) {
                                      return false;
                                  }
                                  (s.*set)(v.get<float>());
                                  return true;
                              }));
}

// The same for booleans, and strict about them: the numbers 0 and 1 are refused.
template <class Get, class Set>
auto FlagField(Get get, Set set) {
    return std::make_pair(std::function<nlohmann::json(const AudioSource&)>(
                              [get](const AudioSource& s) { return nlohmann::json((s.*get)()); }),
                          std::function<bool(AudioSource&, const nlohmann::json&)>(
                              [set](AudioSource& s, const nlohmann::json& v) {
                                  if (!v.is_boolean()) {
                                      return false;
                                  }
                                  (s.*set)(v.get<bool>());
                                  return true;
                              }));
}

}  // namespace

TOWER_REGISTER_TYPE(engine::AudioSource, type) {
    // The fields go through the public setters, so loaded values meet the same checks and clamps
    // as values set from code.
    const auto volume = NumberField(&AudioSource::Volume, &AudioSource::SetVolume);
    const auto pitch = NumberField(&AudioSource::Pitch, &AudioSource::SetPitch);
    const auto blend = NumberField(&AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend);
    const auto doppler = NumberField(&AudioSource::DopplerLevel, &AudioSource::SetDopplerLevel);
    const auto loop = FlagField(&AudioSource::Loop, &AudioSource::SetLoop);
    const auto mute = FlagField(&AudioSource::Mute, &AudioSource::SetMute);
    const auto awake = FlagField(&AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake);
    type.Base<Component>()
        .Field("volume", typeid(float), volume.first, volume.second)
        .Field("pitch", typeid(float), pitch.first, pitch.second)
        .Field("spatialBlend", typeid(float), blend.first, blend.second)
        .Field("dopplerLevel", typeid(float), doppler.first, doppler.second)
        .Field("loop", typeid(bool), loop.first, loop.second)
        .Field("mute", typeid(bool), mute.first, mute.second)
        .Field("playOnAwake", typeid(bool), awake.first, awake.second);
}

TOWER_REGISTER_RESET(
    EngineAudioSources, [] { AudioSystem::Sources().clear(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
