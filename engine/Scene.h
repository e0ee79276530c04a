#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class SceneObject;
class Transform;

// A loaded scene: its name and its root objects in sibling order. There is always an active scene
// (an unnamed empty one at start-up) and the persistent scene, where objects marked with
// MarkPersistent live through scene loads.
class Scene {
    struct Key {
        explicit Key() = default;
    };

public:
    Scene(Key, std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    bool IsPersistent() const { return persistent_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<SceneObject*> RootObjects() const;

    static constexpr std::string_view kPersistentName = "Persistent";

private:
    friend class World;
    friend class Transform;

    std::string name_;
    bool persistent_;
    std::vector<Transform*> roots_;
};

// A scene load by name. When it finishes (at step 4), every object outside the persistent scene
// is destroyed, the new scene becomes active and its builder makes its objects; they wake once
// all of them exist.
class SceneLoadOperation final : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName);
    const std::string& SceneName() const { return sceneName_; }

private:
    void OnFinish() override;
    std::string sceneName_;
};

// Scenes by name. Until scenes come from bundles, each is registered with a builder that makes
// its objects in code.
class SceneManager {
public:
    // Registers or replaces the builder of a scene.
    static void Register(std::string name, std::function<void()> build);
    static bool Has(std::string_view name);
    // Replaces the active scene at step 4 of the next frame. False (error line) for a scene that
    // is not registered.
    static bool LoadScene(const std::string& name);
    // The same, as an operation to await or watch; it takes FramesToTake frames (1 by default).
    // Null (error line) for a scene that is not registered.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    static Scene& ActiveScene();
    static const std::string& ActiveSceneName();
    static Scene& PersistentScene();
};

}  // namespace engine
