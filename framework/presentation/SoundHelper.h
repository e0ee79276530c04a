#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Task.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace GameFramework {

// The object, clip and id work of the audio actions and the audio manager.
class SoundHelper {
public:
    // A random value in lowest to highest - 1 that is not excluded.
    static std::int32_t RandomId(std::int32_t lowest, std::int32_t highest,
                                 std::span<const std::int32_t> excluded = {});
    // A new object of that name under the parent carrying a source that does not play on its own;
    // null without a parent.
    static engine::AudioSource* CreateAudioSource(engine::SceneObject* parent, std::string_view name);
    // Destroys the source's object, when there is one.
    static void DestroyAudioSource(engine::AudioSource* source);
    // The clip of the bundle named by the path, or null (never a failed task).
    static engine::Task<std::shared_ptr<engine::AudioClip>> LoadAudioClip(const std::string& resPath);
};

}  // namespace GameFramework
