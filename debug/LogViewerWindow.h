#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "debug/ScrollableDebuggerWindowBase.h"
#include "engine/Color.h"
#include "engine/LogHub.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/gui/GuiStyle.h"

namespace GameFramework {

// A map from K1 to maps from K2 to V. The one-key lookup adds an empty inner map for a missing K1;
// ContainsKey never adds.
template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    bool ContainsKey(const K1& k1, const K2& k2) const {
        const auto outer = this->find(k1);
        return outer != this->end() && outer->second.contains(k2);
    }
};

// The press position and drag of one pointer gesture, in screen pixels (origin bottom left): the
// only touch on phones, the primary mouse button elsewhere.
struct DragGesture {
    engine::Vec2 downPos{0, 0};

    // The press position when the gesture begins in this frame (stored in downPos), else (0, 0).
    engine::Vec2 getDownPos();
    // The pointer's offset from downPos while the gesture lasts, else (0, 0).
    engine::Vec2 getDrag() const;
};

// The console's log page: captures every engine log message from any thread, keeps them with an
// estimate of their memory, collapses repeats, counts them by type, filters them by type and
// text, samples frame rate, memory and scene per message, saves them to a file and persists its
// switches in the preference store.
//
// Capture runs on the logging thread and only queues the message under a lock; everything else
// runs on the main thread. The queue is drained by OnUpdate, in logging order; it holds at most
// maxSize MB of messages (two bytes per text byte, 12 per message), so a flood from other threads
// while the page is not selected cannot grow memory without bound: what does not fit is dropped,
// counted, and announced by one warning entry at the next drain.
class LogViewerWindow : public ScrollableDebuggerWindowBase {
public:
    enum class _LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    enum class ReportView { None = 0, Logs = 1, Info = 2, Snapshot = 3, GameCustom = 4 };

    struct Log {
        int count = 1;
        _LogType logType = _LogType::Log;
        // Interned: equal texts share one instance.
        std::shared_ptr<const std::string> condition;
        std::shared_ptr<const std::string> stacktrace;
        int sampleId = 0;

        const std::string& Condition() const;
        const std::string& Stacktrace() const;
        // 12 bytes plus two per 16-bit text unit of both texts.
        float GetMemoryUsage() const;
        Log CreateCopy() const { return *this; }
    };

    struct Sample {
        float time = 0;
        // Index in the scene-name table; 255 for a scene that has none.
        std::uint8_t loadedScene = 0;
        float memory = 0;
        float fps = 0;
        std::string fpsText;

        static constexpr int MemSize() { return 13; }
        std::string GetSceneName() const;
    };

    // The managed-memory figure of the samples, in bytes; there is no managed heap here, so the
    // host or a test supplies one (0 without).
    using MemoryProbe = std::function<std::size_t()>;

    static constexpr std::string_view kSettingPrefix = "Debugger.LogViewer.";
    static constexpr std::string_view kSaveFileName = "/logs.txt";
    static constexpr int requiredFrames = 10;
    static constexpr float updateInterval = 0.25f;

    LogViewerWindow() = default;
    LogViewerWindow(const LogViewerWindow&) = delete;
    LogViewerWindow& operator=(const LogViewerWindow&) = delete;

    // The console page's operations.
    void Initialize(const std::vector<std::any>& args) override;
    void Shutdown() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDrawScrollableWindow() override;
    // The drawing's first step while shown: the test-function panel is on only in the game-custom
    // view.
    void UpdateGameCustomPanel() const;

    // Drawing (main thread, in the GUI pass): the tool bar and the list in the log view, the test
    // panel in the game-custom view, nothing in the others.
    void OnGUIDraw();
    void drawToolBar();
    void DrawLogs();
    void drawStack();
    void drawGraph();
    void initializeStyle();
    engine::Vec2 getDownPos() { return gesture.getDownPos(); }
    engine::Vec2 getDrag() const { return gesture.getDrag(); }

