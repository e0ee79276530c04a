#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/presentation/AudioActionBase.h"
#include "framework/presentation/AudioData.h"

namespace GameFramework {

using AudioIds = std::vector<std::int32_t>;

// A playback node: turns audio ids into audio actions, one per sound, and decides when each plays
// and what follows its end. It has an object of its own, named after the node, under which its
// actions make their sources. Made by AudioManager::CreateNode. Main thread only.
class AudioCompositeBase : public std::enable_shared_from_this<AudioCompositeBase> {
public:
    AudioCompositeBase(engine::SceneObject* parent, std::int32_t nodeId, std::string_view name);
    virtual ~AudioCompositeBase();
    AudioCompositeBase(const AudioCompositeBase&) = delete;
    AudioCompositeBase& operator=(const AudioCompositeBase&) = delete;

    virtual void StopByGUID(std::int32_t /*actionId*/) {}
    // The action ids of a parallel node; nothing for the other kinds.
    virtual std::optional<AudioIds> Play(const AudioIds& audioIds) = 0;
    virtual std::optional<AudioIds> Play(engine::SceneObject* target, const AudioIds& audioIds) = 0;
    // 0 stops every voice type.
    virtual void Stop(std::int32_t voiceType) = 0;
    virtual void Pause(bool pause) = 0;
    // Drops the node's actions and destroys its own object; the manager forgets the node.
    virtual void Destroy();

    std::int32_t GetNodeId() const { return s_NodeId; }
    // Where the node's actions make their sources: its own object, or a play's target.
    engine::SceneObject* NodeObject() const { return s_AudioRoot.Get(); }
    engine::SceneObject* OwnObject() const { return ownObject_.Get(); }

protected:
    static AudioActionType getAudioType(std::int32_t audioId);
    std::shared_ptr<AudioActionBase> NewAudio(AudioActionType type, std::int32_t audioId,
                                              AudioActionBase::AudioCall startCall,
                                              AudioActionBase::AudioCall endCall);
    // A callback into this node that does nothing once the node is gone.
    template <class Node>
    AudioActionBase::AudioCall Bind(void (Node::*method)(std::int32_t)) {
        std::weak_ptr<AudioCompositeBase> weak = weak_from_this();
        return [weak, method](std::int32_t id) {
            if (auto self = std::static_pointer_cast<Node>(weak.lock())) {
                (self.get()->*method)(id);
            }
        };
    }

    std::int32_t s_NodeId = 0;
    engine::Ref<engine::SceneObject> s_AudioRoot;

private:
    // The node's own object, which a targeted play does not replace: destroying the node never
    // destroys a target.
    engine::Ref<engine::SceneObject> ownObject_;
    bool destroyed_ = false;
};

}  // namespace GameFramework
