#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "framework/presentation/AudioCompositeBase.h"
#include "framework/presentation/AudioData.h"

namespace GameFramework {

// Interface sounds: one standing node of each kind, made on first use, playing lists of audio ids.
//   UIAudioManager::Instance().Play(AudioCompositeType::Parallel, {1000});
// Main thread only.
class UIAudioManager {
public:
    using PlayHandler = std::function<std::optional<AudioIds>(const AudioIds&)>;

    // Made on first use, and again after Destroy.
    static UIAudioManager& Instance();
    static void ResetInstance();

    // The action ids of the parallel node; nothing for the other kinds and for a kind without a
    // handler.
    std::optional<AudioIds> Play(AudioCompositeType type, const AudioIds& audioIds);
    void PauseAll(bool pause);
    void PauseParallerNode(bool pause);
    void StopParallelAudioByGUID(std::int32_t actionId);
    // Stops the parallel node's actions of that voice type (0: all); the node stays.
    void StopParallelNode(std::int32_t voiceType);
    // With true: stops the single node and forgets it.
    void StopSingleNode(bool stop);
    // Stops and forgets every node.
    void StopAll();
    // Drops the facade: the next Instance is a fresh one. Nothing of it may be used afterwards.
    void Destroy();

    const std::shared_ptr<AudioCompositeBase>& ParallelNode() const { return m_ParallelNode; }
    const std::shared_ptr<AudioCompositeBase>& SequenceNode() const { return m_SequenceNode; }
    const std::shared_ptr<AudioCompositeBase>& SingleNode() const { return m_SingleNode; }

private:
    void InitPlayHandlers();
    std::optional<AudioIds> PlayOn(std::shared_ptr<AudioCompositeBase>& node, AudioCompositeType type,
                                   const AudioIds& audioIds);

    std::shared_ptr<AudioCompositeBase> m_ParallelNode;
    std::shared_ptr<AudioCompositeBase> m_SequenceNode;
    std::shared_ptr<AudioCompositeBase> m_SingleNode;
    bool m_IsInit = false;
    std::map<AudioCompositeType, PlayHandler> m_PlayHandlers;
};

}  // namespace GameFramework
