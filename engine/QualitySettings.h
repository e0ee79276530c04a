#pragma once

namespace engine {

enum class ShadowmaskMode { Shadowmask = 0, DistanceShadowmask = 1 };
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

// The renderer's quality settings as a game sets them. Nothing of the stand-in engine draws
// shadows or lights, so the values are kept for whoever reads them (a renderer, tests) and change
// nothing else.
struct QualitySettings {
    int qualityLevel = 0;
    int pixelLightCount = 4;
    ShadowmaskMode shadowmaskMode = ShadowmaskMode::DistanceShadowmask;
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    float shadowDistance = 150.0f;
    float shadowNearPlaneOffset = 3.0f;
    int vSyncCount = 1;

    // The settings in force; back to the defaults at each reset.
    static QualitySettings& Current();
};

}  // namespace engine
