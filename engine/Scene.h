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
// MarkPersistent live through scene loads; scenes loaded additively stand beside the active one
// until the next single load.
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

enum class LoadSceneMode {
    // Every object outside the persistent scene goes; the new scene becomes the active one.
    Single,
    // The new scene opens beside the others; the active scene stays.
    Additive,
};

// A scene load. It takes FramesToTake frames (1 unless set); when it finishes (at step 4) the
// scene is built: its objects wake once all of them exist. While activation is not allowed the
// progress stays at most 0.9 and the load stops short of its last frame, not done; allowing it
// lets the load finish at the next step 4.
class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string sceneName, LoadSceneMode mode, std::function<void()> build);
    const std::string& SceneName() const { return sceneName_; }
    LoadSceneMode Mode() const { return mode_; }

    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

    static constexpr float kAwaitingActivationProgress = 0.9f;

private:
    void Advance() override;
    void OnFinish() override;

    std::string sceneName_;
    LoadSceneMode mode_;
    std::function<void()> build_;
    bool allowActivation_ = true;
};

// Scenes by name: those registered with a builder that makes their objects in code, then those of
// the loaded bundles (see Bundle).
class SceneManager {
public:
    // Registers or replaces the builder of a scene.
    static void Register(std::string name, std::function<void()> build);
    // Whether a scene of this name is registered or held by a loaded bundle.
    static bool Has(std::string_view name);
    // Loads the scene at step 4 of the next frame. False (error line) for a scene that is neither
    // registered nor in a loaded bundle.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same, as an operation to await or watch. Null (error line) for an unknown scene, or one
    // whose bundle holds it in a form that cannot be read.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                              LoadSceneMode mode = LoadSceneMode::Single);

    static Scene& ActiveScene();
    static const std::string& ActiveSceneName();
    static Scene& PersistentScene();
    // The active scene, then the additively loaded ones in load order.
    static std::vector<Scene*> LoadedScenes();
};

}  // namespace engine
