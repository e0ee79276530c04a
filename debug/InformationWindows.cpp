/*
 * Draws the debug console's information pages as label and value rows. Each page takes a facts
 * structure from engine::DeviceInfo or asks engine statics such as Time, Screen and World, then
 * opens a section, writes its rows in order and closes the section again. Numbers, flags and
 * rectangles pass through the DebugText helpers, and values with special cases pass through the
 * pages' own describing methods, which keep no state. The quality page goes beyond display: it
 * keeps a checkbox between draws and can set the engine's quality level.
 */
#include "debug/InformationWindows.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "debug/DebugText.h"
#include "engine/Device.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/gui/Gui.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/Utility.h"

namespace GameFramework {

using engine::gui::Gui;
using namespace DebugText;

namespace {

// Opens the box that holds a group of rows, with the heading above it rather than inside. Each
// call needs its EndSection before the next section or the end of the draw, because an unclosed
// vertical group would take in whatever is drawn after it.
void BeginSection(const char* heading) {
    Gui::Label(heading);
    Gui::BeginVertical("box");
}

void EndSection() {
    Gui::EndVertical();
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a PlatformKind is added. A value outside the listed ones reaches the last return and reads
// as LinuxPlayer.
std::string PlatformName(engine::PlatformKind kind) {
    switch (kind) {
        case engine::PlatformKind::Android:
            return "Android";
        case engine::PlatformKind::IPhone:
            return "IPhonePlayer";
        case engine::PlatformKind::Editor:
            return "LinuxEditor";
        case engine::PlatformKind::Desktop:
            return "LinuxPlayer";
    }
    return "LinuxPlayer";
}

std::string ReleasePlatformName(EReleasePlatform platform) {
    switch (platform) {
        case EReleasePlatform::RPAndroid:
            return "RPAndroid";
        case EReleasePlatform::RPGoogle:
            return "RPGoogle";
        case EReleasePlatform::RPIOS:
            return "RPIOS";
    }
    // A value without a name shows its number.
    return Number(static_cast<int>(platform));
}

// The framework's stored DPI; the screen's own while the framework has stored none, so that the
// page cannot fail before the version module has started.
float StoredDpi() {
    if (Utility::Converter::ScreenDpi > 0) {
        return Utility::Converter::ScreenDpi;
    }
    // The last resort of 96 keeps the result above zero when the screen reports no usable DPI;
    // Length relies on that, as it divides by it.
    return engine::Screen::Dpi() > 0 ? engine::Screen::Dpi() : 96.0f;
}

// Gives one length in three units, with inches as pixels over DPI and centimetres as inches times
// 2.54. At 96 DPI, 1920 pixels read "1920 px / 20.00 in / 50.80 cm".
std::string Length(int pixels) {
    const float dpi = StoredDpi();
    const float p = static_cast<float>(pixels);
    return Utility::Text::Format("{0} px / {1:F2} in / {2:F2} cm", pixels, p / dpi, p * 2.54f / dpi);
}

}  // namespace

// A negative level stands for an unknown battery, so it is tested before the conversion; 0 is a
// real reading and gives "0%".
std::string SystemInformationWindow::GetBatteryLevelString(float batteryLevel) const {
    if (batteryLevel < 0) {
        return "Unavailable";
    }
    // The level is a fraction of one. lround goes to the nearest whole percent instead of cutting
    // off: 0.876 becomes 87.6 and then "88%", where a plain cast would show 87.
    return Number(std::lround(static_cast<double>(batteryLevel) * 100)) + "%";
}

void SystemInformationWindow::OnDrawScrollableWindow() {
    const engine::SystemFacts& s = engine::DeviceInfo::System();
    BeginSection("<b>System Information</b>");
    DrawItem("Device Unique ID", s.deviceUniqueId);
    DrawItem("Device Name", s.deviceName);
    DrawItem("Device Type", s.deviceType);
    DrawItem("Device Model", s.deviceModel);
    DrawItem("Processor Type", s.processorType);
    DrawItem("Processor Count", Number(s.processorCount));
    // The facts carry bare numbers; MHz here and MB in the next row are text added by the page, so
    // a change of unit in the facts must be matched here.
    DrawItem("Processor Frequency", Number(s.processorFrequencyMHz) + " MHz");
    DrawItem("System Memory Size", Number(s.systemMemoryMB) + " MB");
    DrawItem("Operating System Family", s.operatingSystemFamily);
    DrawItem("Operating System", s.operatingSystem);
    DrawItem("Battery Status", s.batteryStatus);
    DrawItem("Battery Level", GetBatteryLevelString(s.batteryLevel));
    DrawItem("Supports Audio", Flag(s.supportsAudio));
    DrawItem("Supports Location Service", Flag(s.supportsLocationService));
    DrawItem("Supports Accelerometer", Flag(s.supportsAccelerometer));
    DrawItem("Supports Gyroscope", Flag(s.supportsGyroscope));
    DrawItem("Supports Vibration", Flag(s.supportsVibration));
    EndSection();
}

// Mixes three sources: most rows come from the Environment facts, while the release flag, the
// encryption and the channel come from the framework's GlobalData and AppSetting, and the platform
// and target frame rate are asked from the engine at draw time.
void EnvironmentInformationWindow::OnDrawScrollableWindow() {
    const engine::EnvironmentFacts& e = engine::DeviceInfo::Environment();
    BeginSection("<b>Environment Information</b>");
    DrawItem("Product Name", e.productName);
    DrawItem("Company Name", e.companyName);
    DrawItem("Game Identifier", e.identifier);
    DrawItem("正式包：", Flag(GlobalData::IsReleaseVersion()));
    // What the build really does with its bundles.
    DrawItem("资源是否加密：", AppSetting::IsReleaseAB ? "是" : "否");
    DrawItem("发布渠道：", ReleasePlatformName(AppSetting::EPlatformType));
    DrawItem("Application Version", e.version);
    DrawItem(e.engineName + " Version", e.engineVersion);
    DrawItem("Platform", PlatformName(engine::Device::Platform()));
    DrawItem("System Language", e.systemLanguage);
    DrawItem("Cloud Project Id", e.cloudProjectId);
    DrawItem("Build Guid", e.buildGuid);
    DrawItem("Target Frame Rate", Number(engine::Time::TargetFrameRate()));
    DrawItem("Internet Reachability", e.internetReachability);
    DrawItem("Background Loading Priority", e.backgroundLoadingPriority);
    DrawItem("Is Playing", Flag(e.isPlaying));
    DrawItem("Splash Screen Is Finished", Flag(e.splashScreenFinished));
    DrawItem("Run In Background", Flag(e.runInBackground));
    DrawItem("Install Name", e.installerName);
    DrawItem("Install Mode", e.installMode);
    DrawItem("Sandbox Type", e.sandboxType);
    DrawItem("Is Mobile Platform", Flag(e.isMobilePlatform));
    DrawItem("Is Console Platform", Flag(e.isConsolePlatform));
    DrawItem("Is Editor", Flag(e.isEditor));
    DrawItem("Is Focused", Flag(e.isFocused));
    DrawItem("Is Batch Mode", Flag(e.isBatchMode));
    EndSection();
}

// The two special values are compared first, because otherwise they would be printed like an
// ordinary timeout; what is left is shown as its number.
std::string ScreenInformationWindow::GetSleepTimeoutDescription(int sleepTimeout) const {
    if (sleepTimeout == engine::Screen::kNeverSleep) {
        return "Never Sleep";
    }
    if (sleepTimeout == engine::Screen::kSystemSetting) {
        return "System Setting";
    }
    return Number(sleepTimeout);
}

// A width of 1920, a height of 1080 and a rate of 60 give "1920 x 1080 @ 60Hz".
std::string ScreenInformationWindow::GetResolutionString(const engine::Resolution& r) const {
    return Utility::Text::Format("{0} x {1} @ {2}Hz", r.width, r.height, r.refreshRate);
}

// Joins the modes with a separator placed before each entry but the first, so there is none at
// either end. An empty list gives an empty string; two modes give "1280 x 720 @ 60Hz; 1920 x 1080
// @ 60Hz".
std::string ScreenInformationWindow::GetResolutionsString(
    const std::vector<engine::Resolution>& resolutions) const {
    std::string out;
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        out += (i > 0 ? "; " : "") + GetResolutionString(resolutions[i]);
    }
    return out;
}

std::string ScreenInformationWindow::GetCutoutsString(const std::vector<engine::Rect>& cutouts) const {
    std::string out;
    for (std::size_t i = 0; i < cutouts.size(); ++i) {
        out += (i > 0 ? "; " : "") + RectText(cutouts[i]);
    }
    return out;
}

void ScreenInformationWindow::OnDrawScrollableWindow() {
    const engine::ScreenFacts& s = engine::DeviceInfo::Screen();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // A safe area without a positive width and height counts as not reported, and the whole screen
    // from the origin is used instead. For a 1080 by 1920 screen and a 0 by 0 safe area the row
    // shows the rectangle with origin 0, 0, width 1080 and height 1920.
    const engine::Rect safeArea =
        s.safeArea.width > 0 && s.safeArea.height > 0
            ? s.safeArea
            : engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    BeginSection("<b>Screen Information</b>");
    DrawItem("Current Resolution", GetResolutionString({width, height, s.refreshRate}));
    DrawItem("Screen Width", Length(width));
    DrawItem("Screen Height", Length(height));
    // Shows the screen's own value, which may differ from the DPI behind the two length rows
    // above, since StoredDpi prefers the framework's stored one.
    DrawItem("Screen DPI", Utility::Text::Format("{0:F2}", engine::Screen::Dpi()));
    DrawItem("Screen Orientation", s.orientation);
    DrawItem("Is Full Screen", Flag(s.fullScreen));
    DrawItem("Full Screen Mode", s.fullScreenMode);
    DrawItem("Sleep Timeout", GetSleepTimeoutDescription(engine::Screen::SleepTimeout()));
    DrawItem("Cursor Visible", Flag(s.cursorVisible));
    DrawItem("Cursor Lock State", s.cursorLockState);
    DrawItem("Auto Landscape Left", Flag(s.autorotateLandscapeLeft));
    DrawItem("Auto Landscape Right", Flag(s.autorotateLandscapeRight));
    DrawItem("Auto Portrait", Flag(s.autorotatePortrait));
    DrawItem("Auto Portrait Upside Down", Flag(s.autorotatePortraitUpsideDown));
    DrawItem("Safe Area", RectText(safeArea));
    DrawItem("Support Resolutions", GetResolutionsString(s.resolutions));
    EndSection();
}

// The level packs the major and minor version as tens and units: 45 / 10 is 4 and 45 % 10 is 5,
// giving "Shader Model 4.5". A minor version above 9 does not fit this packing.
std::string GraphicsInformationWindow::GetShaderLevelString(int shaderLevel) const {
    return Utility::Text::Format("Shader Model {0}.{1}", shaderLevel / 10, shaderLevel % 10);
}

void GraphicsInformationWindow::OnDrawScrollableWindow() {
    const engine::GraphicsFacts& g = engine::DeviceInfo::Graphics();
    // The title serves both as the row's label and as the key for g.Flag, so rewording one of
    // these strings also changes which flag is looked up.
    auto flag = [&](const char* title) {
        DrawItem(title, Flag(g.Flag(title)));
    };
    BeginSection("<b>Graphics Information</b>");
    DrawItem("Device ID", Number(g.deviceId));
    DrawItem("Device Name", g.deviceName);
    DrawItem("Device Vendor ID", Number(g.vendorId));
    DrawItem("Device Vendor", g.vendor);
    DrawItem("Device Type", g.deviceType);
    DrawItem("Device Version", g.deviceVersion);
    DrawItem("Memory Size", Number(g.memorySizeMB) + " MB");
    flag("Multi Threaded");
    DrawItem("Shader Level", GetShaderLevelString(g.shaderLevel));
    DrawItem("Global Maximum LOD", Number(g.maximumLod));
    DrawItem("Global Render Pipeline", g.renderPipeline);
    DrawItem("Active Tier", g.activeTier);
    DrawItem("Active Color Gamut", g.activeColorGamut);
    DrawItem("NPOT Support", g.npotSupport);
    DrawItem("Max Texture Size", Number(g.maxTextureSize));
    DrawItem("Supported Render Target Count", Number(g.supportedRenderTargetCount));
    DrawItem("Copy Texture Support", g.copyTextureSupport);
    flag("Uses Reversed ZBuffer");
    DrawItem("Max Cubemap Size", Number(g.maxCubemapSize));
    // Rows appear in the order of the list. The flags are split over several loops because rows
    // that show a number stand between them.
    for (const char* title :
         {"Graphics UV Starts At Top", "Has Hidden Surface Removal On GPU",
          "Has Dynamic Uniform Array Indexing In Fragment Shaders", "Supports Sparse Textures",
          "Supports 3D Textures", "Supports Shadows", "Supports Raw Shadow Depth Sampling",
          "Supports Render To Cubemap", "Supports Compute Shader", "Supports Instancing",
          "Supports Image Effects", "Supports 2D Array Textures", "Supports Motion Vectors",
          "Supports Cubemap Array Textures", "Supports 3D Render Textures"}) {
        flag(title);
    }
    DrawItem("Supports Texture Wrap Mirror Once", Number(g.textureWrapMirrorOnce));
    for (const char* title : {"Supports GPU Fence", "Supports Async Compute"}) {
        flag(title);
    }
    DrawItem("Supports Multisampled Textures", Number(g.multisampledTextures));
    for (const char* title :
         {"Supports Async GPU Readback", "Supports 32bits Index Buffer", "Supports Hardware Quad Topology",
          "Supports Mip Streaming", "Supports Multisample Auto Resolve",
          "Supports Separated Render Targets Blend"}) {
        flag(title);
    }
    EndSection();
}

// The first count is taken from the world's loaded scenes and the second from the Environment
// facts, so the two can differ.
void SceneInformationWindow::OnDrawScrollableWindow() {
    engine::World& world = engine::World::Get();
    const engine::Scene& active = world.ActiveScene();
    BeginSection("<b>Scene Information</b>");
    DrawItem("Scene Count", Number(static_cast<long long>(world.LoadedScenes().size())));
    DrawItem("Scene Count In Build Settings", Number(engine::DeviceInfo::Environment().sceneCountInBuild));
    DrawItem("Active Scene Name", active.Name());
    // Scenes are built by name here: the name is the nearest thing to a path and an index.
    DrawItem("Active Scene Path", active.Name());
    DrawItem("Active Scene Build Index", Number(0));
    DrawItem("Active Scene Is Dirty", Flag(false));
    DrawItem("Active Scene Is Loaded", Flag(true));
    DrawItem("Active Scene Is Valid", Flag(true));
    DrawItem("Active Scene Root Count", Number(active.RootCount()));
    EndSection();
}

void PathInformationWindow::OnDrawScrollableWindow() {
    const engine::EnvironmentFacts& e = engine::DeviceInfo::Environment();
    std::string temporary = e.temporaryCachePath;
    if (temporary.empty()) {
        std::error_code error;
        // The overload with an error code reports failure through error instead of throwing. On
        // failure it returns an empty path, so the row is blank and the page still draws.
        temporary = std::filesystem::temp_directory_path(error).string();
    }
    BeginSection("<b>Path Information</b>");
    DrawItem("Data Path", engine::Device::DataFolder());
    DrawItem("Persistent Data Path", engine::Device::PersistentFolder());
    DrawItem("Streaming Assets Path", engine::Device::StreamingFolder());
    DrawItem("Temporary Cache Path", temporary);
    DrawItem("Console Log Path", e.consoleLogPath);
    EndSection();
}

// The test for 0 and below has to come first, because 0 is also less than 1 and would read
// "Slower". A scale of 0.5 gives "Slower", 2 gives "Faster", and exactly 1 is left over as
// "Normal".
std::string TimeInformationWindow::GetTimeScaleDescription(float timeScale) const {
    if (timeScale <= 0) {
        return "Pause";
    }
    if (timeScale < 1) {
        return "Slower";
    }
    if (timeScale > 1) {
        return "Faster";
    }
    return "Normal";
}

void TimeInformationWindow::OnDrawScrollableWindow() {
    using engine::Time;
    const float scale = Time::TimeScale();
    BeginSection("<b>Time Information</b>");
    DrawItem("Time Scale", Decimal(scale) + " [" + GetTimeScaleDescription(scale) + "]");
    DrawItem("Realtime Since Startup", Decimal(Time::RealtimeSinceStartup()));
    // The loop keeps one scaled and one real clock; the rows without a clock of their own show
    // the nearest of those.
    DrawItem("Time Since Level Load", Decimal(Time::TimeSinceStartup()));
    // With a time scale of 0 the scaled rows stand still while the unscaled ones below go on,
    // which helps to tell a paused game from a stuck one.
    DrawItem("Time", Decimal(Time::TimeSinceStartup()));
    DrawItem("Fixed Time", Decimal(Time::TimeSinceStartup()));
    DrawItem("Unscaled Time", Decimal(Time::RealtimeSinceStartup()));
    DrawItem("Fixed Unscaled Time", Decimal(Time::RealtimeSinceStartup()));
    DrawItem("Delta Time", Decimal(Time::DeltaTime()));
    DrawItem("Fixed Delta Time", Decimal(Time::FixedDeltaTime()));
    DrawItem("Unscaled Delta Time", Decimal(Time::UnscaledDeltaTime()));
    DrawItem("Fixed Unscaled Delta Time", Decimal(Time::FixedDeltaTime()));
    DrawItem("Smooth Delta Time", Decimal(Time::DeltaTime()));
    DrawItem("Maximum Delta Time", Decimal(0.33333334f));
    DrawItem("Maximum Particle Delta Time", Decimal(0.03f));
    DrawItem("Frame Count", Number(Time::FrameCount()));
    DrawItem("Rendered Frame Count", Number(Time::FrameCount()));
    DrawItem("Capture Framerate", Number(0));
    DrawItem("In Fixed Time Step", Flag(Time::InFixedStep()));
    EndSection();
}

// Draws four sections one after another, each closed before the next is opened so that their boxes
// do not nest. The first one is also a control.
void QualityInformationWindow::OnDrawScrollableWindow() {
    const engine::QualityFacts& q = engine::DeviceInfo::Quality();
    BeginSection("<b>Quality Level</b>");
    const int current = q.level;
    // A level outside the name list, such as -1 or any level with an empty list, gives a blank row
    // instead of an index past the end.
    DrawItem("Current Quality Level", current >= 0 && current < static_cast<int>(q.names.size())
                                          ? q.names[static_cast<std::size_t>(current)]
                                          : std::string());
    // The toggle's returned value is stored back in the member and handed in again at the next
    // draw. It stands before the grid, so a level picked below uses the value just read.
    m_ApplyExpensiveChanges =
        Gui::Toggle(m_ApplyExpensiveChanges, "Apply expensive changes on quality level change.");
    const int chosen = Gui::SelectionGrid(current, q.names, 3, Gui::CurrentSkin().Find("toggle"));
    // Keeps the level from being set again at every draw while the choice stays the same. With
    // level 2 and a click on entry 4, SetQualityLevel gets 4 together with the checkbox's value.
    if (chosen != current) {
        engine::DeviceInfo::SetQualityLevel(chosen, m_ApplyExpensiveChanges);
    }
    EndSection();

    BeginSection("<b>Rendering Information</b>");
    DrawItem("Active Color Space", q.activeColorSpace);
    DrawItem("Desired Color Space", q.desiredColorSpace);
    DrawItem("Max Queued Frames", Number(q.maxQueuedFrames));
    DrawItem("Pixel Light Count", Number(q.pixelLightCount));
    DrawItem("Master Texture Limit", Number(q.masterTextureLimit));
    DrawItem("Anisotropic Filtering", q.anisotropicFiltering);
    DrawItem("Anti Aliasing", Number(q.antiAliasing));
    DrawItem("Soft Particles", Flag(q.softParticles));
    DrawItem("Soft Vegetation", Flag(q.softVegetation));
    DrawItem("Realtime Reflection Probes", Flag(q.realtimeReflectionProbes));
    DrawItem("Billboards Face Camera Position", Flag(q.billboardsFaceCameraPosition));
    DrawItem("Resolution Scaling Fixed DPI Factor", Decimal(q.resolutionScalingFixedDpiFactor));
    DrawItem("Texture Streaming Enabled", Flag(q.streamingMipmapsActive));
    DrawItem("Texture Streaming Add All Cameras", Flag(q.streamingMipmapsAddAllCameras));
    DrawItem("Texture Streaming Memory Budget", Decimal(q.streamingMipmapsMemoryBudget));
    DrawItem("Texture Streaming Renderers Per Frame", Number(q.streamingMipmapsRenderersPerFrame));
    DrawItem("Texture Streaming Max Level Reduction", Number(q.streamingMipmapsMaxLevelReduction));
    DrawItem("Texture Streaming Max File IO Requests", Number(q.streamingMipmapsMaxFileIORequests));
    EndSection();

    BeginSection("<b>Shadows Information</b>");
    DrawItem("Shadowmask Mode", q.shadowmaskMode);
    DrawItem("Shadow Quality", q.shadows);
    DrawItem("Shadow Resolution", q.shadowResolution);
    DrawItem("Shadow Projection", q.shadowProjection);
    DrawItem("Shadow Distance", Decimal(q.shadowDistance));
    DrawItem("Shadow Near Plane Offset", Decimal(q.shadowNearPlaneOffset));
    DrawItem("Shadow Cascades", Number(q.shadowCascades));
    DrawItem("Shadow Cascade 2 Split", Decimal(q.shadowCascade2Split));
    // The split for four cascades is several numbers rather than one, so it goes through Vector
    // where the split for two uses Decimal.
    DrawItem("Shadow Cascade 4 Split", Vector(q.shadowCascade4Split));
    EndSection();

    BeginSection("<b>Other Information</b>");
    DrawItem("Blend Weights", q.blendWeights);
    DrawItem("VSync Count", Number(q.vSyncCount));
    DrawItem("LOD Bias", Decimal(q.lodBias));
    DrawItem("Maximum LOD Level", Number(q.maximumLodLevel));
    DrawItem("Particle Raycast Budget", Number(q.particleRaycastBudget));
    DrawItem("Async Upload Time Slice", Number(q.asyncUploadTimeSlice) + " ms");
    DrawItem("Async Upload Buffer Size", Number(q.asyncUploadBufferSize) + " MB");
    DrawItem("Async Upload Persistent Buffer", Flag(q.asyncUploadPersistentBuffer));
    EndSection();
}

void WebPlayerInformationWindow::OnDrawScrollableWindow() {
    BeginSection("<b>Web Player Information</b>");
    DrawItem("Absolute URL", engine::DeviceInfo::Environment().absoluteUrl);
    EndSection();
}

}  // namespace GameFramework
