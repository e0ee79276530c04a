/*
 * Turns a scene name into a load that runs over frames. SceneManager looks for a builder among the
 * World's registrations, then in the bundles, and starts a SceneLoadOperation with it. When that
 * operation finishes, it hands the name and the builder to the World, which the other static calls
 * also ask.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Bundle.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const Transform* t : roots_) {
        out.push_back(t->GetObject());
    }
    return out;
}

SceneLoadOperation::SceneLoadOperation(std::string sceneName, LoadSceneMode mode, std::function<void()> build)
    : AsyncOperation("scene:" + sceneName),
      sceneName_(std::move(sceneName)),
      mode_(mode),
      build_(std::move(build)) {}

void SceneLoadOperation::Advance() {
    // The + 1 counts the frame this call would complete: with 3 frames to take, the call that
    // finds 2 advanced is the last. Returning before the base Advance holds the load there, and
    // each later call tests again.
    const bool lastFrame = FramesAdvanced() + 1 >= FramesToTake();
    if (lastFrame && !allowActivation_) {
        SetProgress(kAwaitingActivationProgress);
        return;
    }
    AsyncOperation::Advance();
    // A long load can pass the cap before its last frame: 0.95 is lowered to 0.9, while 0.5 stays.
    if (!IsDone() && !allowActivation_) {
        SetProgress(std::min(Progress(), kAwaitingActivationProgress));
    }
}

void SceneLoadOperation::OnFinish() {
    if (mode_ == LoadSceneMode::Additive) {
        World::Get().AddScene(sceneName_, build_);
    } else {
        World::Get().SwitchScene(sceneName_, build_);
    }
}

void SceneManager::Register(std::string name, std::function<void()> build) {
    World::Get().RegisterScene(std::move(name), std::move(build));
}

bool SceneManager::Has(std::string_view name) {
    // True does not promise a load: a bundle may hold the scene yet give no builder for it.
    return World::Get().HasScene(name) || Bundle::HoldsScene(name);
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // True means that the load was started; the scene is not built yet.
    return LoadSceneAsync(name, mode) != nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                                 LoadSceneMode mode) {
    std::function<void()> build = World::Get().SceneBuilder(name);
    // A scene registered with an empty builder is still a known scene. The do-nothing builder
    // keeps it from falling through to the bundle lookup.
    if (!build && World::Get().HasScene(name)) {
        build = [] {
        };
    }
    if (!build) {
        const Bundle::SceneSource source = Bundle::FindScene(name);
        if (!source.found) {
            Log::Error("LoadScene: no scene named '" + name + "' is registered or in a loaded bundle");
            return nullptr;
        }
        if (!source.build) {
            return nullptr;
        }
        build = source.build;
    }
    auto operation = std::make_shared<SceneLoadOperation>(name, mode, std::move(build));
    AsyncOperation::Start(operation);
    return operation;
}

Scene& SceneManager::ActiveScene() {
    return World::Get().ActiveScene();
}

const std::string& SceneManager::ActiveSceneName() {
    return World::Get().ActiveScene().Name();
}

Scene& SceneManager::PersistentScene() {
    return World::Get().PersistentScene();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return World::Get().LoadedScenes();
}

}  // namespace engine
