/*
 * Gives an audio node its scene object and builds the actions that play under it. The constructor
 * creates the object, getAudioType reads the kind from the audio table, and NewAudio makes the
 * matching action without playing it. Destroy removes the object and then takes the node out of
 * AudioManager.
 */
#include "framework/presentation/AudioCompositeBase.h"

#include "engine/Destroy.h"
#include "framework/core/Utils.h"
#include "framework/presentation/AudioActions.h"
#include "framework/presentation/AudioManager.h"

namespace GameFramework {

AudioCompositeBase::AudioCompositeBase(engine::SceneObject* parent, std::int32_t nodeId,
                                       std::string_view name)
    : s_NodeId(nodeId) {
    engine::SceneObject* object = Utils::NewSceneObject(parent, name);
    s_AudioRoot = object;
    ownObject_ = object;
}

AudioCompositeBase::~AudioCompositeBase() = default;

void AudioCompositeBase::Destroy() {
    if (destroyed_) {
        return;
    }
    // Set before any teardown, so a second or nested call returns at once.
    destroyed_ = true;
    if (engine::SceneObject* own = ownObject_.Get()) {
        engine::Destroy(own);
    }
    ownObject_ = nullptr;
    s_AudioRoot = nullptr;
    // A spent node is forgotten, so its id and object do not stay taken.
    AudioManager::Instance().RemoveNode(s_NodeId, this);
}

AudioActionType AudioCompositeBase::getAudioType(std::int32_t audioId) {
    const AudioData* row = AudioManager::Instance().GetAudioData(audioId);
    // An id without a row falls back to Once; Play looks the row up again and stays silent if it
    // is still missing. The cast does not check the table's value.
    return row != nullptr ? static_cast<AudioActionType>(row->Ptype) : AudioActionType::Once;
}

std::shared_ptr<AudioActionBase> AudioCompositeBase::NewAudio(AudioActionType type, std::int32_t audioId,
                                                              AudioActionBase::AudioCall startCall,
                                                              AudioActionBase::AudioCall endCall) {
    // The object reference is empty after Destroy, and an action made then gets a null root and
    // does not play.
    engine::SceneObject* object = s_AudioRoot.Get();
    switch (type) {
        case AudioActionType::Once:
            return AudioActionBase::Make<AudioOnceAction>(object, audioId, std::move(startCall),
                                                          std::move(endCall));
        case AudioActionType::Loop:
            return AudioActionBase::Make<AudioLoopAction>(object, audioId, std::move(startCall),
                                                          std::move(endCall));
        case AudioActionType::Fade:
            return AudioActionBase::Make<AudioFadeAction>(object, audioId, std::move(startCall),
                                                          std::move(endCall));
        case AudioActionType::LoopFade:
            return AudioActionBase::Make<AudioLoopFadeAction>(object, audioId, std::move(startCall),
                                                              std::move(endCall));
    }
    // Reached when the type matches none of the cases, as an unexpected Ptype can; callers must be
    // ready for a null action.
    return nullptr;
}

}  // namespace GameFramework
