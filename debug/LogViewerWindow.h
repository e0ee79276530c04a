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
#include "engine/LogHub.h"
#include "engine/Vec2.h"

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
    // Drawing: the tool bar, the message list, the stack area and the graph are still to come;
    // the page shows its title and counts.
    void OnDrawScrollableWindow() override;
    // The drawing's first step while shown: the test-function panel is on only in the game-custom
    // view.
    void UpdateGameCustomPanel() const;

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
