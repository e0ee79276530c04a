/*
 * Carries one sound from its audio-table row to a playing engine source and on to its release.
 * Make calls Construct, which assigns an id and registers a tick handler and a volume listener;
 * Play reads the row and requests the clip, and OnClipLoaded builds the source and starts it.
 * Derived kinds shape these steps through virtual hooks and decide in OnStop when the action ends.
 * Once disposed_ is set, ticks, volume messages and finished loads are ignored. A shared slot
 * table tells handlers whether their action still exists.
 */
#include "framework/presentation/AudioActionBase.h"

#include <limits>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UpdateManager.h"
#include "framework/presentation/AudioManager.h"
#include "framework/presentation/SoundHelper.h"

namespace GameFramework {

namespace {

constexpr std::string_view kGlobalVolumeChange = "GlobalVolumeChange";

// Action ids count up and skip 0, so no two live actions share one.
std::int32_t& LastGuid() {
    static std::int32_t last = 0;
    return last;
}

std::int32_t NextGuid() {
    std::int32_t& last = LastGuid();
    // At the largest 32-bit value the next id is 1, because adding one would overflow a signed
    // integer.
    last = last == std::numeric_limits<std::int32_t>::max() ? 1 : last + 1;
    return last;
}

// Liveness of actions by slot: a slot's generation moves on when its action goes, so a handler
// bound to a gone action is skipped without touching it. Bookkeeping only, like the engine's
// object handles: it is not reset, as live actions may outlast a reset.
struct Slots {
    std::vector<std::uint64_t> generations;
    std::vector<std::uint64_t> free;
};

Slots& LiveSlots() {
    static Slots slots;
    return slots;
}

}  // namespace

// A fresh slot starts at generation 1, while a reused one keeps the number its last destructor
// raised. A token (0, 1) held for the earlier action therefore fails IsAlive once slot 0 is at
// generation 2.
AudioActionBase::AudioActionBase() {
    Slots& slots = LiveSlots();
    if (slots.free.empty()) {
        slot_ = slots.generations.size();
        slots.generations.push_back(1);
    } else {
        slot_ = slots.free.back();
        slots.free.pop_back();
    }
    generation_ = slots.generations[slot_];
}

bool AudioActionBase::IsAlive(const engine::DelegateOwnerToken& token) {
    const Slots& slots = LiveSlots();
    return token.first < slots.generations.size() && slots.generations[token.first] == token.second;
}

TOWER_REGISTER_RESET(AudioActionBase, [] { AudioActionBase::ResetIds(); })

void AudioActionBase::ResetIds() {
    LastGuid() = 0;
}

// Separate from the constructor because OnAwake is virtual, and a call made during base
// construction would not reach the derived override.
void AudioActionBase::Construct(engine::SceneObject* nodeObject, std::int32_t audioId, AudioCall startCall,
                                AudioCall endCall) {
    s_AudioRoot = nodeObject;
    s_AudioId = audioId;
    s_StartCall = std::move(startCall);
    s_EndCall = std::move(endCall);
    s_Vol = 1.0f;
    s_AudioGuid = NextGuid();
    OnAwake();
    AudioActionBase* self = this;
    s_UpdateId = UpdateManager::AddHandle(UpdateHandle(self, &AudioActionBase::OnTick));
    volumeListener_ = EventHandler(self, &AudioActionBase::OnGlobalVolumeChange);
    AddVolumeListener();
}

// Covers an action dropped without Dispose. After a Dispose the release does nothing, as the
// update id is 0 and the listening flag is false. The generation is raised before the slot is
// freed, so the slot's next user gets a new number.
AudioActionBase::~AudioActionBase() {
    ReleaseRegistrations();
    Slots& slots = LiveSlots();
    ++slots.generations[slot_];
    slots.free.push_back(slot_);
}

void AudioActionBase::OnTick() {
    if (!disposed_) {
        OnUpdate();
    }
}

void AudioActionBase::ReleaseRegistrations() {
    if (s_UpdateId != 0) {
        UpdateManager::RemoveHandleById(s_UpdateId);
        s_UpdateId = 0;
    }
    RemoveVolumeListener();
}

void AudioActionBase::Play() {
    if (disposed_) {
        return;
    }
    const AudioData* row = AudioManager::Instance().GetAudioData(s_AudioId);
    if (row == nullptr || !s_AudioRoot) {
        return;
    }
    // A row volume of zero or less counts as full volume. The voice type must be stored before
    // OnPlay, because GetSettingVolume chooses the setting by it.
    s_Vol = row->Vol > 0.0f ? row->Vol : 1.0f;
    s_VoiceType = row->VoiceType;
    OnPlay(*row);
}

void AudioActionBase::OnPlay(const AudioData& row) {
    const float v = row.Vol > 0.0f ? row.Vol : 1.0f;
    const float s = GetSettingVolume();
    BeforeLoad(row, v, s);
    // The continuation holds only a weak pointer, so a pending load does not keep the action
    // alive.
    std::weak_ptr<AudioActionBase> weak = weak_from_this();
    // The row is copied: the table may be reloaded before the clip comes.
    SoundHelper::LoadAudioClip(row.ResPath).ContinueWith([weak, row, v, s](const auto& done) {
        // An action stopped or dropped while its clip loaded stays silent.
        auto self = weak.lock();
        if (!self || self->disposed_) {
            return;
        }
        const auto* clip = done.Result();
        self->OnClipLoaded(row, v, s, clip != nullptr ? *clip : nullptr);
    });
}

void AudioActionBase::OnClipLoaded(const AudioData& row, float v, float s,
                                   const std::shared_ptr<engine::AudioClip>& clip) {
    // Runs ahead of the clip check so a derived kind can act without a clip, and ahead of
    // StartVolume, whose result in AudioOnceAction depends on the sound id set here.
    AfterLoad(row, v, s);
    if (!clip) {
        return;
    }
    engine::AudioSource* source = SoundHelper::CreateAudioSource(
        s_AudioRoot.Get(), std::string(SourcePrefix()) + std::to_string(s_AudioGuid));
    if (source == nullptr) {
        return;
    }
    source->SetSpatialBlend(row.Atype == 1 ? 0.0f : 1.0f);
    if (row.Atype == 2) {
        source->SetDopplerLevel(0.0f);
    }
    source->SetClip(clip);
    source->SetVolume(StartVolume(v, s));
    source->SetTime(static_cast<float>(row.StartTime));
    source->SetLoop(Looping());
    source->Play();
    // Must be stored before the hook: the fade kinds call StartFade from it, which returns at once
    // while s_audioSource is unset.
    s_audioSource = source;
    OnSourcePlaying(*source);
    OnStartCall();
}

void AudioActionBase::Pause(bool pause) {
    engine::AudioSource* source = s_audioSource.Get();
    if (source == nullptr) {
        return;
    }
    if (pause) {
        source->Pause();
    } else {
        source->UnPause();
    }
    OnPause(pause);
}

bool AudioActionBase::IsPlaying() const {
    const engine::AudioSource* source = s_audioSource.Get();
    return source != nullptr && source->IsPlaying();
}

void AudioActionBase::Mute(bool mute) {
    if (engine::AudioSource* source = s_audioSource.Get()) {
        source->SetMute(mute);
    }
}

// The action may still be live when this returns, since the fade kinds dispose only after their
// fade-out has finished.
void AudioActionBase::Stop() {
    if (disposed_) {
        return;
    }
    // The end callback may drop the last owner of this action.
    auto keep = shared_from_this();
    OnStop();
}

void AudioActionBase::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before anything is released, so a nested Dispose returns at once and later ticks or
    // loads find the action closed.
    disposed_ = true;
    ReleaseRegistrations();
    OnDispose();
}

