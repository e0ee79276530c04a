#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Delegate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/AudioData.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace GameFramework {

// Plays one row of the audio table on a source of its own, made under the node's object once the
// clip has loaded. The node learns through the start callback (the source plays) and the end
// callback (the action is over); both get the action id. An action follows the setting volume of
// its voice type while it lives. Made only through Make, which registers its per-frame handler and
// its "GlobalVolumeChange" listener; the node owns it. Main thread only.
class AudioActionBase : public std::enable_shared_from_this<AudioActionBase> {
public:
    using AudioCall = std::function<void(std::int32_t actionId)>;

    template <class T>
    static std::shared_ptr<T> Make(engine::SceneObject* nodeObject, std::int32_t audioId, AudioCall startCall,
                                   AudioCall endCall) {
        auto action = std::make_shared<T>();
        action->Construct(nodeObject, audioId, std::move(startCall), std::move(endCall));
        return action;
    }

    virtual ~AudioActionBase();
    AudioActionBase(const AudioActionBase&) = delete;
    AudioActionBase& operator=(const AudioActionBase&) = delete;

    // Starts the action; the source comes when the clip has loaded (at once when it is loaded).
    // Without a row or a node object the action stays silent and never ends by itself.
    void Play();
    void Pause(bool pause);
    bool IsPlaying() const;
    void Mute(bool mute);
    void Stop();
    // Removes the per-frame handler, the volume listener, any fade countdown and the source.
    void Dispose();

    std::int32_t GetAudioGuid() const { return s_AudioGuid; }
    engine::AudioSource* GetAudioSource() const;
    VoiceType S_VoiceType() const { return s_VoiceType; }
    bool IsDisposed() const { return disposed_; }

    virtual void RefreshAudioVolume(VoiceType voiceType, float value);

    // Drops the live-action bookkeeping without touching the engine (the reset between tests).
    static void ResetIds();

    // Whether the action behind a liveness token still exists: the per-frame handler and the
    // volume listener are bound to the action itself and skipped once it is gone.
    engine::DelegateOwnerToken LivenessToken() const { return {slot_, generation_}; }
    static bool IsAlive(const engine::DelegateOwnerToken& token);

    AudioActionBase();

protected:
    virtual void OnAwake() {}
    virtual void OnPause(bool /*pause*/) {}
    virtual void OnStop() = 0;
    virtual void OnUpdate() {}
    virtual void OnDispose();

    // What the kinds change in the common play: the source's name prefix, the values read from
    // the row before the load, the work after it (with or without a clip), the source's starting
    // volume and looping, and the work once the source plays.
    virtual const char* SourcePrefix() const = 0;
    virtual void BeforeLoad(const AudioData& /*row*/, float /*v*/, float /*s*/) {}
    virtual void AfterLoad(const AudioData& /*row*/, float /*v*/, float /*s*/) {}
    virtual float StartVolume(float v, float s) const { return v * s; }
    virtual bool Looping() const { return false; }
    virtual void OnSourcePlaying(engine::AudioSource& /*source*/) {}

    void OnStartCall();
    void OnEndCall();
    float GetSettingVolume() const;
    // Stops the source when there is one.
    void StopSource();

    std::int32_t s_UpdateId = 0;
    std::int32_t s_AudioId = 0;
    std::int32_t s_AudioGuid = 0;
    float s_Vol = 1.0f;
    VoiceType s_VoiceType = static_cast<VoiceType>(0);
    engine::Ref<engine::SceneObject> s_AudioRoot;
    engine::Ref<engine::AudioSource> s_audioSource;
    AudioCall s_StartCall;
    AudioCall s_EndCall;

private:
    void Construct(engine::SceneObject* nodeObject, std::int32_t audioId, AudioCall startCall,
                   AudioCall endCall);
    void OnPlay(const AudioData& row);
    void OnClipLoaded(const AudioData& row, float v, float s, const std::shared_ptr<engine::AudioClip>& clip);
    void AddVolumeListener();
    void RemoveVolumeListener();
    void OnGlobalVolumeChange(const MsgArgs* args);
    void OnTick();
    // The registrations an action keeps; also what the destructor undoes.
    void ReleaseRegistrations();

    EventHandler volumeListener_;
    bool listening_ = false;
    bool disposed_ = false;
    std::uint64_t slot_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace GameFramework

template <>
struct engine::DelegateOwner<GameFramework::AudioActionBase> {
    static DelegateOwnerToken Track(const GameFramework::AudioActionBase& action) {
        return action.LivenessToken();
    }
    static bool Alive(const DelegateOwnerToken& token) {
        return GameFramework::AudioActionBase::IsAlive(token);
    }
};
