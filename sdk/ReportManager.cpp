/*
 * Turns game events into reports along two paths. The old one sends a key, a label and a number
 * through ReportEvent, OnEvenToOnlyOnce and ReportGameTimes, which check isUseOldReport; the new
 * one fills a record, writes it as JSON and sends it under the record's key if isUseNewReport
 * allows. The plain forwards and ReportAttEvent check neither. Awake publishes the instance and
 * listens for the game's exit. StartGameModel stops the running mode's loop timer before it starts
 * the next, and OnDestroy gives back timers and listener.
 */
#include "sdk/ReportManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Color.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/TimeModule.h"
#include "framework/core/UserDataPrefs.h"
#include "sdk/AdsManager.h"
#include "sdk/CashData.h"
#include "sdk/ReportAndroid.h"
#include "sdk/ReportDefine.h"
#include "sdk/VideFlag.h"

namespace QRXSDK {

using namespace NewReport::JsonProperties;
using GameFramework::AppSetting;
using GameFramework::CLog;
using GameFramework::MineGameModel;

namespace {

constexpr engine::Color kCyan{0, 1, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr std::int32_t kLoopSeconds = 30;

// A static local is built at first use, so it can be reached whatever the order of static
// initialisation.
engine::Ref<ReportManager>& InstanceRef() {
    static engine::Ref<ReportManager> instance;
    return instance;
}

const std::string& GameName() {
    return AppSetting::MineGameName();
}

const std::string& ModeName() {
    return AppSetting::mineGameModelName;
}

// Compares the text and not the enum, so a custom name counts as set. An empty name would too,
// which is one reason StartGameModel refuses it.
bool IsModeSet() {
    return ModeName() != "None";
}

// A suffix test: a custom mode named "HardLevelModel" gets the level reports just as "LevelModel"
// does.
bool IsLevelMode() {
    return ModeName().ends_with("LevelModel");
}

std::string Concat(std::string_view prefix, std::string_view rest) {
    std::string out(prefix);
    out += rest;
    return out;
}

// Takes the exact name or the decimal text of its enum number. For other text there is no value,
// and StartGameModel falls back to Customize.
std::optional<MineGameModel> ParseMode(std::string_view name) {
    static constexpr std::pair<std::string_view, MineGameModel> kModes[] = {
        {"None", MineGameModel::None},
        {"LevelModel", MineGameModel::LevelModel},
        {"InterminableModel", MineGameModel::InterminableModel},
        {"PVPModel", MineGameModel::PVPModel},
        {"Customize", MineGameModel::Customize},
    };
    for (const auto& [modeName, mode] : kModes) {
        if (name == modeName || name == std::to_string(static_cast<int>(mode))) {
            return mode;
        }
    }
    return std::nullopt;
}

std::string_view ModeText(MineGameModel model) {
    switch (model) {
        case MineGameModel::None:
            return "None";
        case MineGameModel::LevelModel:
            return "LevelModel";
        case MineGameModel::InterminableModel:
            return "InterminableModel";
        case MineGameModel::PVPModel:
            return "PVPModel";
        case MineGameModel::Customize:
            return "Customize";
    }
    // Reached for a value outside the enumerators; the empty text makes StartGameModel log an
    // error and change nothing.
    return {};
}

// Texts must match exactly: "flag1" or "01" gives no value, and ReportVideo then sends nothing.
std::optional<VideFlag> ParseVideFlag(std::string_view text) {
    if (text == "Flag1" || text == "0") {
        return VideFlag::Flag1;
    }
    if (text == "Flag2" || text == "1") {
        return VideFlag::Flag2;
    }
    if (text == "Flag3" || text == "2") {
        return VideFlag::Flag3;
    }
    return std::nullopt;
}

}  // namespace

// Puts the static state back to its starting values; timers and the listener belong to the object
// and are left to OnDestroy.
TOWER_REGISTER_RESET(ReportManager, [] {
    InstanceRef() = nullptr;
    ReportManager::useReportType = UseReportType::OldReport;
    ReportManager::mode_Level = 0;
})

ReportManager* ReportManager::Instance() {
    return InstanceRef().Get();
}

// The module is dereferenced unchecked, so it must exist when this is called. OnDestroy asks
// HaveModule and tests for null instead.
GameFramework::TimeModule& ReportManager::Time() {
    return *GameFramework::GameFrameEntry::GetModule<GameFramework::TimeModule>();
}

// --- Life cycle ---

void ReportManager::Awake() {
    // The latest manager to wake replaces an earlier one as the instance.
    InstanceRef() = this;
    dicGameModelLoopTimer.clear();
    InitReportManager();
}

void ReportManager::OnDestroy() {
    // The time module outlives the SDK object: its timers of this manager go with it.
    if (GameFramework::TimeModule* time =
            GameFramework::GameFrameEntry::HaveModule<GameFramework::TimeModule>()) {
        // -1 marks that no level timer is held. The field returns to it below, so a second pass
        // removes nothing.
        if (levelLoopTimer != -1) {
            time->RemoveLoopTimer(levelLoopTimer);
        }
        for (const auto& [mode, timer] : dicGameModelLoopTimer) {
            // No callback is passed, unlike in StopGameModeTimer, which hands one over for the
            // remainder of the mode's time.
            time->RemoveLoopTimer(timer);
        }
    }
    levelLoopTimer = -1;
    dicGameModelLoopTimer.clear();
    // Already false if the game's exit was handled, since MineGameExitLogic removes the listener
    // itself.
    if (IsalreadyAddListener) {
        GameFramework::MsgDispatcher::RemoveEventListener(GameFramework::GlobalEventType::MineGameExitLogic,
                                                          {this, &ReportManager::MineGameExitLogic});
        IsalreadyAddListener = false;
    }
}

void ReportManager::InitReportManager() {
    // Keeps a repeated call from adding the same listener twice, which would run the exit logic
    // twice for one event.
    if (IsalreadyAddListener) {
        return;
    }
    IsalreadyAddListener = true;
    GameFramework::MsgDispatcher::AddEventListener(GameFramework::GlobalEventType::MineGameExitLogic,
                                                   {this, &ReportManager::MineGameExitLogic});
}

void ReportManager::MineGameExitLogic(const GameFramework::MsgArgs*) {
    // The listener works once: it takes itself off at the first exit, and with the flag cleared
    // InitReportManager can add it again. The mode name in AppSetting stays, so a later
    // StartGameModel still sees a mode to leave but finds no timer for it.
    GameFramework::MsgDispatcher::RemoveEventListener(GameFramework::GlobalEventType::MineGameExitLogic,
                                                      {this, &ReportManager::MineGameExitLogic});
    IsalreadyAddListener = false;
    if (!dicGameModelLoopTimer.empty()) {
        GameFramework::TimeModule& time = Time();
        for (const auto& [mode, timer] : dicGameModelLoopTimer) {
            time.RemoveLoopTimer(timer);
        }
        dicGameModelLoopTimer.clear();
    }
}

// --- Sending ---

void ReportManager::SendNewEvent(const NewReportJsonPropertiesBase& record, bool onlyOnce) {
    const std::string id(record.GetEventKey());
    // The writer is shared by the new events and keeps its text, so without the clear the previous
    // body would stand in front of this one. `body` refers into it and must be used before the
    // next write.
    bodyWriter_.Clear();
    record.WriteBody(bodyWriter_);
    const std::string& body = bodyWriter_.Text();
    // Logged before the platform call, so the line appears even when the SDK is ignored and
    // ReportAndroid drops the event.
    CLog::LogCodeByColor(kCyan,
                         Concat(onlyOnce ? "上报：OnNewEventOnlyOnce:key[" : "上报：OnNewEvent:key[", id) +
                             "]--JsonProperties[" + body + "]");
    if (onlyOnce) {
        ReportAndroid::OnNewEventOnlyOnce(id, body);
    } else {
        ReportAndroid::OnNewEvent(id, body);
    }
}

void ReportManager::OnNewEvent(const NewReportJsonPropertiesBase* record) {
    // A null record and a switched-off new report both end here silently, so callers may pass a
    // record without testing either.
    if (record != nullptr && isUseNewReport()) {
        SendNewEvent(*record, false);
    }
}

void ReportManager::OnNewEventOnlyOnce(const NewReportJsonPropertiesBase* record) {
    if (record != nullptr && isUseNewReport()) {
        SendNewEvent(*record, true);
    }
}

void ReportManager::ReportAttEvent(const AFReportBaseData* record) {
    if (record == nullptr) {
        return;
    }
    const std::string id(record->GetEventKey());
    // A local writer leaves bodyWriter_ alone. The report type is not asked, so these records go
    // out under old and new reporting alike.
    ReportJsonWriter writer;
    record->WriteBody(writer);
    CLog::LogCodeByColor(kCyan, "AF归因上报：key[" + id + "]--JsonProperties[" + writer.Text() + "]");
    ReportAndroid::OnNewEvent(id, writer.Text());
}

void ReportManager::ReportEvent(const std::string& key, const std::string& label, std::int32_t count) {
    if (!isUseOldReport()) {
        return;
    }
    CLog::LogCodeByColor(kGreen, "上报：ReportEvent:key[" + key + "]--label[" + label + "]--count[" +
                                     std::to_string(count) + "]");
    // Zero stands for "no count" and picks the call without a number, so an explicit zero cannot
    // be sent this way.
    if (count != 0) {
        ReportAndroid::OnEvent(key, label, count);
    } else {
        ReportAndroid::OnEvent(key, label);
    }
}

void ReportManager::OnEvenToOnlyOnce(const std::string& event_id, const std::string& label) {
    if (!isUseOldReport()) {
        return;
    }
    CLog::LogCodeByColor(kGreen,
                         "上报：OnEvenToOnlyOnce:key[" + event_id + "]--label[" + label + "]--count[1]");
    // The count of 1 is sent explicitly, whereas the two-argument platform call would carry no
    // number.
    ReportAndroid::OnEventOnlyOnce(event_id, label, 1);
}

void ReportManager::OnEvenToOnlyOnce(const std::string& event_id, const std::string& label, std::int32_t n) {
    if (!isUseOldReport()) {
        return;
    }
    CLog::LogCodeByColor(kGreen, "上报：OnEvenToOnlyOnce:key[" + event_id + "]--label[" + label +
                                     "]--count[" + std::to_string(n) + "]");
    // Here n is sent even when it is 0, unlike the count in ReportEvent.
    ReportAndroid::OnEventOnlyOnce(event_id, label, n);
}

void ReportManager::ReportGameTimes(const std::string& key, std::int32_t ms, const std::string& label) {
    if (!isUseOldReport()) {
        return;
    }
    CLog::LogCodeByColor(kGreen, "调用代理层ReportGameTimes:key[" + key + "]--ms[" + std::to_string(ms) +
                                     "]--label[" + label + "]");
    // An empty label picks the call without one instead of sending an empty text. The duration is
    // in milliseconds; callers holding seconds multiply first.
    if (label.empty()) {
        ReportAndroid::OnEventDuration(key, ms);
    } else {
        ReportAndroid::OnEventDuration(key, label, ms);
    }
}

// --- Straight forwards ---

void ReportManager::OnEvent(const std::string& event_id, const std::string& label) {
    // Sent whatever the report type is and without a log line here; the same holds for the other
    // forwards down to OnEventHomeApp.
    ReportAndroid::OnEvent(event_id, label);
}

void ReportManager::OnEvent(const std::string& event_id, const std::string& label, std::int32_t n) {
    ReportAndroid::OnEvent(event_id, label, n);
}

void ReportManager::OnEventDuration(const std::string& event_id, std::int32_t ms) {
    ReportAndroid::OnEventDuration(event_id, ms);
}

void ReportManager::OnEventDuration(const std::string& event_id, const std::string& label, std::int32_t ms) {
    ReportAndroid::OnEventDuration(event_id, label, ms);
}

void ReportManager::OnEventOnlyOnce(const std::string& event_id, const std::string& label) {
    ReportAndroid::OnEventOnlyOnce(event_id, label);
}

void ReportManager::OnEventOnlyOnce(const std::string& event_id, const std::string& label, std::int32_t n) {
    ReportAndroid::OnEventOnlyOnce(event_id, label, n);
}

void ReportManager::OnNewEvent(const std::string& eventId) {
    ReportAndroid::OnNewEvent(eventId);
}

void ReportManager::OnNewEvent(const std::string& eventId, const std::string& jsonProperties) {
    // The properties pass through as they stand, so the caller must supply finished JSON; no
    // writer escapes them.
    ReportAndroid::OnNewEvent(eventId, jsonProperties);
}

void ReportManager::OnNewEventOnlyOnce(const std::string& eventId) {
    ReportAndroid::OnNewEventOnlyOnce(eventId);
}

void ReportManager::OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties) {
    ReportAndroid::OnNewEventOnlyOnce(eventId, jsonProperties);
}

void ReportManager::TrackVideoStatic(std::int32_t type) {
    ReportAndroid::TrackVideoStatic(type);
}

void ReportManager::OnEventHomeApp() {
    ReportAndroid::OnEventHomeApp();
}

// --- Game, mode and play time ---

void ReportManager::StartMineGame() {
    // Stands outside the test because it checks the old report itself; the test guards only the
    // new path.
    OnEvenToOnlyOnce(std::string(ReportDefine::playpeople), GameName());
    if (isUseNewReport()) {
        NewStartMineGame();
    }
}

void ReportManager::NewStartMineGame() {
    // The changes below are made on the object in memory, so it is loaded before the first use and
    // saved at the end.
    CashDataUtility::LoadCashData();
    CashData& cash = CashDataUtility::SDKCashData();
    const std::shared_ptr<start_first> first = GetNewReportJsonData<start_first>(true, false);
    const std::shared_ptr<start> started = GetNewReportJsonData<start>(true, false);
    // Read before the next line overwrites it; in the other order each start would name itself as
    // the previous game.
    started->game_name_last = cash.lastGameName;
    cash.lastGameName = started->game_name.value_or("");
    const std::string game = first->game_name.value_or("");
    // Keeps the list free of duplicates, so its size is the number of different games: with A and
    // B played, starting A again reports 2 and starting C reports 3. The size is taken after the
    // insertion, so the current game counts.
    if (std::find(cash.GameIsplayed.begin(), cash.GameIsplayed.end(), game) == cash.GameIsplayed.end()) {
        cash.GameIsplayed.push_back(game);
    }
    first->game_total = static_cast<std::int32_t>(cash.GameIsplayed.size());
    OnNewEventOnlyOnce(first.get());
    OnNewEvent(started.get());
    CashDataUtility::SaveCashData();
}

void ReportManager::StartGameModel(MineGameModel model) {
    StartGameModel(std::string(ModeText(model)));
}

void ReportManager::StartGameModel(const std::string& mineGameModel) {
    // Refused before anything is touched, so the current mode and its timer run on.
    if (mineGameModel.empty()) {
        CLog::Error("切换模式失败，模式名称为空字符串");
        return;
    }
    if (IsModeSet()) {
        CLog::LogCode("离开模式[" + ModeName() + "]");
        // A copy: the remainder goes out under this name while it is still the current one.
        const std::string leaving = ModeName();
        // Runs also when the same mode is started again; otherwise AddGmaeModeTimer would find the
        // old entry and refuse.
        StopGameModeTimer(leaving);
    }
    if (const std::optional<MineGameModel> mode = ParseMode(mineGameModel)) {
        AppSetting::mineGameModel = *mode;
    } else {
        AppSetting::mineGameModel = MineGameModel::Customize;
        CLog::LogCode("不属于正常模式：[" + mineGameModel + "]");
    }
    // Kept as given, even if ParseMode found no match. Later labels, timer keys and IsLevelMode
    // work from this text and not from the enum.
    AppSetting::mineGameModelName = mineGameModel;
    OnEvenToOnlyOnce(Concat(ReportDefine::playpeopleGameModel, GameName()), mineGameModel);
    if (isUseNewReport()) {
        NewStartGameModel(mineGameModel);
    }
    // Without an ads manager this step is skipped. It must follow the name change above, since the
    // text joins game and current mode, such as "Tower,LevelModel".
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->GameName = GameName() + "," + ModeName();
    }
    CLog::LogCode("开始模式[" + ModeName() + "]");
    // Starting "None" is thus the way to leave a mode: the old timer is stopped and the start is
    // reported, but no new timer runs.
    if (IsModeSet()) {
        AddGmaeModeTimer(mineGameModel);
    }
}

