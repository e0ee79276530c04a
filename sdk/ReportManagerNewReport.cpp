// The NewReport family of the analytics manager: the level in progress with its heartbeat timer,
// and the window, video, guide and pass-through reports.
#include "framework/core/CLog.h"
#include "framework/core/TimeModule.h"
#include "sdk/CashData.h"
#include "sdk/ReportManager.h"

namespace QRXSDK {

using namespace NewReport::JsonProperties;
using GameFramework::AppSetting;
using GameFramework::CLog;

namespace {

constexpr std::int32_t kLevelLoopSeconds = 30;

// Wraps a manager method that takes seconds as a timer callback; the tick, the last report at
// removal and the pause report are built through it.
GameFramework::LoopTimerCallback Heartbeat(ReportManager* manager,
                                           void (ReportManager::*method)(std::int32_t)) {
    return GameFramework::LoopTimerCallback(manager, method);
}

}  // namespace

// --- The level in progress ---

void ReportManager::NewReportGameStart(game_start* game_Start, std::int32_t LevelId) {
    const bool newStyle = isUseNewReport();
    // StartLevel runs in both styles and ahead of the null check, so a caller without a record
    // still gets it. With LevelId 3 and a record whose mode_level is 7 it is given 7, but 3 when
    // the record is null or the new style is off.
    StartLevel(newStyle && game_Start != nullptr ? game_Start->mode_level : LevelId);
    if (game_Start == nullptr || !newStyle) {
        return;
    }
    game_Start->mode_name = AppSetting::mineGameModelName;
    mode_Level = game_Start->mode_level;
    EnterLvReport = true;
    // A start while an earlier level still has its timer drops that timer with no closing
    // heartbeat. Without this the new id would overwrite the old one, and the old timer could no
    // longer be paused or removed from here.
    if (levelLoopTimer != -1) {
        StopGameLoopTimer(false);
    }
    levelLoopTimer = Time().AddLoopTimer(
        kLevelLoopSeconds, true,
        Heartbeat(this, static_cast<void (ReportManager::*)(std::int32_t)>(&ReportManager::ReportGameTimes)),
        true, false);
    OnNewEvent(game_Start);
}

// Serves both as the timer callback and as the report of a pause. The shared level_gaming record
// is not cleared; its level, duration and mode name are written afresh before it is sent.
void ReportManager::ReportGameTimes(std::int32_t time) {
    const std::shared_ptr<level_gaming> record = GetNewReportJsonData<level_gaming>(false, false);
    record->mode_level = mode_Level;
    record->_duration = time;
    NewReportGameLevelTime(record.get());
}

void ReportManager::NewReportGameLevelTime(level_gaming* record) {
    if (record != nullptr && isUseNewReport()) {
        record->mode_name = AppSetting::mineGameModelName;
        OnNewEvent(record);
    }
}

// An id of -1 means no timer and reads as 0 seconds, so a duration has to be taken before
// StopGameLoopTimer clears the id.
std::int32_t ReportManager::GetGameLevelTime() {
    if (levelLoopTimer == -1) {
        return 0;
    }
    return Time().GetLoopTimerValue(levelLoopTimer);
}

void ReportManager::StopGameLoopTimer(bool IsReportLastTimes) {
    if (levelLoopTimer == -1) {
        return;
    }
    // The id is cleared before the removal, so code that runs from the removal already sees no
    // level timer, and a second stop returns early.
    const int timer = levelLoopTimer;
    levelLoopTimer = -1;
    if (IsReportLastTimes) {
        Time().RemoveLoopTimer(timer, Heartbeat(this, static_cast<void (ReportManager::*)(std::int32_t)>(
                                                          &ReportManager::ReportGameTimes)));
    } else {
        Time().RemoveLoopTimer(timer);
    }
}

void ReportManager::PauseGameLoopTimer() {
    if (levelLoopTimer != -1) {
        Time().PauseLoopTimer(levelLoopTimer, Heartbeat(this, &ReportManager::OnLevelTimerPaused));
    }
}

// Runs as the pause callback. The seconds come in as an argument, so resetting the timer first
// does not lose them for the report.
void ReportManager::OnLevelTimerPaused(std::int32_t seconds) {
    Time().ResetLoopTimer(levelLoopTimer, false);
    ReportGameTimes(seconds);
}

void ReportManager::PlayGameLoopTimer() {
    if (levelLoopTimer != -1) {
        Time().PlayLoopTimer(levelLoopTimer);
    }
}

// The common check before level events. A null record or a switched-off new style is refused
// silently; only a missing level start logs the refusal text. On success it fills the mode name
// and the current timer value, so T needs mode_name and _duration, and the caller still has to
// send the record.
template <class T>
bool ReportManager::LevelEventGate(T* record, std::string_view refusal) {
    if (record == nullptr || !isUseNewReport()) {
        return false;
    }
    if (!EnterLvReport) {
        CLog::Error(refusal);
        return false;
    }
    record->mode_name = AppSetting::mineGameModelName;
    record->_duration = GetGameLevelTime();
    return true;
}

void ReportManager::NewReportGameQuit(game_quit*) {}

// The mode name is set ahead of the gate, so the caller's record carries it even when the event is
// refused.
void ReportManager::NewReportGameProgress(game_progress* record) {
    if (record != nullptr) {
        record->mode_name = AppSetting::mineGameModelName;
    }
    if (LevelEventGate(record, "关卡进度[GameProgress]上报不合法，请先开始关卡GameStart上报")) {
        OnNewEvent(record);
    }
}

void ReportManager::NewReport_game_foreground(game_foreground* record) {
    if (record != nullptr) {
        record->mode_name = AppSetting::mineGameModelName;
    }
    if (LevelEventGate(record, "关卡进度[foreground]上报不合法，请先开始关卡GameStart上报")) {
        OnNewEvent(record);
    }
}

void ReportManager::NewReport_game_background(game_background* record) {
    if (record != nullptr) {
        record->mode_name = AppSetting::mineGameModelName;
    }
    if (LevelEventGate(record, "关卡进度[background]上报不合法，请先开始关卡GameStart上报")) {
        OnNewEvent(record);
    }
}

void ReportManager::NewReportGameFoul(game_foul* record) {
    if (LevelEventGate(record, "关卡犯规[GameFoul]上报不合法，请先开始关卡GameStart上报")) {
        OnNewEvent(record);
    }
}

void ReportManager::NewReportGameRevive(game_revive* record) {
    if (LevelEventGate(record, "关卡复活[GameRevive]上报不合法，请先开始关卡GameStart上报")) {
        OnNewEvent(record);
    }
}

// ReportLevelOver is called ahead of the gate, so it also runs for a null record, with the new
// style off or with no level in progress. The 0 is a filler: the level matters only when the first
// argument is true.
void ReportManager::NewReportGameFail(game_fail* record, std::int32_t) {
    ReportLevelOver(false, 0);
    if (LevelEventGate(record, "关卡失败[GameFail]上报不合法，请先开始关卡GameStart上报")) {
        // The gate has already stored the duration, so the timer can go now. With the flag down, a
        // second fail or a late complete is refused until the next level start.
        EnterLvReport = false;
        StopGameLoopTimer(true);
        OnNewEvent(record);
    }
}

void ReportManager::NewReportGameComplete(game_complete* record, std::int32_t LevelId) {
    // A record sent in the new style decides the level: mode_level 12 wins over a LevelId of 4.
    // Otherwise LevelId is used.
    ReportLevelOver(true, isUseNewReport() && record != nullptr ? record->mode_level : LevelId);
    if (LevelEventGate(record, "关卡完成[GameComplete]上报不合法，请先开始关卡GameStart上报")) {
        EnterLvReport = false;
        StopGameLoopTimer(true);
        OnNewEvent(record);
    }
}

void ReportManager::NewReportGamePause(game_pause* record) {
    if (LevelEventGate(record, "关卡暂停[GamePause]上报不合法，请先开始关卡GameStart上报")) {
        // The gate has read the timer for _duration before this point. The pause callback resets
        // that timer, so pausing first could put a smaller value into the event.
        PauseGameLoopTimer();
        OnNewEvent(record);
    }
}

void ReportManager::NewReportGameContinue(game_continue* record) {
    if (LevelEventGate(record, "关卡继续[GameContinue]上报不合法，请先开始关卡GameStart上报")) {
        PlayGameLoopTimer();
        OnNewEvent(record);
    }
}

void ReportManager::NewReportGameSkip(game_skip* record) {
    if (record == nullptr || !isUseNewReport()) {
        return;
    }
    record->mode_name = AppSetting::mineGameModelName;
    if (EnterLvReport) {
        // Read before the stop, which sets the timer id to -1 and would make GetGameLevelTime
        // return 0. LevelEventGate does not fit here, as it would refuse a skip with no level in
        // progress.
        record->_duration = GetGameLevelTime();
        StopGameLoopTimer(true);
        EnterLvReport = false;
    } else {
        record->_duration = 0;
    }
    OnNewEvent(record);
}

// --- Windows ---

void ReportManager::NewReportOpenUI(const std::string& UIName, const std::string&,
                                    const std::string& LastUIName, const std::string&) {
    if (!isUseNewReport()) {
        return;
    }
    const std::shared_ptr<ui_open> record = GetNewReportJsonData<ui_open>(true, false);
    record->ui_name = UIName;
    if (!LastUIName.empty()) {
        record->ui_name_last = LastUIName;
    }
    OnNewEvent(record.get());
}

void ReportManager::NewReportCloseUI(const std::string& UIName, std::int64_t, const std::string&) {
    if (!isUseNewReport()) {
        return;
    }
    const std::shared_ptr<ui_close> record = GetNewReportJsonData<ui_close>(true, false);
    record->ui_name = UIName;
    OnNewEvent(record.get());
}

// --- Rewarded-video buttons ---

template <class T>
void ReportManager::NewReportVideo(const std::string& video_name) {
    if (!isUseNewReport()) {
        return;
    }
    // Clearing the shared record keeps values of an earlier report out of this one. The level is
    // that of the last reported start, even if that level has since ended.
    const std::shared_ptr<T> record = GetNewReportJsonData<T>(true, false);
    record->video_name = video_name;
    record->mode_level = mode_Level;
    record->mode_name = AppSetting::mineGameModelName;
    OnNewEvent(record.get());
}

void ReportManager::NewReportVideoUnable(const std::string& video_name) {
    NewReportVideo<video_unable>(video_name);
}

void ReportManager::NewReportVideoNoAds(const std::string& video_name) {
    NewReportVideo<video_noAds>(video_name);
}

void ReportManager::NewReportVideoShow(const std::string& video_name) {
    NewReportVideo<video_show>(video_name);
}

void ReportManager::NewReportVideoClick(const std::string& video_name) {
    NewReportVideo<video_click>(video_name);
}

void ReportManager::NewReportVideoPlay(const std::string& video_name) {
    NewReportVideo<video_play>(video_name);
}

void ReportManager::NewReportVideoSuccess(const std::string& video_name) {
    NewReportVideo<video_success>(video_name);
}

void ReportManager::NewReportVideoFail(const std::string& video_name) {
    NewReportVideo<video_fail>(video_name);
}

// --- Guides ---

template <class T>
void ReportManager::NewReportGuide(std::int32_t guide_id, const std::string& guideModule,
                                   std::int32_t mode_level, bool startList) {
    if (!isUseNewReport()) {
        return;
    }
    const std::shared_ptr<T> record = GetNewReportJsonData<T>(true, false);
    // A guide reported before the game start would otherwise save an empty cache over the file.
    if (!CashDataUtility::IsLoaded()) {
        CashDataUtility::LoadCashData();
    }
    CashData& cash = CashDataUtility::SDKCashData();
    // Starts are counted in one list, while completes and skips share the other. If the entry of a
    // guide in the shared list stands at 2, a complete sends guide_count 3 and a skip after it
    // sends 4.
    GuideCashData* entry =
        CashData::GetGuideCashData(guide_id, startList ? cash.StartguideCount : cash.CompleteguideCount);
    if (entry == nullptr) {
        CLog::Log("Report：引导缓存数据未找到");
        return;
    }
    // Counting comes first so that the report includes this occurrence: a stored 0 is sent as 1.
    // The raised count is written out by SaveCashData at the end.
    ++entry->count;
    record->guide_id = std::to_string(guide_id);
    record->guide_count = entry->count;
    record->mode_name = guideModule;
    record->mode_level = mode_level;
    OnNewEvent(record.get());
    CashDataUtility::SaveCashData();
}

void ReportManager::NewReportGuideStart(std::int32_t guide_id, const std::string& guideModule,
                                        std::int32_t mode_level) {
    NewReportGuide<guide_start>(guide_id, guideModule, mode_level, true);
}

void ReportManager::NewReportGuideComplete(std::int32_t guide_id, const std::string& guideModule,
                                           std::int32_t mode_level) {
    NewReportGuide<guide_complete>(guide_id, guideModule, mode_level, false);
}

void ReportManager::NewReportGuideSkip(std::int32_t guide_id, const std::string& guideModule,
                                       std::int32_t mode_level) {
    NewReportGuide<guide_skip>(guide_id, guideModule, mode_level, false);
}

// --- Pass-through records ---

void ReportManager::NewReportSkinUnlock(skin_unlock* record) {
    // The pass-through methods neither check nor fill the record; a null one and the style switch
    // are left to OnNewEvent.
    OnNewEvent(record);
}

void ReportManager::NewReportSkinUse(skin_use* record) {
    OnNewEvent(record);
}

void ReportManager::NewReportTaskGet(task_get* record) {
    OnNewEvent(record);
}

void ReportManager::NewReportTaskComplete(task_complete* record) {
    OnNewEvent(record);
}

void ReportManager::NewReportTaskRefresh(task_refresh* record) {
    OnNewEvent(record);
}

}  // namespace QRXSDK
