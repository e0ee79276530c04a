/*
 * Publishes the play scene's finder through a static reference that Awake fills and the registered
 * reset clears. Code that calls instance must allow for null.
 */
#include "game/GameObjFinder.h"

#include "engine/Camera.h"
#include "engine/ResetRegistry.h"
#include "engine/TypeRegistry.h"
#include "game/LevelGenerate.h"

TOWER_REGISTER_TYPE(GameName::GameObjFinder, type) {
    type.Base<engine::Component>()
        .Field("levelGenerate", &GameName::GameObjFinder::levelGenerate)
        .Field("SceneCamera", &GameName::GameObjFinder::SceneCamera)
        .Field("GarbageObjects", &GameName::GameObjFinder::GarbageObjects)
        .Field("jinbiSoundMixing", &GameName::GameObjFinder::jinbiSoundMixing)
        .Field("HamburgerSoundMixing", &GameName::GameObjFinder::HamburgerSoundMixing)
        .Field("HamburgerBigPrefab", &GameName::GameObjFinder::HamburgerBigPrefab);
}

namespace GameName {
namespace {

// A function-local static exists from its first use, so the reset below can touch it at any time.
engine::Ref<GameObjFinder>& InstanceRef() {
    static engine::Ref<GameObjFinder> instance;
    return instance;
}

}  // namespace

TOWER_REGISTER_RESET(GameObjFinder, [] { InstanceRef() = nullptr; })

GameObjFinder* GameObjFinder::instance() {
    return InstanceRef().Get();
}

void GameObjFinder::Awake() {
    // A finder that wakes later replaces the earlier one without a check.
    InstanceRef() = this;
}

}  // namespace GameName