void ReportManager::NewStartGameModel(const std::string& mode) {
    const std::shared_ptr<mode_start> record = GetNewReportJsonData<mode_start>(true, false);
    record->mode_name = mode;
    OnNewEvent(record.get());
}

void ReportManager::AddGmaeModeTimer(const std::string& mode) {
    // Both checks refuse instead of replacing: this one catches the same mode, the next one a
    // different mode, so the map holds at most one timer.
    if (dicGameModelLoopTimer.contains(mode)) {
        CLog::Error("已存在当前模式[" + mode + "]的计时器");
        return;
    }
    if (!dicGameModelLoopTimer.empty()) {
        CLog::Error("模式计时器必须唯一，请先停掉之前的模式计时器");
        return;
    }
    const int timer = Time().AddLoopTimer(
        kLoopSeconds, true, GameFramework::LoopTimerCallback(this, &ReportManager::ReportGameModelPlayTime),
        true, false);
    // The id is the handle by which the timer is removed later; if it were lost, the callback
    // would stay registered with this object.
    dicGameModelLoopTimer.emplace(mode, timer);
}

void ReportManager::StopGameModeTimer(const std::string& mode) {
    const auto it = dicGameModelLoopTimer.find(mode);
    // Normal after the game's exit, when the map has been emptied while the mode name is still
    // set.
    if (it == dicGameModelLoopTimer.end()) {
        return;
    }
    // Copied first, because erasing the entry invalidates the iterator. Erasing before the removal
    // means the map no longer lists the timer if the callback runs inside that call.
    const int timer = it->second;
    dicGameModelLoopTimer.erase(it);
    Time().RemoveLoopTimer(timer,
                           GameFramework::LoopTimerCallback(this, &ReportManager::ReportGameModelPlayTime));
}

