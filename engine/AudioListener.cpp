/*
 * Holds the master volume as a single value shared by all listeners, which the engine reset puts
 * back to 1.
 */
#include "engine/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/TypeRegistry.h"

namespace engine {
namespace {

float& MasterVolume() {
    static float volume = 1.0f;
    return volume;
}

}  // namespace

float AudioListener::Volume() {
    return MasterVolume();
}

void AudioListener::SetVolume(float volume) {
    // Tested before the clamp, because std::clamp would let NaN through; a refused value leaves
    // the old volume in place.
    if (!std::isfinite(volume)) {
        Log::Error("AudioListener.SetVolume: the volume must be finite");
        return;
    }
    MasterVolume() = std::clamp(volume, 0.0f, 1.0f);
}

TOWER_REGISTER_TYPE(engine::AudioListener, type) {
    type.Base<Component>();
}

TOWER_REGISTER_RESET(
    EngineAudioListener, [] { MasterVolume() = 1.0f; }, ResetRegistry::kEnginePhase)

}  // namespace engine
