/*
 * Plays sounds that belong to no scene object through three nodes: parallel, sequence and single.
 * Play registers the handlers on its first call and passes the ids to the one for the kind; PlayOn
 * then makes or replaces the node and plays on it. StopSingleNode and StopAll take nodes out of
 * their members before stopping them, so the next play creates new ones, while the other calls
 * leave the nodes in place.
 */
#include "framework/presentation/UIAudioManager.h"

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "framework/presentation/AudioManager.h"

namespace GameFramework {

namespace {

std::unique_ptr<UIAudioManager>& InstanceSlot() {
    static std::unique_ptr<UIAudioManager> instance;
    return instance;
}

// A node the manager no longer holds (cleared or shut down) plays nothing: make a new one.
bool Usable(const std::shared_ptr<AudioCompositeBase>& node) {
    // The manager must hold this very object under the id, not merely some node.
    return node && AudioManager::Instance().GetNode(node->GetNodeId()) == node;
}

// Stops the node, and has the manager forget and destroy it.
void StopAndForget(std::shared_ptr<AudioCompositeBase> node) {
    if (!node) {
        return;
    }
    if (Usable(node)) {
        AudioManager::Instance().DestroyNode(node->GetNodeId());
        return;
    }
    // The manager does not hold this node, so it is stopped and destroyed directly.
    node->Stop(0);
    node->Destroy();
}

}  // namespace

TOWER_REGISTER_RESET(UIAudioManager, [] { UIAudioManager::ResetInstance(); })

UIAudioManager& UIAudioManager::Instance() {
    std::unique_ptr<UIAudioManager>& slot = InstanceSlot();
    if (!slot) {
        slot = std::make_unique<UIAudioManager>();
    }
    return *slot;
}

void UIAudioManager::ResetInstance() {
    // References from Instance are invalid after this; the next Instance call makes a new object
    // that sets up its handlers again.
    InstanceSlot().reset();
}

void UIAudioManager::Destroy() {
    InstanceSlot().reset();
}

std::optional<AudioIds> UIAudioManager::Play(AudioCompositeType type, const AudioIds& audioIds) {
    if (!m_IsInit) {
        InitPlayHandlers();
        m_IsInit = true;
    }
    const auto it = m_PlayHandlers.find(type);
    if (it == m_PlayHandlers.end()) {
        // No handler for this kind: the caller gets nullopt, as it does when PlayOn cannot get a
        // node.
        return std::nullopt;
    }
    return it->second(audioIds);
}

void UIAudioManager::InitPlayHandlers() {
    m_PlayHandlers.clear();
    m_PlayHandlers[AudioCompositeType::Parallel] = [this](const AudioIds& ids) {
        // The member is passed by reference so that PlayOn can store a new node in it.
        return PlayOn(m_ParallelNode, AudioCompositeType::Parallel, ids);
    };
    m_PlayHandlers[AudioCompositeType::Sequence] = [this](const AudioIds& ids) {
        return PlayOn(m_SequenceNode, AudioCompositeType::Sequence, ids);
    };
    m_PlayHandlers[AudioCompositeType::Single] = [this](const AudioIds& ids) {
        return PlayOn(m_SingleNode, AudioCompositeType::Single, ids);
    };
}

std::optional<AudioIds> UIAudioManager::PlayOn(std::shared_ptr<AudioCompositeBase>& node,
                                               AudioCompositeType type, const AudioIds& audioIds) {
    if (!Usable(node)) {
        node = AudioManager::Instance().CreateNode(type, nullptr);
    }
    if (!node) {
        return std::nullopt;
    }
    // Held here: a listener of the sounds may drop the facade meanwhile.
    std::shared_ptr<AudioCompositeBase> playing = node;
    return playing->Play(audioIds);
}

void UIAudioManager::PauseAll(bool pause) {
    // All three are copied before the first Pause, so the loop needs no member even if the facade
    // is dropped meanwhile.
    const auto parallel = m_ParallelNode;
    const auto sequence = m_SequenceNode;
    const auto single = m_SingleNode;
    for (const auto& node : {parallel, sequence, single}) {
        if (node) {
            node->Pause(pause);
        }
    }
}

void UIAudioManager::PauseParallerNode(bool pause) {
    if (const auto node = m_ParallelNode) {
        node->Pause(pause);
    }
}

void UIAudioManager::StopParallelAudioByGUID(std::int32_t actionId) {
    if (const auto node = m_ParallelNode) {
        node->StopByGUID(actionId);
    }
}

void UIAudioManager::StopParallelNode(std::int32_t voiceType) {
    CLog::LogCode("StopParallelNode==StopParallelNode[" + std::to_string(voiceType) + "]");
    if (const auto node = m_ParallelNode) {
        // Unlike StopAll this keeps the node, and the next play uses it again as long as the
        // manager holds it.
        node->Stop(voiceType);
    }
}

void UIAudioManager::StopSingleNode(bool stop) {
    if (!stop || !m_SingleNode) {
        return;
    }
    // The by-value parameter takes the node over, so m_SingleNode is already empty when the stop
    // begins.
    StopAndForget(std::move(m_SingleNode));
}

void UIAudioManager::StopAll() {
    // Forgotten first: the stops run listeners that may drop this facade.
    auto parallel = std::move(m_ParallelNode);
    auto sequence = std::move(m_SequenceNode);
    auto single = std::move(m_SingleNode);
    StopAndForget(std::move(parallel));
    StopAndForget(std::move(sequence));
    StopAndForget(std::move(single));
}

}  // namespace GameFramework
