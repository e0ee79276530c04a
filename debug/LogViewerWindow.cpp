/*
 * Turns engine log messages into the lists, counters and samples of a console page. A message
 * travels from CaptureLogThread, which queues it under threadedMutex_, through DrainThreadedLogs
 * in OnUpdate to AddLog, which interns its texts, takes a sample, groups repeats in logsDic and
 * appends a row to currentLog if the filter lets it through. Initialize has to come first: it sets
 * the queue's byte limit, opens the capture and loads the settings that Shutdown later stores.
 */
#include "debug/LogViewerWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "debug/ReportExtensionGameCustom.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/ResetRegistry.h"
#include "engine/SafeFile.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/core/NumberText.h"

namespace GameFramework {
namespace {

// Text units of the UTF-16 form: one per code point, two for those beyond the basic plane.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Expects UTF-8. Continuation bytes (10xxxxxx) are skipped, so only lead bytes count: C3
        // A9 gives one unit, F0 9F 98 80 gives two.
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// Changes ASCII letters only and ignores the locale; the bytes of multi-byte UTF-8 characters pass
// through intact.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string Fixed(float value, int decimals) {
    // Large enough for the biggest float at the three decimals used here: 39 digits, a sign, the
    // point and the decimals.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

std::string Key(std::string_view name) {
    return std::string(LogViewerWindow::kSettingPrefix) + std::string(name);
}

// Only a stored 1 reads as true; any other number is false. The default applies when the key is
// absent.
bool ReadBool(std::string_view name, bool defaultValue) {
    return engine::PreferenceStore::GetInt(Key(name), defaultValue ? 1 : 0) == 1;
}

void WriteBool(std::string_view name, bool value) {
    engine::PreferenceStore::SetInt(Key(name), value ? 1 : 0);
}

// Converts by number, so both enumerations must give each type the same value. TypeName relies on
// the same match in the other direction.
LogViewerWindow::_LogType FromEngine(engine::LogType type) {
    return static_cast<LogViewerWindow::_LogType>(static_cast<int>(type));
}

constexpr float kBytesPerMb = 1024.0f * 1024.0f;

}  // namespace

// The scene names sit in a function-local static and outlive any one window, so emptying them is
// registered separately from clear().
TOWER_REGISTER_RESET(LogViewerWindow, [] { LogViewerWindow::Scenes().clear(); })

const std::string& LogViewerWindow::Log::Condition() const {
    static const std::string empty;
    return condition ? *condition : empty;
}

const std::string& LogViewerWindow::Log::Stacktrace() const {
    static const std::string empty;
    return stacktrace ? *stacktrace : empty;
}

float LogViewerWindow::Log::GetMemoryUsage() const {
    return static_cast<float>(12 + 2 * (Utf16Length(Condition()) + Utf16Length(Stacktrace())));
}

std::string LogViewerWindow::Sample::GetSceneName() const {
    if (loadedScene == 255) {
        return "AssetBundleScene";
    }
    const std::vector<std::string>& scenes = Scenes();
    // An index past the end, as in a sample that outlived a reset of the table, gives an empty
    // name instead of reading out of range.
    return loadedScene < scenes.size() ? scenes[loadedScene] : std::string();
}

// Samples store positions in this list, so names may be appended but not reordered or removed
// while samples refer to them.
std::vector<std::string>& LogViewerWindow::Scenes() {
    static std::vector<std::string> scenes;
    return scenes;
}

std::string_view LogViewerWindow::TypeName(_LogType type) {
    return engine::ToString(static_cast<engine::LogType>(static_cast<int>(type)));
}

void LogViewerWindow::Initialize(const std::vector<std::any>& /*args*/) {
    // A repeated call changes nothing, so the page does not subscribe twice.
    if (initialized) {
        return;
    }
    currentScene = engine::SceneManager::ActiveSceneName();
    {
        // Set before the subscription below: the limit starts at 0, and a message captured before
        // this point would be counted as dropped. A negative maxSize is raised to 0, since
        // converting a negative float to an unsigned type is undefined. The default 20 gives
        // 20,971,520 bytes.
        std::lock_guard lock(threadedMutex_);
        threadedMaxBytes_ = static_cast<std::size_t>(std::max(0.0f, maxSize) * kBytesPerMb);
    }
    // Held by this page, so the capture ends with it.
    capture_ = engine::LogHub::SubscribeThreaded(
        [this](const std::string& condition, const std::string& stack, engine::LogType type) {
            CaptureLogThread(condition, stack, type);
        });
    ReadSettings();
    initializeStyle();
    initialized = true;
}

// Settings reach the store only here, so switches changed in a session that ends without Shutdown
// are not kept.
void LogViewerWindow::Shutdown() {
    WriteSettings();
    engine::PreferenceStore::Save();
}

void LogViewerWindow::OnEnter() {
    engine::Log::Info("LogViewerWindow OnEnter");
    show = true;
    // Shrinks on screens narrower than 1080 pixels and never enlarges: 720 gives about 0.67, 1440
    // gives 1.
    scale = std::min(1.0f, static_cast<float>(engine::Screen::Width()) / 1080.0f);
}

void LogViewerWindow::OnLeave() {
    show = false;
    // The panel is drawn only from this page: hidden with it.
    if (ReportExtensionGameCustom::isInit()) {
        ReportExtensionGameCustom::I()->isUse = false;
    }
}

// The frame-rate text, memory figure and scene are refreshed before the drain, because each AddLog
// in it copies them into a sample.
void LogViewerWindow::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    fpsText = Fixed(fps, 3);
    gcTotalMemory = memoryProbe ? static_cast<float>(memoryProbe()) / 1024.0f / 1024.0f : 0.0f;
    currentScene = engine::SceneManager::ActiveSceneName();
    // Called for its side effect: it enters a newly active scene in the name table even if nothing
    // is logged there.
    LoadedSceneIndex();
    calculateStartIndex();
    DrainThreadedLogs();

