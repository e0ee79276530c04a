/*
 * Connects the level controller to the character by forwarding each call to the PlayerControl
 * instance, with light checks where a value could be stale or out of range. Install places the
 * adapter in LevelControl's links and hands it the links found there. It keeps no character state
 * of its own, so answers reflect PlayerControl at the moment of the call.
 */
#include "game/PlayerControlLevelLinks.h"

#include "engine/Destroy.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"

namespace GameName {
namespace {

PlayerControl& Control() {
    return *GameFramework::ControlBase<PlayerControl>::I();
}

}  // namespace

// A null argument is replaced by a default links object, so next_ is not null after construction.
PlayerLevelLinks::PlayerLevelLinks(std::shared_ptr<LevelControlLinks> next)
    : next_(next ? std::move(next) : std::make_shared<LevelControlLinks>()) {}

void PlayerLevelLinks::Install() {
    auto& links = GameFramework::ControlBase<LevelControl>::I()->links;
    // The type check makes repeated calls harmless: an adapter already in place is not wrapped in
    // a second one.
    if (dynamic_cast<PlayerLevelLinks*>(links.get()) == nullptr) {
        links = std::make_shared<PlayerLevelLinks>(links);
    }
}

engine::SceneObject* PlayerLevelLinks::Player() {
    engine::SceneObject* character = Control().player.Get();
    // A destroyed character is reported as null, the same rule PlayerControl::Host applies.
    return character != nullptr && !character->IsDestroyed() ? character : nullptr;
}

void PlayerLevelLinks::DestroyPlayer() {
    engine::Destroy(Control().player.Get());
    // Cleared at once, so the controller's next Host call finds no character.
    Control().player = nullptr;
}

void PlayerLevelLinks::ClearBlockBaseList() {
    Control().ClearBlockBaseList();
}

void PlayerLevelLinks::SetCurrentHeight(float endPosY) {
    Control().SetCurrentHeight(endPosY);
}

void PlayerLevelLinks::LevelStart() {
    Control().LevelStart();
}

// The index feeds the progress display and the height becomes the revive point, so both are
// updated together.
void PlayerLevelLinks::SetPassedPanel(std::int32_t panelIdx, float worldY) {
    Control().curPassPanelIdx = panelIdx;
    Control().LastPassedPanelPosY = worldY;
}

void PlayerLevelLinks::SetLevelProgress() {
    Control().SetLevelProgress();
}

bool PlayerLevelLinks::IsSuper() {
    return Control().isSuper;
}

bool PlayerLevelLinks::IsLongSuper() {
    return Control().IsLongSuper();
}

bool PlayerLevelLinks::StartSuperMove() {
    return Control().StartSuperMove();
}

std::int32_t PlayerLevelLinks::CanBreakPanelCount() {
    return Control().CanBreakPanelCount;
}

void PlayerLevelLinks::SetCanBreakPanelCount(std::int32_t count) {
    Control().CanBreakPanelCount = count;
}

void PlayerLevelLinks::SuperEnd() {
    Control().SuperEnd();
}

void PlayerLevelLinks::SetPlayerState(std::int32_t state) {
    // Numbers outside IdelState to DeadState are ignored before the cast. Valid ones go through
    // the PlayerState setter, which skips a state already active unless it is IdelState.
    if (state >= static_cast<std::int32_t>(PlayerState::IdelState) &&
        state <= static_cast<std::int32_t>(PlayerState::DeadState)) {
        Control().PlayerState(static_cast<GameName::PlayerState>(state));
    }
}

void PlayerLevelLinks::HideDropEffect() {
    Control().HideDropEffect();
}

std::int32_t PlayerLevelLinks::SuperCount() {
    return Control().SuperCount;
}

void PlayerLevelLinks::Relive() {
    Control().Relive();
}

}  // namespace GameName
