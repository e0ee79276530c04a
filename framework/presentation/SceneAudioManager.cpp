/*
 * Plays, pauses and stops sounds at scene objects through one parallel node that AudioManager
 * creates on demand. Play sets itself up on its first call, looks up a handler by kind and so
 * reaches PlayParallel, which swaps a node the manager has dropped for a new one. The pause and
 * stop calls work on that same node and do nothing while there is none.
 */
#include "framework/presentation/SceneAudioManager.h"

#include "engine/ResetRegistry.h"
#include "framework/presentation/AudioManager.h"

namespace GameFramework {

namespace {

std::unique_ptr<SceneAudioManager>& InstanceSlot() {
    static std::unique_ptr<SceneAudioManager> instance;
    return instance;
}

}  // namespace

TOWER_REGISTER_RESET(SceneAudioManager, [] { SceneAudioManager::ResetInstance(); })

SceneAudioManager& SceneAudioManager::Instance() {
    std::unique_ptr<SceneAudioManager>& slot = InstanceSlot();
    if (!slot) {
        slot = std::make_unique<SceneAudioManager>();
    }
    return *slot;
}

void SceneAudioManager::ResetInstance() {
    InstanceSlot().reset();
}

void SceneAudioManager::Play(AudioCompositeType type, engine::SceneObject* target, const AudioIds& audioIds) {
    if (!m_IsInit) {
        InitSceneAudio();
    }
    // Kinds without a handler are ignored: Sequence, say, finds no entry and nothing sounds.
    const auto it = m_PlayHandlers.find(type);
    if (it != m_PlayHandlers.end()) {
        it->second(target, audioIds);
    }
}

void SceneAudioManager::InitSceneAudio() {
    InitPlayHandlers();
    AudioManager::Instance().MoveAudioListen(AudioMode::A3D);
    m_IsInit = true;
}

void SceneAudioManager::InitPlayHandlers() {
    m_PlayHandlers.clear();
    m_PlayHandlers[AudioCompositeType::Parallel] = [this](engine::SceneObject* target, const AudioIds& ids) {
        PlayParallel(target, ids);
    };
}

void SceneAudioManager::PlayParallel(engine::SceneObject* target, const AudioIds& audioIds) {
    // A node the manager no longer holds (cleared or shut down) plays nothing: make a new one.
    if (!m_ParallelNode || AudioManager::Instance().GetNode(m_ParallelNode->GetNodeId()) != m_ParallelNode) {
        m_ParallelNode = AudioManager::Instance().CreateNode(AudioCompositeType::Parallel, nullptr);
    }
    // The local copy keeps the node alive through the call even if m_ParallelNode is replaced or
    // emptied meanwhile.
    if (const auto node = m_ParallelNode) {
        node->Play(target, audioIds);
    }
}

void SceneAudioManager::PauseAll(bool pause) {
    PauseParallerNode(pause);
}

void SceneAudioManager::PauseParallerNode(bool pause) {
    if (const auto node = m_ParallelNode) {
        node->Pause(pause);
    }
}

void SceneAudioManager::StopAll() {
    // Moving empties m_ParallelNode before any stop runs, so code called from there already sees
    // no node.
    if (auto node = std::move(m_ParallelNode)) {
        if (AudioManager::Instance().GetNode(node->GetNodeId()) == node) {
            AudioManager::Instance().DestroyNode(node->GetNodeId());
        } else {
            // The manager does not hold this node, so it is stopped and destroyed here directly.
            node->Stop(0);
            node->Destroy();
        }
    }
}

void SceneAudioManager::Destroy() {
    if (auto node = std::move(m_ParallelNode)) {
        AudioManager::Instance().DestroyNode(node->GetNodeId());
        node->Destroy();
    }
}

}  // namespace GameFramework
