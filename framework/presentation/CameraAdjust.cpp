/*
 * Enlarges the camera's view once, at start, when the screen is relatively taller than the design
 * size, so that the design width still fits. On other screens the factor is 1 and the view keeps
 * its size.
 */
#include "framework/presentation/CameraAdjust.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::CameraAdjust, type) {
    type.Base<engine::Component>()
        .Field("ManualWidth", &CameraAdjust::ManualWidth)
        .Field("ManualHeight", &CameraAdjust::ManualHeight);
}

void CameraAdjust::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        return;
    }
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    const auto manualWidth = static_cast<float>(ManualWidth);
    const auto manualHeight = static_cast<float>(ManualHeight);
    float fitHeight = manualHeight;
    if (height / width > manualHeight / manualWidth) {
        // Halves go to the even neighbour, as the default rounding mode does.
        fitHeight = std::nearbyint(manualWidth / width * height);
    }
    // A 720 x 1280 design on a 1080 x 2400 screen gives a fitHeight of 720 / 1080 * 2400 = 1600
    // and a factor of 1.25, so an orthographic size of 5 becomes 6.25.
    const float factor = fitHeight / manualHeight;
    if (camera->Orthographic()) {
        camera->SetOrthographicSize(camera->OrthographicSize() * factor);
    } else {
        camera->SetFieldOfView(camera->FieldOfView() * factor);
    }
}

}  // namespace GameFramework