    // The engine's threaded log callback: any thread.
    void CaptureLogThread(const std::string& condition, const std::string& stacktrace, engine::LogType type);

    // Main thread from here on.
    void AddLog(const std::string& condition, const std::string& stacktrace, _LogType type);
    void clear();
    void calculateCurrentLog();
    void calculateStartIndex();
    void addSample();
    // Writes every kept message to the persistent folder's "/logs.txt", whole: per message its
    // type's name, its condition and its stack trace, each on a line. False, with an error line,
    // when no persistent folder is set or the write fails.
    bool SaveLogsToDevice();
    float TotalMemUsage() const { return logsMemUsage + graphMemUsage; }
    // Messages of other threads waiting for the main thread, and those dropped since the last drain.
    std::size_t ThreadedLogCount() const;
    std::uint64_t DroppedThreadedLogCount() const;

    // Whether a type is counted and filtered as "log", "warning" or "error".
    bool IsShown(_LogType type) const;
    static std::string_view TypeName(_LogType type);
    static std::vector<std::string>& Scenes();

    // Message stores; the lists share their entries.
    std::vector<std::shared_ptr<Log>> logs;
    std::vector<std::shared_ptr<Log>> collapsedLogs;
    std::vector<std::shared_ptr<Log>> currentLog;
    MultiKeyDictionary<std::string, std::string, std::shared_ptr<Log>> logsDic;
    std::unordered_map<std::string_view, std::shared_ptr<const std::string>> cachedString;
    std::vector<Sample> samples;

    int numOfLogs = 0;
    int numOfLogsWarning = 0;
    int numOfLogsError = 0;
    int numOfCollapsedLogs = 0;
    int numOfCollapsedLogsWarning = 0;
    int numOfCollapsedLogsError = 0;

    // MB.
    float logsMemUsage = 0;
    float graphMemUsage = 0;
    float maxSize = 20;
    float gcTotalMemory = 0;
    MemoryProbe memoryProbe;

    // Persisted settings.
    ReportView currentView = ReportView::Logs;
    bool show = false;
    bool collapse = false;
    bool clearOnNewSceneLoaded = false;
    bool showTime = false;
    bool showScene = false;
    bool showMemory = false;
    bool showFps = false;
    bool showGraph = false;
    bool showLog = true;
    bool showWarning = true;
    bool showError = true;
    std::string filterText;
    engine::Vec2 size{21.5f, 21.5f};
    bool showClearOnNewSceneLoadedButton = true;
    bool showTimeButton = true;
    bool showSceneButton = true;
    bool showMemButton = true;
    bool showFpsButton = true;
    bool showSearchText = true;
    bool showCopyButton = true;
    bool showSaveButton = true;

    float fps = 0;
    std::string fpsText;
    int frames = 0;
    float lastUpdate = 0;
    bool firstTime = true;

    float scale = 1;
    std::string currentScene;
    std::shared_ptr<Log> selectedLog;
    int startIndex = 0;
    engine::Vec2 scrollPosition{0, 0};

    bool initialized = false;
    bool Initialized() const { return initialized; }

    // The scene's images for the tool bar and the rows. GUI styles here fill with a colour, so each
    // background image comes with the colour it is drawn as.
    struct Images {
        std::string clearImage = "LogViewer/clear";
        std::string collapseImage = "LogViewer/collapse";
        std::string clearOnNewSceneImage = "LogViewer/clearOnNewScene";
        std::string showTimeImage = "LogViewer/timer";
        std::string showSceneImage = "LogViewer/scene";
        std::string showMemoryImage = "LogViewer/memory";
        std::string showFpsImage = "LogViewer/fps";
        std::string saveLogsImage = "LogViewer/save";
        std::string copyImage = "LogViewer/copy";
        std::string logImage = "LogViewer/log";
        std::string warningImage = "LogViewer/warning";
        std::string errorImage = "LogViewer/error";
        std::string barImage = "LogViewer/bar";
        std::string button_activeImage = "LogViewer/button_active";
        std::string even_logImage = "LogViewer/even_log";
        std::string odd_logImage = "LogViewer/odd_log";
        std::string selectedImage = "LogViewer/selected";
        engine::Color barColor{0.24f, 0.24f, 0.24f, 1};
        engine::Color button_activeColor{0.27f, 0.47f, 0.70f, 1};
        engine::Color even_logColor{0.16f, 0.16f, 0.16f, 1};
        engine::Color odd_logColor{0.20f, 0.20f, 0.20f, 1};
        engine::Color selectedColor{0.15f, 0.35f, 0.60f, 1};
        engine::gui::Skin scrollerSkin = engine::gui::Skin::Default();
    };
    Images images;

