#pragma once

#include <cstdint>

namespace engine {
class SceneObject;
}

namespace GameName {

class BlockPanel;

// What the level controller asks of the character, the in-game display, the result screen and
// the panels. The controller holds one; each part answers for itself, and the base answers as if
// the part were absent: no character, no display, nothing done. Opening the result screen goes to
// the window module by name.
class LevelControlLinks {
public:
    // The states the level puts the character into.
    static constexpr std::int32_t kBounceState = 2;
    static constexpr std::int32_t kDeadState = 8;

    virtual ~LevelControlLinks() = default;

    // --- The character ---
    // The character object of the running level, or null.
    virtual engine::SceneObject* Player() { return nullptr; }
    // Destroys the character object and forgets it.
    virtual void DestroyPlayer() {}
    // Forgets the objects shown and hidden by the character's height.
    virtual void ClearBlockBaseList() {}
    virtual void SetCurrentHeight(float /*endPosY*/) {}
    // Loads the character and lets the player steer.
    virtual void LevelStart() {}
    // The last tower panel passed, and its world height: where a revive puts the character.
    virtual void SetPassedPanel(std::int32_t /*panelIdx*/, float /*worldY*/) {}
    virtual void SetLevelProgress() {}
    virtual bool IsSuper() { return false; }
    virtual bool IsLongSuper() { return false; }
    // The super descent has started.
    virtual bool StartSuperMove() { return false; }
    // Panels the current super state may still break.
    virtual std::int32_t CanBreakPanelCount() { return 0; }
    virtual void SetCanBreakPanelCount(std::int32_t /*count*/) {}
    virtual void SuperEnd() {}
    virtual void SetPlayerState(std::int32_t /*state*/) {}
    virtual void HideDropEffect() {}
    // Super states entered in this level.
    virtual std::int32_t SuperCount() { return 0; }
    virtual void Relive() {}

    // --- The in-game display, when it is open (nothing otherwise) ---
    virtual void SetTipDisplay(bool active);
    virtual void SetBeginState();
    virtual void SetEndState();

    // --- The result screen ---
    // Opens "Proj_vhmqa.UI.MainMenu.SettleUI" with (coins, success).
    virtual void OpenSettleUI(std::int32_t coins, bool success);

    // --- Panels ---
    // A passed bonus layer shatters.
    virtual void FlyPrices(BlockPanel& /*panel*/) {}
    // The panel's blocks flash as a super state ends on it.
    virtual void Blingbling(BlockPanel& /*panel*/) {}
};

}  // namespace GameName