void AudioActionBase::OnDispose() {
    SoundHelper::DestroyAudioSource(s_audioSource.Get());
    s_audioSource = nullptr;
}

engine::AudioSource* AudioActionBase::GetAudioSource() const {
    return s_audioSource.Get();
}

void AudioActionBase::OnStartCall() {
    if (s_StartCall) {
        s_StartCall(s_AudioGuid);
    }
}

void AudioActionBase::OnEndCall() {
    if (s_EndCall) {
        s_EndCall(s_AudioGuid);
    }
}

float AudioActionBase::GetSettingVolume() const {
    switch (s_VoiceType) {
        case VoiceType::Sound:
            return GlobalData::SoundGameVolume();
        case VoiceType::Music:
            return GlobalData::MusicGameVolume();
    }
    // Reached when the voice type is neither sound nor music; the row volume then applies
    // unscaled.
    return 1.0f;
}

void AudioActionBase::StopSource() {
    if (engine::AudioSource* source = s_audioSource.Get()) {
        source->Stop();
    }
}

void AudioActionBase::RefreshAudioVolume(VoiceType voiceType, float value) {
    engine::AudioSource* source = s_audioSource.Get();
    if (voiceType == s_VoiceType && source != nullptr) {
        // The row's volume is scaled by the setting: 0.5 in the row and a setting of 0.6 give 0.3.
        source->SetVolume(s_Vol * value);
    }
}

void AudioActionBase::AddVolumeListener() {
    // Dropping an earlier registration first keeps the action from being registered twice and
    // hearing each change twice.
    RemoveVolumeListener();
    MsgDispatcher::AddEventListener(kGlobalVolumeChange, volumeListener_);
    listening_ = true;
}

void AudioActionBase::RemoveVolumeListener() {
    if (listening_) {
        MsgDispatcher::RemoveEventListener(kGlobalVolumeChange, volumeListener_);
        listening_ = false;
    }
}

// Expects the voice type at index 0 and the new volume as a float at index 1; a shorter message or
// a null lookup is ignored.
void AudioActionBase::OnGlobalVolumeChange(const MsgArgs* args) {
    if (disposed_ || args == nullptr || args->size() < 2) {
        return;
    }
    const auto* voice = MsgArg<VoiceType>(args, 0);
    const auto* value = MsgArg<float>(args, 1);
    if (voice == nullptr || value == nullptr) {
        return;
    }
    RefreshAudioVolume(*voice, *value);
}

}  // namespace GameFramework