    // A tool-bar button's look: an image and its tooltip, no text.
    struct GuiContent {
        std::string image;
        std::string tooltip;
    };
    GuiContent clearContent;
    GuiContent collapseContent;
    GuiContent clearOnNewSceneContent;
    GuiContent showTimeContent;
    GuiContent showSceneContent;
    GuiContent showMemoryContent;
    GuiContent showFpsContent;
    GuiContent saveLogsContent;
    GuiContent copyContent;
    GuiContent logContent;
    GuiContent warningContent;
    GuiContent errorContent;

    engine::gui::Style nonStyle;
    engine::gui::Style lowerLeftFontStyle;
    engine::gui::Style barStyle;
    engine::gui::Style buttonActiveStyle;
    engine::gui::Style backStyle;
    engine::gui::Style evenLogStyle;
    engine::gui::Style oddLogStyle;
    engine::gui::Style logButtonStyle;
    engine::gui::Style selectedLogStyle;
    engine::gui::Style selectedLogFontStyle;
    engine::gui::Style stackLabelStyle;
    engine::gui::Skin toolbarScrollerSkin;
    engine::gui::Skin logScrollerSkin;
    engine::gui::Skin graphScrollerSkin;

    // In the console window's coordinates (GUI units).
    engine::Rect toolBarRect;
    engine::Rect logsRect;
    engine::Rect stackRect;
    engine::Rect graphRect;
    engine::Rect buttomRect;
    // Where the list and the stack area were drawn last pass, absolute GUI units: the drag test.
    engine::Rect drawnLogsRect;
    engine::Rect drawnStackRect;
    engine::Rect drawnGraphRect;
    // How far the list could scroll in the last pass.
    float listMaxScroll = 0;

    engine::Vec2 scrollPosition2{0, 0};
    engine::Vec2 toolbarScrollPosition{0, 0};
    engine::Vec2 graphScrollerPos{0, 0};
    int startFrame = 0;
    int currentFrame = 0;
    DragGesture gesture;
    // The press that began in this frame's pass; (0, 0) when none.
    engine::Vec2 framePress{0, 0};
    float oldDrag = 0;
    float oldDrag2 = 0;
    float oldDrag3 = 0;
    float graphSize = 4;
    float maxFpsValue = 0;
    float minFpsValue = 0;
    float maxMemoryValue = 0;
    float minMemoryValue = 0;

private:
    struct Captured {
        _LogType type;
        std::string condition;
        std::string stacktrace;
    };

    void ReadSettings();
    void WriteSettings() const;
    std::shared_ptr<const std::string> Intern(const std::string& text, std::size_t& bytes);
    bool PassesFilter(const Log& log) const;
    void DrainThreadedLogs();
    void CountCollapsed(_LogType type);
    void CountAll(_LogType type);
    std::uint8_t LoadedSceneIndex();

    mutable std::mutex threadedMutex_;
    std::vector<Captured> threadedLogs_;
    std::size_t threadedBytes_ = 0;
    std::uint64_t threadedDropped_ = 0;
    // maxSize in bytes, copied under the lock at initialisation and at every drain.
    std::size_t threadedMaxBytes_ = 0;
    engine::LogHub::Subscription capture_;
};

}  // namespace GameFramework
