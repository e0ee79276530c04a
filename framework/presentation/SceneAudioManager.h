#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/presentation/AudioCompositeBase.h"
#include "framework/presentation/AudioData.h"

namespace engine {
class SceneObject;
}

namespace GameFramework {

// Sounds at scene objects: one standing parallel node whose actions make their sources under the
// object given with each play.
//   SceneAudioManager::Instance().Play(AudioCompositeType::Parallel, ball, {1002});
// Main thread only.
class SceneAudioManager {
public:
    using PlayHandler = std::function<void(engine::SceneObject*, const AudioIds&)>;

    static SceneAudioManager& Instance();
    static void ResetInstance();

    // Only the parallel kind plays.
    void Play(AudioCompositeType type, engine::SceneObject* target, const AudioIds& audioIds);
    void PauseAll(bool pause);
    void PauseParallerNode(bool pause);
    // Stops and forgets the node.
    void StopAll();
    // Has the manager stop and forget the node, and forgets it too: the next play makes a new one.
    void Destroy();

    const std::shared_ptr<AudioCompositeBase>& ParallelNode() const { return m_ParallelNode; }

private:
    void InitSceneAudio();
    void InitPlayHandlers();
    void PlayParallel(engine::SceneObject* target, const AudioIds& audioIds);

    std::shared_ptr<AudioCompositeBase> m_ParallelNode;
    bool m_IsInit = false;
    std::map<AudioCompositeType, PlayHandler> m_PlayHandlers;
};

}  // namespace GameFramework
