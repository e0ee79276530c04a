/*
 * Runs the in-game console from the engine's callbacks: waking claims the single-instance slot,
 * starting builds the manager, the frame counter and the pages, and later frames feed them time
 * and draw either the small frame-rate window or the full one. The page tree stores bare pointers,
 * so this object owns the pages and the log viewer. The manager's active flag gates updating,
 * drawing, saving and the forwarded calls, so a page registered while it is off, or before the
 * start step has made the manager, is dropped without an error.
 */
#include "debug/DebuggerSystem.h"

#include <utility>

#include "debug/AppBuildVersion.h"
#include "debug/InformationWindows.h"
#include "debug/InputInformationWindows.h"
#include "debug/OperationsWindow.h"
#include "debug/ProfilerInformationWindow.h"
#include "debug/ReferencePoolInformationWindow.h"
#include "debug/ReportExtensionGameCustom.h"
#include "debug/RuntimeMemoryWindows.h"
#include "debug/SettingsWindow.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/gui/Gui.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/Utility.h"

namespace GameFramework {

using engine::Rect;
using engine::gui::Gui;

TOWER_REGISTER_TYPE(GameFramework::DebuggerSystem, type) {
    type.Base<engine::Component>();
}

TOWER_REGISTER_RESET(DebuggerSystem, [] { DebuggerSystem::ResetStatics(); });

namespace {
// The build label reaches the application settings once per process, before the console reads it.
bool g_BuildVersionShown = false;
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ReferencePoolInformationWindow, and its unique_ptr needs the complete type to delete it. The log
// viewer exists from construction on, so ConsoleWindow() can be used before Start.
DebuggerSystem::DebuggerSystem() : m_ConsoleWindow(std::make_unique<LogViewerWindow>()) {}

// A rejected duplicate also passes through here, so s_I is cleared only when it names this object;
// otherwise the duplicate would unhook the live console. s_Created stays set, so a later instance
// is still refused until ResetStatics runs.
DebuggerSystem::~DebuggerSystem() {
    if (s_I == this) {
        s_I = nullptr;
    }
    // The test panel must not keep pointing at the log viewer that goes with this object.
    if (ReportExtensionGameCustom::logViewerComponent() == m_ConsoleWindow.get()) {
        ReportExtensionGameCustom::OnViewerDestroyed();
    }
}

void DebuggerSystem::GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* /*results*/) const {}

void DebuggerSystem::GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* /*results*/, int /*count*/) const {}

void DebuggerSystem::ResetStatics() {
    s_I = nullptr;
    s_Created = false;
    s_DefaultIconRect.reset();
    // Repeats the initial value in the header; the two must change together.
    s_DefaultWindowRect = Rect{10, 10, 640, 600};
    g_BuildVersionShown = false;
}

// Computed on first use and then kept, so a later change of screen height does not move it until
// ResetStatics. On a screen 1920 high the icon starts at y 480.
Rect DebuggerSystem::DefaultIconRect() {
    if (!s_DefaultIconRect) {
        s_DefaultIconRect = Rect{10, static_cast<float>(engine::Screen::Height()) * 0.25f, 100, 100};
    }
    return *s_DefaultIconRect;
}

bool DebuggerSystem::ActiveWindow() const {
    return m_DebuggerManager != nullptr && m_DebuggerManager->ActiveWindow();
}

void DebuggerSystem::SetActiveWindow(bool active) {
    if (m_DebuggerManager != nullptr) {
        m_DebuggerManager->SetActiveWindow(active);
    }
}

void DebuggerSystem::RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* window,
                                            const std::vector<std::any>& args) {
    if (ActiveWindow()) {
        m_DebuggerManager->RegisterDebuggerWindow(path, window, args);
    }
}

bool DebuggerSystem::UnregisterDebuggerWindow(const std::string& path) {
    return ActiveWindow() && m_DebuggerManager->UnregisterDebuggerWindow(path);
}

bool DebuggerSystem::SelectDebuggerWindow(const std::string& path) {
    return ActiveWindow() && m_DebuggerManager->SelectDebuggerWindow(path);
}

IDebuggerWindow* DebuggerSystem::GetDebuggerWindow(const std::string& path) const {
    return ActiveWindow() ? m_DebuggerManager->GetDebuggerWindow(path) : nullptr;
}

// After Initialize the default window is the whole screen, not the 640 by 600 of the static's
// initial value. A page may call this while it is being drawn; OnGUI then keeps these rectangles.
void DebuggerSystem::ResetLayout() {
    m_IconRect = DefaultIconRect();
    m_WindowRect = DefaultWindowRect();
    m_WindowScale = DefaultWindowScale;
}

