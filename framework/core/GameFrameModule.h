#pragma once

#include <functional>
#include <memory>

namespace GameFramework {

class GameFrameEntry;

// Base of every framework module. A module class has a public constructor without arguments and
// registers itself with the type registry (with this base) so that the entry finds it by name.
class GameFrameModule {
public:
    virtual ~GameFrameModule() = default;

    // Set once the module has completed its initialisation.
    bool IsInitialized = false;
    // Set by GameFrameEntry::Initialize; the module calls it when its initialisation has completed.
    std::function<void()> InitializeOver;

    // The module's place in the entry's list: higher first.
    virtual int Priority() const { return 0; }

protected:
    friend class GameFrameEntry;

    virtual void OnInit() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void OnLateUpdate() {}
    virtual void OnShutdown() = 0;

    // Expires when the module is destroyed. A module that runs callbacks notes it first: a callback
    // may shut the framework down, which drops the module, and then nothing of it may be read.
    std::weak_ptr<const bool> LifeToken() const { return life_; }

    // Marks the initialisation complete and reports it.
    void CompleteInitialize() {
        IsInitialized = true;
        if (InitializeOver) {
            // A copy, since the callback may hand the module a new one.
            const std::function<void()> done = InitializeOver;
            done();
        }
    }

private:
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
    // Cleared when the entry drops the module, so that a walk already under way skips it.
    bool inEntry_ = false;
};

}  // namespace GameFramework