    const float now = engine::Time::RealtimeSinceStartup();
    // The first call only sets the starting point; otherwise the time before the page's first
    // update would count as one long frame.
    if (firstTime) {
        firstTime = false;
        lastUpdate = now;
        frames = 0;
        return;
    }
    ++frames;
    const float elapsed = now - lastUpdate;
    // Both limits must be exceeded, so at least 11 frames are averaged: 12 frames in 0.3 s give
    // 40. At low frame rates the window simply grows longer.
    if (elapsed > updateInterval && frames > requiredFrames) {
        fps = static_cast<float>(frames) / elapsed;
        lastUpdate = now;
        frames = 0;
    }
}

void LogViewerWindow::UpdateGameCustomPanel() const {
    if (!show) {
        return;
    }
    const std::shared_ptr<ReportExtensionGameCustom>& panel = ReportExtensionGameCustom::I();
    // Recomputed on each call, so switching to another view turns the panel off as well. While
    // hidden, the early return leaves the flag as OnLeave set it.
    panel->isUse = currentView == ReportView::GameCustom;
}

// Touches only the fields guarded by threadedMutex_; the message lists have no lock and belong to
// the main thread.
void LogViewerWindow::CaptureLogThread(const std::string& condition, const std::string& stacktrace,
                                       engine::LogType type) {
    const std::size_t bytes = 12 + 2 * (condition.size() + stacktrace.size());
    std::lock_guard lock(threadedMutex_);
    // A message that exactly fills the limit is still accepted. With 100 bytes of condition and
    // 400 of stack trace, one message takes 1012 bytes of it.
    if (threadedBytes_ + bytes > threadedMaxBytes_) {
        ++threadedDropped_;
        return;
    }
    threadedBytes_ += bytes;
    threadedLogs_.push_back({FromEngine(type), condition, stacktrace});
}

std::size_t LogViewerWindow::ThreadedLogCount() const {
    std::lock_guard lock(threadedMutex_);
    return threadedLogs_.size();
}

std::uint64_t LogViewerWindow::DroppedThreadedLogCount() const {
    std::lock_guard lock(threadedMutex_);
    return threadedDropped_;
}

