/*
 * Widens an orthographic camera at start when the screen is too narrow for devWidth.
 */
#include "framework/presentation/ScreenFitCamera.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::ScreenFitCamera, type) {
    type.Base<engine::Component>()
        .Field("devWidth", &ScreenFitCamera::devWidth)
        .Field("devHeight", &ScreenFitCamera::devHeight);
}

void ScreenFitCamera::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        return;
    }
    const float size = camera->OrthographicSize();
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The size is half the view height, so the visible width is 2 * size * aspect: size 5 on 1080
    // x 1920 (aspect 0.5625) shows 5.625 units, less than 7.2, and the size becomes 7.2 / 1.125 =
    // 6.4.
    if (devWidth > 2.0f * size * aspect) {
        camera->SetOrthographicSize(devWidth / (aspect * 2.0f));
    }
}

}  // namespace GameFramework
