#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Rect.h"
#include "engine/Vec3.h"

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// Facts about the machine and the running application that tools show. Each starts from what this
// machine tells (Linux), or from the nearest fact where it tells nothing of the kind (no battery
// reads as unknown, the desktop is the device type); hosts and tests set any of them.
struct SystemFacts {
    std::string deviceUniqueId;
    std::string deviceName;
    std::string deviceType = "Desktop";
    std::string deviceModel;
    std::string processorType;
    int processorCount = 1;
    int processorFrequencyMHz = 0;
    int systemMemoryMB = 0;
    std::string operatingSystemFamily = "Linux";
    std::string operatingSystem;
    std::string batteryStatus = "Unknown";
    // 0 to 1; below 0 when the machine has no battery.
    float batteryLevel = -1;
    bool supportsAudio = true;
    bool supportsLocationService = false;
    bool supportsAccelerometer = false;
    bool supportsGyroscope = false;
    bool supportsVibration = false;
};

struct EnvironmentFacts {
    std::string productName = "BallTower";
    std::string companyName = "BallTower";
    std::string identifier = "com.balltower.game";
    std::string version = "1.0";
    std::string engineName = "Tower Engine";
    std::string engineVersion = "1.0";
    std::string systemLanguage = "ChineseSimplified";
    std::string cloudProjectId;
    std::string buildGuid;
    std::string internetReachability = "ReachableViaLocalAreaNetwork";
    std::string backgroundLoadingPriority = "Normal";
    bool isPlaying = true;
    bool splashScreenFinished = true;
    bool runInBackground = false;
    std::string installerName;
    std::string installMode = "DeveloperBuild";
    std::string sandboxType = "NotSandboxed";
    bool isMobilePlatform = false;
    bool isConsolePlatform = false;
    bool isEditor = false;
    bool isFocused = true;
    bool isBatchMode = false;
    std::string absoluteUrl;
    std::string consoleLogPath;
    std::string temporaryCachePath;
    int sceneCountInBuild = 0;
};

struct ScreenFacts {
    int refreshRate = 60;
    std::string orientation = "Portrait";
    bool fullScreen = true;
    std::string fullScreenMode = "FullScreenWindow";
    bool cursorVisible = true;
    std::string cursorLockState = "None";
    bool autorotateLandscapeLeft = false;
    bool autorotateLandscapeRight = false;
    bool autorotatePortrait = true;
    bool autorotatePortraitUpsideDown = false;
    // Empty means the whole screen.
    Rect safeArea;
    std::vector<Resolution> resolutions;
};

struct GraphicsFacts {
    int deviceId = 0;
    std::string deviceName = "Software Renderer";
    int vendorId = 0;
    std::string vendor = "BallTower";
    std::string deviceType = "Null";
    std::string deviceVersion = "Software 1.0";
    int memorySizeMB = 0;
    int shaderLevel = 0;
    int maximumLod = 2147483647;
    std::string renderPipeline;
    std::string activeTier = "Tier1";
    std::string activeColorGamut = "sRGB";
    std::string npotSupport = "Full";
    int maxTextureSize = 8192;
    int supportedRenderTargetCount = 1;
    std::string copyTextureSupport = "None";
    int maxCubemapSize = 0;
    int textureWrapMirrorOnce = 0;
    int multisampledTextures = 0;
    // The yes-or-no rows by their titles ("Multi Threaded", "Supports Shadows", ...); a title not
    // here reads false.
    std::map<std::string, bool, std::less<>> flags;
    bool Flag(std::string_view title) const;
};

struct QualityFacts {
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int level = 0;
    // Whether the last level change applied costly changes at once.
    bool lastChangeExpensive = false;
    std::string activeColorSpace = "Gamma";
    std::string desiredColorSpace = "Gamma";
    int maxQueuedFrames = 2;
    int pixelLightCount = 0;
    int masterTextureLimit = 0;
    std::string anisotropicFiltering = "Disable";
    int antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    float resolutionScalingFixedDpiFactor = 1;
    bool streamingMipmapsActive = false;
    bool streamingMipmapsAddAllCameras = true;
    float streamingMipmapsMemoryBudget = 512;
    int streamingMipmapsRenderersPerFrame = 512;
    int streamingMipmapsMaxLevelReduction = 2;
    int streamingMipmapsMaxFileIORequests = 1024;
    std::string shadowmaskMode = "Shadowmask";
    std::string shadows = "HardOnly";
    std::string shadowResolution = "Low";
    std::string shadowProjection = "StableFit";
    float shadowDistance = 50;
    float shadowNearPlaneOffset = 3;
    int shadowCascades = 1;
    float shadowCascade2Split = 0.33333334f;
    Vec3 shadowCascade4Split{0.06666667f, 0.2f, 0.46666667f};
    std::string blendWeights = "TwoBones";
    int vSyncCount = 0;
    float lodBias = 1;
    int maximumLodLevel = 0;
    int particleRaycastBudget = 4;
    int asyncUploadTimeSlice = 2;
    int asyncUploadBufferSize = 16;
    bool asyncUploadPersistentBuffer = true;
};

class DeviceInfo {
public:
    static SystemFacts& System();
    static EnvironmentFacts& Environment();
    static ScreenFacts& Screen();
    static GraphicsFacts& Graphics();
    static QualityFacts& Quality();
    // Out-of-range levels are ignored.
    static void SetQualityLevel(int level, bool applyExpensiveChanges);
    // The facts as this machine tells them.
    static void Reset();
};

}  // namespace engine
