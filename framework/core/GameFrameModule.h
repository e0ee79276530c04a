#pragma once

#include <functional>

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
    // Cleared when the entry drops the module, so that a walk already under way skips it.
    bool inEntry_ = false;
};

}  // namespace GameFramework