void ReportManager::ReportGameModelPlayTime(std::int32_t seconds) {
    // The two paths differ in unit: for 30 seconds the record gets 30 and the old report 30000
    // milliseconds. ModeName() is read at the time of the call, so the mode must not change before
    // its last report. The product fits 32 bits up to 2147483 seconds.
    if (isUseNewReport()) {
        const std::shared_ptr<mode_gaming> record = GetNewReportJsonData<mode_gaming>(true, false);
        record->mode_name = ModeName();
        record->_duration = seconds;
        OnNewEvent(record.get());
    }
    ReportGameTimes(Concat(ReportDefine::playtimeGameModel, GameName()), seconds * 1000, ModeName());
}

void ReportManager::ReportGamePlayTime(std::int32_t times) {
    // The whole game's time has a bare key with the game as label, while a mode's time carries the
    // game in the key and the mode as label.
    ReportGameTimes(std::string(ReportDefine::playtime), times * 1000, GameName());
    // OnNewEvent checks this again; testing here saves building a record that would be dropped.
    if (isUseNewReport()) {
        NewReportGamePlayTime(times);
    }
}

void ReportManager::NewReportGamePlayTime(std::int32_t times) {
    const std::shared_ptr<gaming> record = GetNewReportJsonData<gaming>(true, false);
    record->_duration = times;
    OnNewEvent(record.get());
}

