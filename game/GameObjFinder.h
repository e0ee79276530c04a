#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/SoundMixing.h"

namespace engine {
class Camera;
}

namespace GameName {

class LevelGenerate;

// The play scene's registry of the objects that game code finds by role. `instance` is the
// registry that woke last; it is null until the play scene has loaded.
class GameObjFinder final : public engine::Component {
public:
    static GameObjFinder* instance();

    engine::Ref<LevelGenerate> levelGenerate;
    engine::Ref<engine::Camera> SceneCamera;
    // Parent of the pieces of shattered panels.
    engine::Ref<engine::Transform> GarbageObjects;
    engine::Ref<SoundMixing> jinbiSoundMixing;
    engine::Ref<SoundMixing> HamburgerSoundMixing;
    engine::Ref<engine::SceneObject> HamburgerBigPrefab;

protected:
    void Awake() override;
};

}  // namespace GameName
