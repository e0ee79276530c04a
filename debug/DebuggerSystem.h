#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/DebuggerManager.h"
#include "debug/FpsCounter.h"
#include "debug/LogNode.h"
#include "debug/LogViewerWindow.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/gui/GuiStyle.h"

namespace GameFramework {

class ReferencePoolInformationWindow;

// The in-game debug console of builds that are not release builds: a small movable frame-rate
// window whose button opens the full window, which shows the page tree as nested toolbars with
// the selected page below them. One per process; it survives scene loads.
class DebuggerSystem : public engine::Component {
public:
    DebuggerSystem();
    ~DebuggerSystem() override;

    static DebuggerSystem* I() { return s_I; }
    static engine::Rect DefaultIconRect();
    static engine::Rect DefaultWindowRect() { return s_DefaultWindowRect; }
    static constexpr float DefaultWindowScale = 1;

    // The manager's flag; false, and writes ignored, while there is no manager.
    bool ActiveWindow() const;
    void SetActiveWindow(bool active);
    bool ShowFullWindow() const { return m_ShowFullWindow; }
    void SetShowFullWindow(bool show) { m_ShowFullWindow = show; }
    engine::Rect IconRect() const { return m_IconRect; }
    void SetIconRect(engine::Rect rect) { m_IconRect = rect; }
    engine::Rect WindowRect() const { return m_WindowRect; }
    void SetWindowRect(engine::Rect rect) { m_WindowRect = rect; }
    float WindowScale() const { return m_WindowScale; }
    void SetWindowScale(float scale) { m_WindowScale = scale; }
    int ElementHeight() const { return m_ElementHeight; }
    // The scene's look for the console; without one the GUI's default skin applies.
    void SetSkin(std::optional<engine::gui::Skin> skin) { m_Skin = std::move(skin); }

    // Forwarded to the manager while it exists and is active; otherwise nothing, false or null.
    void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* window,
                                const std::vector<std::any>& args = {});
    bool UnregisterDebuggerWindow(const std::string& path);
    bool SelectDebuggerWindow(const std::string& path);
    IDebuggerWindow* GetDebuggerWindow(const std::string& path) const;
    void ResetLayout();
    // The console keeps no recent-log list of its own: both leave `results` unchanged.
    void GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results) const;
    void GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results, int count) const;

    LogViewerWindow& ConsoleWindow() { return *m_ConsoleWindow; }
    DebuggerManager* Manager() { return m_DebuggerManager.get(); }
    const FpsCounter* Fps() const { return m_FpsCounter.get(); }
    const std::string& AppBuildTestApkVer() const { return appBuildTestApkVer; }
    engine::Rect FpsBtnRect() const { return m_FpsBtnRect; }
    bool Initialized() const { return m_Initialized; }

    // The wake-up step; once per instance.
    void Initialize();

    static void ResetStatics();

protected:
    void Awake() override { Initialize(); }
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnApplicationQuit() override;

private:
    void DrawWindow();
    void DrawDebuggerWindowIcon();
    void DrawDebuggerWindowGroup(IDebuggerWindowGroup& group);

    static inline DebuggerSystem* s_I = nullptr;
    static inline bool s_Created = false;
    static inline std::optional<engine::Rect> s_DefaultIconRect;
    static inline engine::Rect s_DefaultWindowRect{10, 10, 640, 600};

    bool m_Initialized = false;
    std::unique_ptr<DebuggerManager> m_DebuggerManager;
    engine::Rect m_DragRect{0, 0, 3.40282347e38f, 30};
    engine::Rect m_IconRect;
    engine::Rect m_WindowRect;
    float m_WindowScale = DefaultWindowScale;
    std::optional<engine::gui::Skin> m_Skin;
    bool m_ShowFullWindow = false;
    int m_ElementHeight = 50;
    std::unique_ptr<LogViewerWindow> m_ConsoleWindow;
    std::unique_ptr<FpsCounter> m_FpsCounter;
    std::string appBuildTestApkVer = "0";
    bool IsFirstOpen = true;
    engine::Rect m_FpsBtnRect;
    // The pages of the tree (the log viewer aside), and the unregistered reference-pool page.
    std::vector<std::unique_ptr<IDebuggerWindow>> m_Pages;
    std::unique_ptr<ReferencePoolInformationWindow> m_ReferencePoolWindow;
};

}  // namespace GameFramework