void ReportManager::ReportGameStartTimes() {
    // Cut, not rounded: 12.9 seconds are reported as 12.
    const auto seconds = static_cast<std::int64_t>(std::trunc(engine::Time::RealtimeSinceStartupAsDouble()));
    // Non-zero means that a first start is already on record, so the ordinary label is used.
    if (GameFramework::GlobalData::IsFirstStart() != 0) {
        ReportEvent("OpenTime", Concat(ReportDefine::StartGametimes, std::to_string(seconds)), 0);
        return;
    }
    ReportEvent("OpenTime", Concat(ReportDefine::FirsStartGametimes, std::to_string(seconds)), 0);
    // Set even if the old report is off and the event was dropped. It is saved at once so that the
    // next launch does not count as the first again.
    GameFramework::GlobalData::SetIsFirstStart(1);
    GameFramework::UserDataPrefs::OnSave();
}

// Reports from coarse to fine: the game, then the mode if one is set, then the level number in a
// level mode, with a once-only event for that level. All of these take the old path, so nothing is
// sent while it is off.
void ReportManager::StartLevel(std::int32_t LevelId) {
    const std::string level = std::to_string(LevelId);
    ReportEvent(std::string(ReportDefine::starttimes), GameName(), 0);
    if (IsModeSet()) {
        ReportEvent(Concat(ReportDefine::starttimesGameModel, GameName()), ModeName(), 0);
    }
    if (IsLevelMode()) {
        ReportEvent(Concat(ReportDefine::levelstarttimes, GameName()), level, 0);
        OnEvenToOnlyOnce(Concat(ReportDefine::levelFirsstarttimes, GameName()), level);
    }
}

