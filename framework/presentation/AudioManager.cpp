/*
 * Holds the audio table and the live nodes, and looks after the scene objects they depend on.
 * Initialisation fills the table, hands the preload list to the platform service, then makes the
 * root and the listener; CreateNode makes the root itself if it comes first. Nodes are held here
 * by shared_ptr until they are removed, so a caller may drop its own reference. Teardown stops the
 * nodes before the root goes.
 */
#include "framework/presentation/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "engine/AudioListener.h"
#include "engine/Camera.h"
#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/KeywordEncryption.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/AudioComposites.h"
#include "framework/presentation/SoundHelper.h"
#include "framework/presentation/UIAudioManager.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/ConfigRead.h"

namespace GameFramework {

namespace {

std::unique_ptr<AudioManager>& InstanceSlot() {
    static std::unique_ptr<AudioManager> instance;
    return instance;
}

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

TOWER_REGISTER_RESET(AudioManager, [] { AudioManager::ResetInstance(); })

AudioManager& AudioManager::Instance() {
    std::unique_ptr<AudioManager>& slot = InstanceSlot();
    if (!slot) {
        slot = std::make_unique<AudioManager>();
    }
    return *slot;
}

// References obtained from Instance earlier dangle after this; the next Instance call builds a new
// manager.
void AudioManager::ResetInstance() {
    InstanceSlot().reset();
}

void AudioManager::InitAudioManager(const std::vector<AudioData>& rows) {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_AudioDatas.emplace();
    for (const AudioData& row : rows) {
        // For a repeated id the last row wins here, whereas LoadAudioConfig keeps the first and
        // logs an error.
        m_AudioDatas->insert_or_assign(row.id, row);
    }
    PreloadOnceAudio();
}

void AudioManager::InitAudioManager() {
    if (m_IsInit) {
        return;
    }
    LoadAudioConfig();
}

void AudioManager::LoadAudioConfig() {
    // Leaves m_IsInit false, so a later InitAudioManager can try again once the bundle is loaded.
    if (!ConfigRead::configRes) {
        CLog::Error("Audio:配置文件AB资源为null");
        return;
    }
    CLog::Log("Audio:设置音频数据");
    m_AudioDatas.emplace();
    if (std::optional<std::vector<AudioData>> rows = ConfigRead::LoadConfigList<AudioData>("AudioConfig")) {
        for (AudioData& row : *rows) {
            if (m_AudioDatas->contains(row.id)) {
                CLog::Error("表[音效表]中有相同键(" + std::to_string(row.id) + ")");
                continue;
            }
            const std::int32_t id = row.id;
            m_AudioDatas->emplace(id, std::move(row));
        }
    }
    // Set even when no list came back: the table is then empty, and further initialisation does
    // nothing until ClearNode.
    m_IsInit = true;
    PreloadOnceAudio();
}

// The pointer refers into the table itself, so it must not be kept past ClearNode or a new
// initialisation.
const AudioData* AudioManager::GetAudioData(std::int32_t audioId) const {
    if (!m_AudioDatas) {
        return nullptr;
    }
    const auto it = m_AudioDatas->find(audioId);
    return it == m_AudioDatas->end() ? nullptr : &it->second;
}

std::string AudioManager::GetAndroidAudioID(std::int32_t audioId) const {
    const auto it = m_AndroidAudioPaths.find(audioId);
    return it == m_AndroidAudioPaths.end() ? std::string() : it->second;
}

void AudioManager::PreloadOnceAudio() {
    engine::Log::Info("开始预加载音频");
    m_PreloadPaths.clear();
    if (m_AudioDatas) {
        const std::string game = KeywordEncryption::GetValue(AppSetting::MineGameName());
        for (const auto& [id, row] : *m_AudioDatas) {
            if (Lower(row.ResPath).find("audio/once") == std::string::npos) {
                continue;
            }
            // Lowercases the folder part and keeps the case of the file name: for
            // "Audio/Once/Click" the last slash is at 10 and cut is 11, giving "audio/once/Click"
            // after the platform and game prefix.
            const std::size_t slash = row.ResPath.rfind('/');
            const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
            const std::string path = AppSetting::PlatformName() + "/" + game + "/" +
                                     Lower(row.ResPath.substr(0, cut)) + row.ResPath.substr(cut);
            m_PreloadPaths += path + ",";
            m_AndroidAudioPaths[id] = path;
        }
    }
    SdkServices::Instance().PreloadEffect(m_PreloadPaths);
    InitAudioRoot();
}

void AudioManager::SetMusicGameVolume(VoiceType voiceType, float value) {
    if (voiceType == VoiceType::Sound) {
        GlobalData::SetSoundGameVolume(value);
    } else if (voiceType == VoiceType::Music) {
        GlobalData::SetMusicGameVolume(value);
    }
    // Sent after the value is stored, so a listener that reads the setting back gets the new one.
    MsgDispatcher::SendMessage("GlobalVolumeChange", MsgArgs{voiceType, value});
}

void AudioManager::SetGameVolume(float value) {
    SetMusicGameVolume(VoiceType::Music, value);
    SetMusicGameVolume(VoiceType::Sound, value);
}

std::shared_ptr<AudioCompositeBase> AudioManager::CreateNode(AudioCompositeType type,
                                                             engine::SceneObject* parent) {
    if (!m_AudioRoot) {
        engine::Log::Info("m_AudioRoot是空 播放音频");
        InitAudioRoot();
    }
    // An enum value cast from a number may be none of the three. Rejecting it here means the
    // switch below always makes a node and no id is drawn in vain.
    if (type != AudioCompositeType::Single && type != AudioCompositeType::Sequence &&
        type != AudioCompositeType::Parallel) {
        return nullptr;
    }
    // Ids run from 1 to 9999, so with 9999 nodes held there is no free one left to draw.
    if (m_AudioNodes.size() >= static_cast<std::size_t>(kNodeIdEnd - 1)) {
        CLog::Error("Audio:节点ID已用完(" + std::to_string(m_AudioNodes.size()) + ")");
        return nullptr;
    }
    std::vector<std::int32_t> taken;
    taken.reserve(m_AudioNodes.size());
    for (const auto& [id, node] : m_AudioNodes) {
        taken.push_back(id);
    }
    const std::int32_t id = SoundHelper::RandomId(1, kNodeIdEnd, taken);
    if (parent == nullptr) {
        parent = m_AudioRoot.Get();
    }
    const std::string number = std::to_string(id);
    std::shared_ptr<AudioCompositeBase> node;
    switch (type) {
        case AudioCompositeType::Single:
            node = std::make_shared<AudioSingle>(parent, id, "single_" + number);
            break;
        case AudioCompositeType::Sequence:
            node = std::make_shared<AudioSequence>(parent, id, "sequence_" + number);
            break;
        case AudioCompositeType::Parallel:
            node = std::make_shared<AudioParallel>(parent, id, "parallel_" + number);
            break;
    }
    AddNode(id, node);
    return node;
}

void AudioManager::AddNode(std::int32_t nodeId, std::shared_ptr<AudioCompositeBase> node) {
    if (node) {
        m_AudioNodes[nodeId] = std::move(node);
    }
}

// Ids are reused once free. Comparing the pointer keeps a node that is destroyed late from
// removing a newer one that drew the same id.
void AudioManager::RemoveNode(std::int32_t nodeId, const AudioCompositeBase* node) {
    const auto it = m_AudioNodes.find(nodeId);
    if (it != m_AudioNodes.end() && it->second.get() == node) {
        m_AudioNodes.erase(it);
    }
}

std::shared_ptr<AudioCompositeBase> AudioManager::GetNode(std::int32_t nodeId) const {
    const auto it = m_AudioNodes.find(nodeId);
    return it == m_AudioNodes.end() ? nullptr : it->second;
}

void AudioManager::DestroyNode(std::int32_t nodeId) {
    const auto it = m_AudioNodes.find(nodeId);
    if (it == m_AudioNodes.end()) {
        return;
    }
    // Taken out of the table before the stop, since a node being destroyed calls RemoveNode. The
    // local reference keeps it alive through both calls.
    std::shared_ptr<AudioCompositeBase> node = std::move(it->second);
    m_AudioNodes.erase(it);
    node->Stop(0);
    // A parallel node survives its stop; a forgotten one must not keep its object.
    node->Destroy();
}

void AudioManager::StopAndDestroyAll() {
    // Walks a local map, so RemoveNode calls cannot disturb the loop. A node created by a listener
    // meanwhile lands in the emptied member and is not destroyed by this pass.
    auto nodes = std::move(m_AudioNodes);
    m_AudioNodes.clear();
    for (const auto& [id, node] : nodes) {
        node->Stop(0);
        node->Destroy();
    }
}

// The root, the listener and the preload list stay; only Destroy removes the two objects.
void AudioManager::ClearNode() {
    StopAndDestroyAll();
    m_AudioDatas.reset();
    m_IsInit = false;
}

void AudioManager::Destroy() {
    SdkServices::Instance().End();
    // Nodes go before the root, because those created without a parent have their objects under
    // it.
    ClearNode();
    DestroyAudioRoot();
    DestroyAudioListener();
    UIAudioManager::Instance().Destroy();
}

void AudioManager::MoveAudioListen(AudioMode mode) {
    engine::Camera* camera = UICamera();
    // Made in either mode; with A3D, an existing listener stays where it is.
    CreateAudioListener();
    if (mode == AudioMode::A2D && camera != nullptr) {
        if (engine::AudioListener* listener = m_AudioListener.Get()) {
            listener->GetObject()->GetTransform()->SetParent(camera->GetObject()->GetTransform(), true);
        }
    }
}

// The UI module must already be available when this runs; its camera may be null, which
// MoveAudioListen allows for.
engine::Camera* AudioManager::UICamera() {
    return GameFrameEntry::GetModule<UIModule>()->UICamera.Get();
}

void AudioManager::CreateAudioRoot() {
    if (m_AudioRoot) {
        return;
    }
    engine::SceneObject* root = engine::SceneObject::Create("AudioRoot");
    engine::MarkPersistent(root);
    m_AudioRoot = root;
}

void AudioManager::InitAudioRoot() {
    CreateAudioRoot();
    MoveAudioListen(AudioMode::A2D);
}

void AudioManager::CreateAudioListener() {
    if (m_AudioListener) {
        return;
    }
    engine::SceneObject* object = engine::SceneObject::Create("AudioListener");
    m_AudioListener = object->AddComponent<engine::AudioListener>();
}

void AudioManager::DestroyAudioRoot() {
    if (engine::SceneObject* root = m_AudioRoot.Get()) {
        engine::Destroy(root);
    }
    // Cleared at once, so a later CreateAudioRoot makes a new root instead of keeping the
    // destroyed one.
    m_AudioRoot = nullptr;
}

void AudioManager::DestroyAudioListener() {
    if (engine::AudioListener* listener = m_AudioListener.Get()) {
        // Destroys the object that carries the listener, not just the component.
        engine::Destroy(listener->GetObject());
    }
    m_AudioListener = nullptr;
}

}  // namespace GameFramework
