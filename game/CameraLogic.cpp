/*
 * Moves the camera down after the character, one height decision per frame. The StartGame event
 * puts the camera at its opening position, takes the character's transform and sets the floor from
 * the level's end. Update then asks FollowHeight for the new height and changes only y.
 */
#include "game/CameraLogic.h"

#include <algorithm>

#include "engine/AssetJson.h"
#include "engine/TypeRegistry.h"
#include "game/GlobalEventType.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"

TOWER_REGISTER_TYPE(GameName::CameraLogic, type) {
    type.Base<engine::Component>()
        .Field("distanceYToPlayer", &GameName::CameraLogic::distanceYToPlayer)
        .Field("player", &GameName::CameraLogic::player)
        .Field(
            "CameraOriginnalPos", typeid(engine::Vec3),
            [](const GameName::CameraLogic& c) { return engine::asset_json::FromVec3(c.CameraOriginnalPos); },
            [](GameName::CameraLogic& c, const nlohmann::json& v) {
                // A value that does not convert leaves the default position in place and is
                // reported as false.
                const auto at = engine::asset_json::ToVec3(v);
                if (at) {
                    c.CameraOriginnalPos = *at;
                }
                return at.has_value();
            })
        .Field("MinPosY", &GameName::CameraLogic::MinPosY);
}

namespace GameName {

void CameraLogic::Start() {
    GameFramework::MsgDispatcher::AddEventListener(
        GlobalEventType::StartGame, GameFramework::EventHandler(this, &CameraLogic::StartGame));
}

void CameraLogic::OnDestroy() {
    // The handler is built from the same object and method as in Start, so that it matches the one
    // registered there.
    GameFramework::MsgDispatcher::RemoveEventListener(
        GlobalEventType::StartGame, GameFramework::EventHandler(this, &CameraLogic::StartGame));
}

void CameraLogic::StartGame(const GameFramework::MsgArgs* /*args*/) {
    const auto& control = GameFramework::ControlBase<PlayerControl>::I();
    if (engine::SceneObject* character = control->player.Get()) {
        player = character->GetTransform();
        GetTransform()->SetPosition(CameraOriginnalPos);
    }
    MinPosY = control->EndPosY + kFloorAboveEnd;
}

// With distance 6 and floor -20: camera 5 and character 0 are 5 apart, so 5 stays; character -2
// gives -2 + 6 = 4; character -30 would give -24, so the floor -20 wins.
float CameraLogic::FollowHeight(float cameraY, float playerY, float distance, float floor) {
    if (cameraY - playerY < distance) {
        return cameraY;
    }
    return std::max(floor, playerY + distance);
}

void CameraLogic::Update() {
    const auto& control = GameFramework::ControlBase<PlayerControl>::I();
    // Catches a character that was not there yet when StartGame ran. The floor is not touched
    // here; it comes from StartGame alone.
    if (!player) {
        if (engine::SceneObject* character = control->player.Get()) {
            player = character->GetTransform();
            GetTransform()->SetPosition(CameraOriginnalPos);
        }
    }
    engine::Transform* target = player.Get();
    if (target == nullptr || !GameFramework::ControlBase<LevelControl>::I()->CanControlMove ||
        control->PlayerState() == PlayerState::BounceState) {
        return;
    }
    engine::Transform* self = GetTransform();
    tmpPos = self->Position();
    const float height = FollowHeight(tmpPos.y, target->Position().y, distanceYToPlayer, MinPosY);
    // An exact comparison is enough, since FollowHeight hands back the very same value when
    // nothing should move.
    if (height != tmpPos.y) {
        tmpPos.y = height;
        self->SetPosition(tmpPos);
    }
}

}  // namespace GameName
