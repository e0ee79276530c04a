#include "game/SoundMixing.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GlobalData.h"

TOWER_REGISTER_TYPE(GameName::SoundMixing, type) {
    type.Base<engine::Component>()
        .Field("audioSources", &GameName::SoundMixing::audioSources)
        .Field("mixTime", &GameName::SoundMixing::mixTime);
}

namespace GameName {

void SoundMixing::Start() {
    soundTimeArray.assign(audioSources.size(), 0.0f);
    soundPlayFlagArray.assign(audioSources.size(), false);
}

void SoundMixing::Update() {
    const float delta = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < soundPlayFlagArray.size(); ++i) {
        if (!soundPlayFlagArray[i]) {
            continue;
        }
        soundTimeArray[i] += delta;
        if (soundTimeArray[i] >= mixTime) {
            soundPlayFlagArray[i] = false;
        }
    }
}

void SoundMixing::PlaySound() {
    for (std::size_t i = 0; i < soundPlayFlagArray.size(); ++i) {
        if (soundPlayFlagArray[i]) {
            continue;
        }
        soundPlayFlagArray[i] = true;
        soundTimeArray[i] = 0.0f;
        if (GameFramework::GlobalData::SoundGameVolume() == 1.0f && i < audioSources.size()) {
            if (engine::AudioSource* source = audioSources[i].Get()) {
                source->Play();
            }
        }
        return;
    }
}

void SoundMixing::AutoSet() {
    audioSources.clear();
    for (engine::AudioSource* source : GetObject()->GetComponentsInChildren<engine::AudioSource>()) {
        audioSources.emplace_back(source);
    }
}

}  // namespace GameName