void LogViewerWindow::DrainThreadedLogs() {
    std::vector<Captured> batch;
    std::uint64_t dropped = 0;
    {
        std::lock_guard lock(threadedMutex_);
        // Swapping keeps the lock short, and logging threads can refill the emptied queue while
        // the batch is processed. The byte and drop counters restart under the same lock, so they
        // match the new queue.
        batch.swap(threadedLogs_);
        threadedBytes_ = 0;
        dropped = threadedDropped_;
        threadedDropped_ = 0;
        threadedMaxBytes_ = static_cast<std::size_t>(std::max(0.0f, maxSize) * kBytesPerMb);
    }
    // Outside the lock: AddLog may log (the memory rule), which captures again.
    for (const Captured& captured : batch) {
        AddLog(captured.condition, captured.stacktrace, captured.type);
    }
    if (dropped > 0) {
        // Added directly rather than logged through the engine, so the notice needs no room in the
        // queue.
        AddLog("LogViewerWindow: " + std::to_string(dropped) +
                   " messages were dropped, the capture queue was full",
               "", _LogType::Warning);
    }
}

std::uint8_t LogViewerWindow::LoadedSceneIndex() {
    const std::string& name = engine::SceneManager::ActiveSceneName();
    if (name.empty()) {
        return 255;
    }
    std::vector<std::string>& scenes = Scenes();
    const auto found = std::find(scenes.begin(), scenes.end(), name);
    if (found != scenes.end()) {
        return static_cast<std::uint8_t>(found - scenes.begin());
    }
    // Positions 0 to 254 are usable because 255 means "no entry"; once 255 names are held, further
    // scenes all share that value.
    if (scenes.size() >= 255) {
        return 255;
    }
    scenes.push_back(name);
    return static_cast<std::uint8_t>(scenes.size() - 1);
}

// Adds to bytes only when the text is new: on a 64-bit build "abc" costs 6 + 8 = 14 the first time
// and nothing afterwards.
std::shared_ptr<const std::string> LogViewerWindow::Intern(const std::string& text, std::size_t& bytes) {
    const auto found = cachedString.find(text);
    if (found != cachedString.end()) {
        return found->second;
    }
    auto stored = std::make_shared<const std::string>(text);
    // The key is a view into the stored string itself, so it stays valid as long as the entry
    // holds that string. Keying by the caller's text would leave it dangling.
    cachedString.emplace(std::string_view(*stored), stored);
    bytes += 2 * Utf16Length(text) + sizeof(void*);
    return stored;
}

bool LogViewerWindow::IsShown(_LogType type) const {
    switch (type) {
        case _LogType::Log:
            return showLog;
        case _LogType::Warning:
            return showWarning;
        // Errors, asserts and exceptions share one switch, and the two counting methods below
        // group them the same way.
        default:
            return showError;
    }
}

bool LogViewerWindow::PassesFilter(const Log& log) const {
    if (!IsShown(log.logType)) {
        return false;
    }
    // The search ignores ASCII case and looks at the condition only, not the stack trace.
    return filterText.empty() || Lower(log.Condition()).find(Lower(filterText)) != std::string::npos;
}

void LogViewerWindow::CountCollapsed(_LogType type) {
    if (type == _LogType::Log) {
        ++numOfCollapsedLogs;
    } else if (type == _LogType::Warning) {
        ++numOfCollapsedLogsWarning;
    } else {
        ++numOfCollapsedLogsError;
    }
}

void LogViewerWindow::CountAll(_LogType type) {
    if (type == _LogType::Log) {
        ++numOfLogs;
    } else if (type == _LogType::Warning) {
        ++numOfLogsWarning;
    } else {
        ++numOfLogsError;
    }
}

void LogViewerWindow::addSample() {
    Sample sample;
    sample.fps = fps;
    sample.fpsText = fpsText;
    sample.loadedScene = LoadedSceneIndex();
    sample.time = engine::Time::RealtimeSinceStartup();
    sample.memory = gcTotalMemory;
    samples.push_back(std::move(sample));
    // Derived from the number of samples rather than accumulated, so it cannot drift.
    graphMemUsage = static_cast<float>(samples.size()) * Sample::MemSize() / 1024.0f / 1024.0f;
}

