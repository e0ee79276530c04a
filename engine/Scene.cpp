#include "engine/Scene.h"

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

SceneLoadOperation::SceneLoadOperation(std::string sceneName)
    : AsyncOperation("scene:" + sceneName), sceneName_(std::move(sceneName)) {}

void SceneLoadOperation::OnFinish() {
    World::Get().SwitchScene(sceneName_);
}

void SceneManager::Register(std::string name, std::function<void()> build) {
    World::Get().RegisterScene(std::move(name), std::move(build));
}

bool SceneManager::Has(std::string_view name) {
    return World::Get().HasScene(name);
}

bool SceneManager::LoadScene(const std::string& name) {
    return LoadSceneAsync(name) != nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("LoadScene: no scene named '" + name + "' is registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(name);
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

}  // namespace engine
