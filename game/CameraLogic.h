#pragma once

#include <limits>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"
#include "framework/core/MsgDispatcher.h"

namespace GameName {

// The play scene's camera: it follows the falling character downwards only, holding
// `distanceYToPlayer` above it, and never goes below a floor just above the end pad. It stays
// put while the character bounces and while steering is off.
class CameraLogic final : public engine::Component {
public:
    // How far above the end pad the camera stops.
    static constexpr float kFloorAboveEnd = 6.0f;

    float distanceYToPlayer = 0.0f;
    engine::Ref<engine::Transform> player;
    engine::Vec3 CameraOriginnalPos{0.0f, 5.4f, -10.0f};
    engine::Vec3 tmpPos;
    float MinPosY = std::numeric_limits<float>::lowest();

    // A level's character was loaded: back to the start, with the new floor.
    void StartGame(const GameFramework::MsgArgs* args);
    // The camera's height for a character at `playerY`: unchanged until the character is
    // `distance` below it, then `distance` above the character but not below `floor`.
    static float FollowHeight(float cameraY, float playerY, float distance, float floor);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace GameName