void LogViewerWindow::AddLog(const std::string& condition, const std::string& stacktrace, _LogType type) {
    std::size_t bytes = 0;
    auto log = std::make_shared<Log>();
    log->condition = Intern(condition, bytes);
    log->stacktrace = Intern(stacktrace, bytes);
    // Must precede sampleId, which is the index of the sample just added. clear() empties messages
    // and samples together, which keeps these indices valid.
    addSample();
    log->logType = type;
    log->sampleId = static_cast<int>(samples.size()) - 1;
    // New texts are charged on top of the per-message estimate. "abc" with an empty stack trace
    // costs 14 + 8 + 18 = 40 bytes the first time on a 64-bit build, and 18 when repeated.
    const float estimate = static_cast<float>(bytes) + log->GetMemoryUsage();
    logsMemUsage += estimate / 1024.0f / 1024.0f;

    // Going over the limit discards everything, including the message being added, before it
    // enters any list. The notice logged here comes back through the capture queue.
    if (TotalMemUsage() > maxSize) {
        clear();
        engine::Log::Info("Memory Usage Reach" + NumberText::Format(maxSize) + " mb So It is Cleared");
        return;
    }

    bool isNew = false;
    // One lookup per key: the inner map is made here when the condition is new anyway.
    auto& byStack = logsDic[*log->condition];
    if (const auto found = byStack.find(*log->stacktrace); found != byStack.end()) {
        // The count rises on the first entry with these texts, the one in collapsedLogs; the
        // repeat still gets its own entry in logs.
        ++found->second->count;
    } else {
        isNew = true;
        collapsedLogs.push_back(log);
        byStack.emplace(*log->stacktrace, log);
        CountCollapsed(type);
    }
    CountAll(type);
    logs.push_back(log);

    // When collapsed, a repeat adds no row because its first entry already stands for it.
    if ((!collapse || isNew) && PassesFilter(*log)) {
        currentLog.push_back(log);
        calculateStartIndex();
        const int rows = static_cast<int>(currentLog.size());
        const int visible =
            static_cast<int>(std::floor(static_cast<float>(engine::Screen::Height()) * 0.75f / size.y));
        // Follows new messages only if the list is already near its end. At a height of 1080 and
        // rows of 21.5, 37 rows count as visible, so with 100 rows the list moves when startIndex
        // is 63 or more.
        if (startIndex >= rows - visible) {
            scrollPosition.y += size.y;
        }
    }
}

// These stores share entries and must be emptied together; the selection goes too, since its entry
// is no longer listed.
void LogViewerWindow::clear() {
    logs.clear();
    collapsedLogs.clear();
    currentLog.clear();
    logsDic.clear();
    samples.clear();
    numOfLogs = numOfLogsWarning = numOfLogsError = 0;
    numOfCollapsedLogs = numOfCollapsedLogsWarning = numOfCollapsedLogsError = 0;
    logsMemUsage = 0;
    graphMemUsage = 0;
    selectedLog = nullptr;
}

// Rebuilds the rows from scratch; needed after a change of collapse, a type switch or the filter
// text, because AddLog only appends.
void LogViewerWindow::calculateCurrentLog() {
    currentLog.clear();
    for (const std::shared_ptr<Log>& log : collapse ? collapsedLogs : logs) {
        if (PassesFilter(*log)) {
            currentLog.push_back(log);
        }
    }
    if (!selectedLog) {
        return;
    }
    auto at = std::find(currentLog.begin(), currentLog.end(), selectedLog);
    // A selected repeat has no row of its own in the collapsed list, so the first entry with the
    // same texts is sought instead. ContainsKey comes first because indexing would add missing
    // keys.
    if (at == currentLog.end() && logsDic.ContainsKey(selectedLog->Condition(), selectedLog->Stacktrace())) {
        const std::shared_ptr<Log>& representative =
            logsDic[selectedLog->Condition()][selectedLog->Stacktrace()];
        at = std::find(currentLog.begin(), currentLog.end(), representative);
    }
    if (at != currentLog.end()) {
        // Puts the selected row at the top: row index 4 with a height of 21.5 gives 86. If the
        // filter hides it, the scroll position stays.
        scrollPosition.y = size.y * static_cast<float>(at - currentLog.begin());
    }
}

