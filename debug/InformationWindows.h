/*
 * Declares the console pages that report on the device, the application and the engine's settings.
 * Each page overrides the scrolling base's OnDrawScrollableWindow to write its rows, and the
 * public const methods turn single values into the text shown there. Only the quality page adds a
 * data member of its own.
 */
#pragma once

#include <string>
#include <vector>

#include "debug/ScrollableDebuggerWindowBase.h"
#include "engine/DeviceInfo.h"
#include "engine/Rect.h"

namespace GameFramework {

// The console's pages of live facts about the device and the running application, read anew at
// every draw.

class SystemInformationWindow : public ScrollableDebuggerWindowBase {
public:
    std::string GetBatteryLevelString(float batteryLevel) const;

protected:
    void OnDrawScrollableWindow() override;
};

class EnvironmentInformationWindow : public ScrollableDebuggerWindowBase {
public:
    // Replaces the inherited version with an empty one, so the registration arguments are ignored
    // and no set-up of the base runs through this call.
    void Initialize(const std::vector<std::any>&) override {}

protected:
    void OnDrawScrollableWindow() override;
};

class ScreenInformationWindow : public ScrollableDebuggerWindowBase {
public:
    std::string GetSleepTimeoutDescription(int sleepTimeout) const;
    std::string GetResolutionString(const engine::Resolution& resolution) const;
    std::string GetResolutionsString(const std::vector<engine::Resolution>& resolutions) const;
    std::string GetCutoutsString(const std::vector<engine::Rect>& cutouts) const;

protected:
    void OnDrawScrollableWindow() override;
};

class GraphicsInformationWindow : public ScrollableDebuggerWindowBase {
public:
    std::string GetShaderLevelString(int shaderLevel) const;

protected:
    void OnDrawScrollableWindow() override;
};

class SceneInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

class PathInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

class TimeInformationWindow : public ScrollableDebuggerWindowBase {
public:
    std::string GetTimeScaleDescription(float timeScale) const;

protected:
    void OnDrawScrollableWindow() override;
};

// Also changes the engine's quality level.
class QualityInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;

private:
    // Kept between draws, since the checkbox is drawn anew each time; it starts off and is passed
    // along when another quality level is picked.
    bool m_ApplyExpensiveChanges = false;
};

class WebPlayerInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

}  // namespace GameFramework
