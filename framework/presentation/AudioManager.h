#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioListener.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/presentation/AudioData.h"

namespace engine {
class Camera;
}  // namespace engine

namespace GameFramework {

class AudioCompositeBase;

// The audio system's one owner: the audio table by id, the persistent root "AudioRoot" under
// which playback nodes are made, the listener, and every live node by node id. It stores the two
// setting volumes and announces each change ("GlobalVolumeChange") to the playing actions, and
// hands the sounds under "audio/once" to the platform side to preload. Main thread only.
//
//   AudioManager::Instance().InitAudioManager(rows);
//   auto node = AudioManager::Instance().CreateNode(AudioCompositeType::Parallel, nullptr);
//   node->Play({1000});
class AudioManager {
public:
    static AudioManager& Instance();
    // Back to a manager that was never used (the reset between tests); the engine objects are
    // left to the world's own reset.
    static void ResetInstance();

    // Node ids are drawn from 1 to this, excluded.
    static constexpr std::int32_t kNodeIdEnd = 10000;

    // The table from the given rows, then the platform preload; nothing once initialised.
    void InitAudioManager(const std::vector<AudioData>& rows);
    // The table "AudioConfig" of the loaded configuration bundle, then the preload.
    void InitAudioManager();
    // The row, or null (also before initialisation).
    const AudioData* GetAudioData(std::int32_t audioId) const;
    // The platform-side path of a preloaded sound, or "".
    std::string GetAndroidAudioID(std::int32_t audioId) const;

    // A new node of that kind under the parent (the root when none), registered under a free id;
    // null for another kind, or with an error line when every id is taken.
    std::shared_ptr<AudioCompositeBase> CreateNode(AudioCompositeType type, engine::SceneObject* parent);
    // Stops the node with every voice type, destroys it and forgets it; an id not held does nothing.
    void DestroyNode(std::int32_t nodeId);
    // Stops, destroys and forgets every node, empties the table and clears the initialisation.
    void ClearNode();
    // Shuts the audio system down: the platform's sounds, the nodes, the root, the listener and
    // the UI facade. A later initialisation starts afresh.
    void Destroy();
    // Makes sure the listener exists; A2D places it under the UI camera, when there is one.
    void MoveAudioListen(AudioMode mode);

    // Forgets the node held under the id when it is this one (nodes call it when destroyed).
    void RemoveNode(std::int32_t nodeId, const AudioCompositeBase* node);
    std::shared_ptr<AudioCompositeBase> GetNode(std::int32_t nodeId) const;
    std::size_t NodeCount() const { return m_AudioNodes.size(); }

    // Stores the setting volume of the voice type and announces it (for any voice type).
    void SetMusicGameVolume(VoiceType voiceType, float value);
    // Music, then sound.
    void SetGameVolume(float value);

    bool IsInit() const { return m_IsInit; }
    // The preload list of the last preload: each path followed by ",".
    const std::string& PreloadPaths() const { return m_PreloadPaths; }
    engine::SceneObject* AudioRoot() const { return m_AudioRoot.Get(); }
    engine::AudioListener* Listener() const { return m_AudioListener.Get(); }

private:
    static engine::Camera* UICamera();
    void LoadAudioConfig();
    void PreloadOnceAudio();
    void CreateAudioRoot();
    void InitAudioRoot();
    void CreateAudioListener();
    void DestroyAudioRoot();
    void DestroyAudioListener();
    void AddNode(std::int32_t nodeId, std::shared_ptr<AudioCompositeBase> node);
    // Every node out of the table, stopped and destroyed.
    void StopAndDestroyAll();

    engine::Ref<engine::AudioListener> m_AudioListener;
    engine::Ref<engine::SceneObject> m_AudioRoot;
    std::map<std::int32_t, std::shared_ptr<AudioCompositeBase>> m_AudioNodes;
    std::optional<std::map<std::int32_t, AudioData>> m_AudioDatas;
    std::map<std::int32_t, std::string> m_AndroidAudioPaths;
    bool m_IsInit = false;
    std::string m_PreloadPaths;
};

}  // namespace GameFramework
