/*
 * Makes and removes the scene objects that carry audio sources, loads clips and draws random ids,
 * by way of Utils and LoadHelper.
 */
#include "framework/presentation/SoundHelper.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "framework/core/Utils.h"
#include "framework/resources/LoadHelper.h"

namespace GameFramework {

std::int32_t SoundHelper::RandomId(std::int32_t lowest, std::int32_t highest,
                                   std::span<const std::int32_t> excluded) {
    // With lowest 1, highest 4 and 2 excluded, the result is 1 or 3.
    return Utils::RandomId(lowest, highest, excluded);
}

engine::AudioSource* SoundHelper::CreateAudioSource(engine::SceneObject* parent, std::string_view name) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::SceneObject* object = Utils::NewSceneObject(parent, name);
    if (object == nullptr) {
        return nullptr;
    }
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

void SoundHelper::DestroyAudioSource(engine::AudioSource* source) {
    if (source != nullptr) {
        // Removes the whole object, not just the source: CreateAudioSource made it for that source
        // alone.
        engine::Destroy(source->GetObject());
    }
}

engine::Task<std::shared_ptr<engine::AudioClip>> SoundHelper::LoadAudioClip(const std::string& resPath) {
    using ClipTask = engine::Task<std::shared_ptr<engine::AudioClip>>;
    engine::TaskSource<std::shared_ptr<engine::AudioClip>> source;
    // The continuation completes its own copy of the source. A load without a result completes
    // with null, so the caller is not left waiting.
    LoadHelper::LoadSound(resPath).ContinueWith([source](const ClipTask& done) mutable {
        const auto* clip = done.Result();
        source.SetResult(clip != nullptr ? *clip : nullptr);
    });
    return source.GetTask();
}

}  // namespace GameFramework