void ReportManager::OverLevel(std::int32_t LevelId, bool IsSuccess) {
    // The two arguments change places here.
    ReportLevelOver(IsSuccess, LevelId);
}

void ReportManager::ReportLevelOver(bool complete, std::int32_t level) {
    ReportEvent(std::string(ReportDefine::overtimes), GameName(), 0);
    if (IsModeSet()) {
        ReportEvent(Concat(ReportDefine::overtimesGameModel, GameName()), ModeName(), 0);
    }
    // A failed level counts for the game and the mode above, but not in the figures per level.
    if (complete && IsLevelMode()) {
        const std::string text = std::to_string(level);
        ReportEvent(Concat(ReportDefine::levelovertimes, GameName()), text, 0);
        OnEvenToOnlyOnce(Concat(ReportDefine::levelFirstovertimes, GameName()), text);
    }
}

void ReportManager::ReportVideo(const std::string& videFlag) {
    const std::optional<VideFlag> flag = ParseVideFlag(videFlag);
    // Leaving here for an unknown flag means that the switch below sets both keys before they are
    // used.
    if (!flag) {
        return;
    }
    std::string_view key;
    std::string_view modeKey;
    switch (*flag) {
        case VideFlag::Flag1:
            key = ReportDefine::Videoreward;
            modeKey = ReportDefine::VideorewardGameModel;
            break;
        case VideFlag::Flag2:
            key = ReportDefine::Videoalive;
            modeKey = ReportDefine::VideoaliveGameModel;
            break;
        case VideFlag::Flag3:
            key = ReportDefine::VideoUnlock;
            modeKey = ReportDefine::VideoUnlockGameModel;
            break;
    }
    // With "Flag2" in game Tower and mode LevelModel, this sends "videoalive" labelled Tower, then
    // "videoalive_Tower" labelled LevelModel.
    ReportEvent(std::string(key), GameName(), 0);
    if (IsModeSet()) {
        ReportEvent(Concat(modeKey, GameName()), ModeName(), 0);
    }
}

}  // namespace QRXSDK
