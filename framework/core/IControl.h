#pragma once

namespace GameFramework {

// A game controller: a plain object (not an engine component) that the game logic module
// initialises, updates every frame and disposes of. ActiveUpdate is the controller's own flag;
// the module updates every registered controller whatever it says.
class IControl {
public:
    virtual ~IControl() = default;

    virtual bool ActiveUpdate() const = 0;
    virtual void ActiveUpdate(bool active) = 0;
    virtual void OnInit() = 0;
    virtual void Updata(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void OnDispose() = 0;
};

}  // namespace GameFramework