void LogViewerWindow::calculateStartIndex() {
    const int rows = static_cast<int>(currentLog.size());
    const int index = static_cast<int>(std::floor(scrollPosition.y / size.y));
    // With rows of 21.5, a scroll of 43 gives row 2. Overscroll in either direction is held within
    // 0 and the row count, so an empty list gives 0.
    startIndex = std::clamp(index, 0, rows);
}

bool LogViewerWindow::SaveLogsToDevice() {
    if (engine::Device::PersistentFolder().empty()) {
        // The path would otherwise be the file system's root.
        engine::Log::Error("Saving logs: no persistent folder is set");
        return false;
    }
    const std::string path = engine::Device::PersistentFolder() + std::string(kSaveFileName);
    engine::Log::Info("Saving logs to " + path);
    std::string text;
    // Goes through logs, not currentLog, so filter and collapse do not affect the file.
    for (const std::shared_ptr<Log>& log : logs) {
        text += TypeName(log->logType);
        text += '\n';
        text += log->Condition();
        text += '\n';
        text += log->Stacktrace();
        text += '\n';
    }
    std::string error;
    if (!engine::SafeFile::WriteAtomically(path, text, &error)) {
        engine::Log::Error("Saving logs to " + path + " failed: " + error);
        return false;
    }
    return true;
}

void LogViewerWindow::ReadSettings() {
    using engine::PreferenceStore;
    // The default 1 is ReportView::Logs.
    currentView = static_cast<ReportView>(PreferenceStore::GetInt(Key("currentView"), 1));
    collapse = ReadBool("collapse", false);
    clearOnNewSceneLoaded = ReadBool("clearOnNewSceneLoaded", false);
    showTime = ReadBool("showTime", false);
    showScene = ReadBool("showScene", false);
    showMemory = ReadBool("showMemory", false);
    showFps = ReadBool("showFps", false);
    showGraph = ReadBool("showGraph", false);
    showLog = ReadBool("showLog", true);
    showWarning = ReadBool("showWarning", true);
    showError = ReadBool("showError", true);
    filterText = PreferenceStore::GetString(Key("filterText"), "");
    showClearOnNewSceneLoadedButton = ReadBool("showClearOnNewSceneLoadedButton", true);
    showTimeButton = ReadBool("showTimeButton", true);
    showSceneButton = ReadBool("showSceneButton", true);
    showMemButton = ReadBool("showMemButton", true);
    showFpsButton = ReadBool("showFpsButton", true);
    showSearchText = ReadBool("showSearchText", true);
    showCopyButton = ReadBool("showCopyButton", true);
    showSaveButton = ReadBool("showSaveButton", true);
}

void LogViewerWindow::WriteSettings() const {
    using engine::PreferenceStore;
    PreferenceStore::SetInt(Key("currentView"), static_cast<int>(currentView));
    WriteBool("show", show);
    WriteBool("clearOnNewSceneLoaded", clearOnNewSceneLoaded);
    WriteBool("showTime", showTime);
    WriteBool("showScene", showScene);
    WriteBool("showMemory", showMemory);
    WriteBool("showFps", showFps);
    WriteBool("showGraph", showGraph);
    WriteBool("showLog", showLog);
    WriteBool("showWarning", showWarning);
    WriteBool("showError", showError);
    PreferenceStore::SetString(Key("filterText"), filterText);
    PreferenceStore::SetFloat(Key("size"), size.x);
    WriteBool("showClearOnNewSceneLoadedButton", showClearOnNewSceneLoadedButton);
    WriteBool("showTimeButton", showTimeButton);
    WriteBool("showSceneButton", showSceneButton);
    WriteBool("showMemButton", showMemButton);
    WriteBool("showFpsButton", showFpsButton);
    WriteBool("showSearchText", showSearchText);
}

}  // namespace GameFramework