void DebuggerSystem::Initialize() {
    // Tested before s_Created: a second call on the accepted console would otherwise find the flag
    // it set itself and destroy its own object.
    if (m_Initialized) {
        return;
    }
    if (s_Created) {
        engine::Log::Warning("场景里面有多个日志系统，删除后创建的一个");
        // This may destroy the component that is running, so nothing touches a member afterwards.
        engine::DestroyImmediate(GetObject());
        return;
    }
    s_Created = true;
    s_I = this;
    m_Initialized = true;
    // The test panel shows in this console's log viewer.
    ReportExtensionGameCustom::SetViewerLocator(
        [] { return s_I != nullptr ? s_I->m_ConsoleWindow.get() : nullptr; });
    s_DefaultWindowRect =
        Rect{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    engine::MarkPersistent(GetObject());
    if (!g_BuildVersionShown) {
        g_BuildVersionShown = true;
        AppBuildVersion::ShowAppBuildVersion();
    }
}

void DebuggerSystem::Start() {
    appBuildTestApkVer = AppSetting::appBuildTestApkVer.value_or("");
    m_DebuggerManager = std::make_unique<DebuggerManager>();
    // Here the manager exists but is inactive, and no counter or page is built. Update and OnGUI
    // test the flag before they reach m_FpsCounter, which stays null on this path.
    if (GlobalData::IsReleaseVersion()) {
        m_DebuggerManager->SetActiveWindow(false);
        GetObject()->SetActive(false);
        return;
    }
    // Has to come before the registrations below, since RegisterDebuggerWindow ignores calls while
    // the flag is off.
    m_DebuggerManager->SetActiveWindow(true);
    m_FpsCounter = std::make_unique<FpsCounter>(0.5f);

    // Moves a page into m_Pages and hands back its address. The vector may reallocate as it grows,
    // but that moves only the unique_ptrs, so the pointers given to the tree stay good.
    auto page = [this](auto made) {
        auto* raw = made.get();
        m_Pages.push_back(std::move(made));
        return raw;
    };
    using engine::ObjectKind;
    IDebuggerWindow* system = page(std::make_unique<SystemInformationWindow>());
    IDebuggerWindow* environment = page(std::make_unique<EnvironmentInformationWindow>());
    IDebuggerWindow* screen = page(std::make_unique<ScreenInformationWindow>());
    IDebuggerWindow* graphics = page(std::make_unique<GraphicsInformationWindow>());
    IDebuggerWindow* inputSummary = page(std::make_unique<InputSummaryInformationWindow>());
    IDebuggerWindow* inputTouch = page(std::make_unique<InputTouchInformationWindow>());
    IDebuggerWindow* inputLocation = page(std::make_unique<InputLocationInformationWindow>());
    IDebuggerWindow* inputAcceleration = page(std::make_unique<InputAccelerationInformationWindow>());
    IDebuggerWindow* inputGyroscope = page(std::make_unique<InputGyroscopeInformationWindow>());
    IDebuggerWindow* inputCompass = page(std::make_unique<InputCompassInformationWindow>());
    IDebuggerWindow* scene = page(std::make_unique<SceneInformationWindow>());
    IDebuggerWindow* path = page(std::make_unique<PathInformationWindow>());
    IDebuggerWindow* time = page(std::make_unique<TimeInformationWindow>());
    IDebuggerWindow* quality = page(std::make_unique<QualityInformationWindow>());
    IDebuggerWindow* webPlayer = page(std::make_unique<WebPlayerInformationWindow>());
    IDebuggerWindow* profiler = page(std::make_unique<ProfilerInformationWindow>());
    IDebuggerWindow* memorySummary = page(std::make_unique<RuntimeMemorySummaryWindow>());
    auto memory = [&](std::optional<ObjectKind> kind, const char* typeName) {
        return page(std::make_unique<RuntimeMemoryInformationWindow>(kind, typeName));
    };
    IDebuggerWindow* memoryAll = memory(std::nullopt, "Object");
    IDebuggerWindow* memoryTexture = memory(ObjectKind::Texture, "Texture");
    IDebuggerWindow* memoryMesh = memory(ObjectKind::Mesh, "Mesh");
    IDebuggerWindow* memoryMaterial = memory(ObjectKind::Material, "Material");
    IDebuggerWindow* memoryShader = memory(ObjectKind::Shader, "Shader");
    IDebuggerWindow* memoryAnimation = memory(ObjectKind::AnimationClip, "AnimationClip");
    IDebuggerWindow* memoryAudio = memory(ObjectKind::AudioClip, "AudioClip");
    IDebuggerWindow* memoryFont = memory(ObjectKind::Font, "Font");
    IDebuggerWindow* memoryText = memory(ObjectKind::TextAsset, "TextAsset");
    IDebuggerWindow* memoryScript = memory(ObjectKind::ScriptObject, "ScriptableObject");
    IDebuggerWindow* settings = page(std::make_unique<SettingsWindow>());
    IDebuggerWindow* operations = page(std::make_unique<OperationsWindow>());
    m_ReferencePoolWindow = std::make_unique<ReferencePoolInformationWindow>();

    const std::vector<std::any> none;
    RegisterDebuggerWindow("游戏日志", m_ConsoleWindow.get(), none);
    RegisterDebuggerWindow("Information/System", system, none);
    RegisterDebuggerWindow("Information/Environment", environment, none);
    RegisterDebuggerWindow("Information/Screen", screen, none);
    RegisterDebuggerWindow("Information/Graphics", graphics, none);
    // Each slash adds a level: this page sits in the group Input inside the group Information, so
    // showing it takes three toolbars, for the root, Information and Input.
    RegisterDebuggerWindow("Information/Input/Summary", inputSummary, none);
    RegisterDebuggerWindow("Information/Input/Touch", inputTouch, none);
    RegisterDebuggerWindow("Information/Input/Location", inputLocation, none);
    RegisterDebuggerWindow("Information/Input/Acceleration", inputAcceleration, none);
    RegisterDebuggerWindow("Information/Input/Gyroscope", inputGyroscope, none);
    RegisterDebuggerWindow("Information/Input/Compass", inputCompass, none);
    RegisterDebuggerWindow("Information/Other/Scene", scene, none);
    RegisterDebuggerWindow("Information/Other/Path", path, none);
    RegisterDebuggerWindow("Information/Other/Time", time, none);
    RegisterDebuggerWindow("Information/Other/Quality", quality, none);
    RegisterDebuggerWindow("Information/Other/Web Player", webPlayer, none);
    RegisterDebuggerWindow("Profiler/Summary", profiler, none);
    RegisterDebuggerWindow("Profiler/Memory/总览", memorySummary, none);
    RegisterDebuggerWindow("Profiler/Memory/All", memoryAll, none);
    RegisterDebuggerWindow("Profiler/Memory/贴图", memoryTexture, none);
    RegisterDebuggerWindow("Profiler/Memory/Mesh", memoryMesh, none);
    RegisterDebuggerWindow("Profiler/Memory/材质", memoryMaterial, none);
    RegisterDebuggerWindow("Profiler/Memory/Shader", memoryShader, none);
    RegisterDebuggerWindow("Profiler/Memory/动画", memoryAnimation, none);
    RegisterDebuggerWindow("Profiler/Memory/音频", memoryAudio, none);
    RegisterDebuggerWindow("Profiler/Memory/Font", memoryFont, none);
    RegisterDebuggerWindow("Profiler/Memory/Text", memoryText, none);
    RegisterDebuggerWindow("Profiler/Memory/序列化", memoryScript, none);
    RegisterDebuggerWindow("Other/Settings", settings, none);
    RegisterDebuggerWindow("Other/Operations", operations, none);
}

void DebuggerSystem::Update() {
    if (!ActiveWindow()) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    const float real = engine::Time::UnscaledDeltaTime();
    // The counter works from the unscaled time, so a slowed or sped-up game does not distort the
    // frame rate.
    m_FpsCounter->Update(dt, real);
    m_DebuggerManager->Update(dt, real);
}

void DebuggerSystem::OnApplicationQuit() {
    // The layout the settings page wrote lives in the store's memory until saved.
    if (ActiveWindow()) {
        engine::PreferenceStore::Save();
    }
}

void DebuggerSystem::OnGUI() {
    if (!ActiveWindow()) {
        return;
    }
    // Skin and scale are shared by everything drawn through Gui, so both are put back at the end;
    // otherwise the console's look would leak into whatever draws next.
    const engine::gui::Skin savedSkin = Gui::CurrentSkin();
    const float savedScale = Gui::Scale();
    if (m_Skin) {
        Gui::SetSkin(*m_Skin);
    }
    Gui::SetScale(m_WindowScale);
    // A page may change the window's rectangle while drawing it (the settings page, "Reset
    // Layout"); that change wins over the one the window reports, as it would have been drawn next.
    if (m_ShowFullWindow) {
        const Rect before = m_WindowRect;
        const Rect drawn = Gui::Window(0, m_WindowRect, "<b>游戏日志系统</b>", [this](int) { DrawWindow(); });
        // Example: the rectangle is A before drawing, and a page calls ResetLayout, which stores
        // D. D differs from A, so the reported rectangle is discarded. If nothing changed it, the
        // dragged position is taken over.
        if (m_WindowRect == before) {
            m_WindowRect = drawn;
        }
    } else {
        const Rect before = m_IconRect;
        const Rect drawn =
            Gui::Window(0, m_IconRect, "<b>帧率</b>", [this](int) { DrawDebuggerWindowIcon(); });
        if (m_IconRect == before) {
            m_IconRect = drawn;
        }
    }
    Gui::SetScale(savedScale);
    Gui::SetSkin(savedSkin);
}

void DebuggerSystem::DrawDebuggerWindowIcon() {
    // The drag strip and the button below do not overlap: in a 100 by 100 icon the strip ends at y
    // 30 and the button covers x 10 to 90, y 40 to 95. Both windows share m_DragRect, so each sets
    // the height before use; the width is the largest float and spans any window.
    m_DragRect.height = m_IconRect.height * 0.3f;
    Gui::DragWindow(m_DragRect);
    Gui::Label(appBuildTestApkVer);
    Gui::Space(5);
    const bool red = m_ConsoleWindow->numOfLogsError >= 1;
    // Red, green, blue and alpha, two hex digits each: one error is enough to turn the text from
    // ffffffff to ff0000ff.
    const int channels[4] = {255, red ? 0 : 255, red ? 0 : 255, 255};
    std::string digits;
    for (int channel : channels) {
        digits += Utility::Text::Format("{0:x2}", channel);
    }
    const std::string fps = Utility::Text::Format("{0:F2}", m_FpsCounter->CurrentFps());
    const std::string text = "<color=#" + digits + "><b>FPS: " + fps + "</b></color>";
    // The left offset follows the height, as the window was first laid out square.
    m_FpsBtnRect = Rect{m_IconRect.height * 0.1f, m_IconRect.height * 0.4f, m_IconRect.width * 0.8f,
                        m_IconRect.height * 0.55f};
    if (Gui::Button(m_FpsBtnRect, text)) {
        m_ShowFullWindow = true;
    }
}

void DebuggerSystem::DrawWindow() {
    m_DragRect.height = 50;
    Gui::DragWindow(m_DragRect);
    DrawDebuggerWindowGroup(m_DebuggerManager->DebuggerWindowRoot());
}

void DebuggerSystem::DrawDebuggerWindowGroup(IDebuggerWindowGroup& group) {
    Gui::Space(10);
    std::vector<std::string> texts;
    for (const std::string& name : group.GetDebuggerWindowNames()) {
        texts.push_back("<b>" + name + "</b>");
    }
    // Only the root gets the closing entry, placed after the children, so its index equals the
    // child count. With the four root names Start registers, the children are 0 to 3 and closing
    // is 4.
    if (&group == &m_DebuggerManager->DebuggerWindowRoot()) {
        texts.push_back("<b>关闭</b>");
    }
    const int chosen = Gui::Toolbar(group.SelectedIndex(), texts,
                                    {engine::gui::Height(static_cast<float>(m_ElementHeight)),
                                     engine::gui::MaxWidth(static_cast<float>(engine::Screen::Width()))});
    // Returns before the index is stored, so the page that was open is still selected when the
    // full window opens again.
    if (chosen >= group.DebuggerWindowCount()) {
        m_ShowFullWindow = false;
        return;
    }
    if (group.SelectedWindow() == nullptr) {
        return;
    }
    // Without IsFirstOpen the page selected from the start would be drawn without OnEnter, because
    // the toolbar hands back the index already stored. That first pass calls OnLeave and OnEnter
    // on the same page. One flag serves the whole console, and the root clears it before nested
    // groups are drawn.
    if (chosen != group.SelectedIndex() || IsFirstOpen) {
        // OnLeave must run before the index changes, since SelectedWindow() follows the index and
        // would already name the new page.
        group.SelectedWindow()->OnLeave();
        group.SetSelectedIndex(chosen);
        group.SelectedWindow()->OnEnter();
        IsFirstOpen = false;
    }
    IDebuggerWindow* selected = group.SelectedWindow();
    if (auto* child = dynamic_cast<IDebuggerWindowGroup*>(selected)) {
        DrawDebuggerWindowGroup(*child);
    }
    selected->OnDraw();
}

}  // namespace GameFramework
