#pragma once

#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace GameName {

// One sound played often (coins, food) over several sources: a source stays reserved for
// mixTime seconds after it started, so with k sources at most k plays start within that time and
// further requests are dropped rather than cutting a play short.
class SoundMixing final : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    float mixTime = 0.3f;
    // Per source: seconds since it was started, and whether it is reserved.
    std::vector<float> soundTimeArray;
    std::vector<bool> soundPlayFlagArray;

    // Reserves the first free source and plays it while the sound volume is full; with the sound
    // off the source is reserved all the same.
    void PlaySound();
    // Takes every audio source of the object and its children.
    void AutoSet();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace GameName
