#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Component.h"
#include "framework/core/AppSetting.h"
#include "framework/core/MsgDispatcher.h"
#include "sdk/NewReportRecords.h"
#include "sdk/ReportJsonWriter.h"

namespace GameFramework {
class TimeModule;
}

namespace QRXSDK {

// Which analytics styles are on: keyed counter events (old), JSON events of the records (new).
enum class UseReportType : std::int32_t {
    OldReport = 0,
    NewReport = 1,
    ALL = 2,
};

// The one place every part reports analytics through, a component on the SDK object. It speaks
// both styles, keeps one reusable record per record type, the level in progress with its
// 30-second heartbeat timer, one play-time timer for the current game mode, and the SDK cache
// behind the start and guide events. Events of a level are refused while no level start was
// reported. Platform calls go through ReportAndroid. Main thread only, timer callbacks included.
class ReportManager final : public engine::Component {
public:
    using NewReportJsonPropertiesBase = NewReport::JsonProperties::NewReportJsonPropertiesBase;

    static constexpr std::int32_t InvalidValue = -9999;

    // The style switch, read at each call; the game sets ALL once its framework is up.
    static inline UseReportType useReportType = UseReportType::OldReport;
    static bool isUseOldReport() {
        return useReportType == UseReportType::OldReport || useReportType == UseReportType::ALL;
    }
    static bool isUseNewReport() {
        return useReportType == UseReportType::NewReport || useReportType == UseReportType::ALL;
    }
    // The level number of the last reported level start.
    static inline std::int32_t mode_Level = 0;

    // The component once it has woken; null before.
    static ReportManager* Instance();

    // Listens to "MineGameExitLogic" unless it already does. The listener takes itself off when
    // the message comes, so that arming it again never makes it listen twice.
    void InitReportManager();
    bool IsListeningForExit() const { return IsalreadyAddListener; }

    // The record of type T with game_name set: the cached one (made on first request), or with
    // IsNew a new one that the cache does not keep. A cached record is shared: fill it and hand
    // it over before anything else asks for one of its type.
    template <class T>
    requires std::is_base_of_v<NewReportJsonPropertiesBase, T> std::shared_ptr<T> GetNewReportJsonData(
        bool ClearProperties, bool IsNew) {
        std::shared_ptr<T> record;
        const auto cached = dicJsonData.find(T::kEventKey);
        if (cached == dicJsonData.end()) {
            record = std::make_shared<T>();
            dicJsonData.emplace(std::string(T::kEventKey), record);
        } else if (IsNew) {
            record = std::make_shared<T>();
        } else {
            record = std::static_pointer_cast<T>(cached->second);
        }
        record->game_name = GameFramework::AppSetting::MineGameName();
        if (ClearProperties) {
            record->ClearProperties();
        }
        return record;
    }

    // --- JSON events (new style; a null record sends nothing) ---
    void OnNewEvent(const NewReportJsonPropertiesBase* record);
    void OnNewEventOnlyOnce(const NewReportJsonPropertiesBase* record);
    void NewReportCustomize(const NewReportJsonPropertiesBase* record) { OnNewEvent(record); }
    // Not gated.
    void ReportAttEvent(const NewReport::JsonProperties::AFReportBaseData* record);

    // --- Keyed events (old style) ---
    void ReportEvent(const std::string& key, const std::string& label, std::int32_t count);
    void OnEvenToOnlyOnce(const std::string& event_id, const std::string& label);
    void OnEvenToOnlyOnce(const std::string& event_id, const std::string& label, std::int32_t n);

    // --- Straight to the platform, whatever the style ---
    void OnEvent(const std::string& event_id, const std::string& label);
    void OnEvent(const std::string& event_id, const std::string& label, std::int32_t n);
    void OnEventDuration(const std::string& event_id, std::int32_t ms);
    void OnEventDuration(const std::string& event_id, const std::string& label, std::int32_t ms);
    void OnEventOnlyOnce(const std::string& event_id, const std::string& label);
    void OnEventOnlyOnce(const std::string& event_id, const std::string& label, std::int32_t n);
    void OnNewEvent(const std::string& eventId);
    void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
    void OnNewEventOnlyOnce(const std::string& eventId);
    void OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties);
    void TrackVideoStatic(std::int32_t type);
    void TrackVideo(std::int32_t type) { TrackVideoStatic(type); }
    void OnEventHomeApp();

    // --- Game, mode and play time ---
    void StartMineGame();
    void StartGameModel(GameFramework::MineGameModel model);
    void StartGameModel(const std::string& mineGameModel);
    void ReportGamePlayTime(std::int32_t times);
    void ReportGameStartTimes();
    void StartLevel(std::int32_t LevelId);
    void OverLevel(std::int32_t LevelId, bool IsSuccess);
    // "0", "1", "2" or a flag's name; anything else reports nothing.
    void ReportVideo(const std::string& videFlag);

    // --- The level in progress ---
    void NewReportGameStart(NewReport::JsonProperties::game_start* game_Start, std::int32_t LevelId);
    void NewReportGameQuit(NewReport::JsonProperties::game_quit* game_Quit);
    void NewReportGameProgress(NewReport::JsonProperties::game_progress* record);
    void NewReport_game_foreground(NewReport::JsonProperties::game_foreground* record);
    void NewReport_game_background(NewReport::JsonProperties::game_background* record);
    void NewReportGameFoul(NewReport::JsonProperties::game_foul* record);
    void NewReportGameRevive(NewReport::JsonProperties::game_revive* record);
    void NewReportGameFail(NewReport::JsonProperties::game_fail* record, std::int32_t LevelId);
    void NewReportGameComplete(NewReport::JsonProperties::game_complete* record, std::int32_t LevelId);
    void NewReportGamePause(NewReport::JsonProperties::game_pause* record);
    void NewReportGameContinue(NewReport::JsonProperties::game_continue* record);
    // Ends a level in progress; sent with _duration 0 when none is. Nothing for a null record or
    // with the new style off.
    void NewReportGameSkip(NewReport::JsonProperties::game_skip* record);

    // --- Windows, videos, guides ---
    void NewReportOpenUI(const std::string& UIName, const std::string& UImode, const std::string& LastUIName,
                         const std::string& LastUIMode);
    void NewReportCloseUI(const std::string& UIName, std::int64_t _duration, const std::string& UImode);
    void NewReportVideoUnable(const std::string& video_name);
    void NewReportVideoNoAds(const std::string& video_name);
    void NewReportVideoShow(const std::string& video_name);
    void NewReportVideoClick(const std::string& video_name);
    void NewReportVideoPlay(const std::string& video_name);
    void NewReportVideoSuccess(const std::string& video_name);
    void NewReportVideoFail(const std::string& video_name);
    void NewReportGuideStart(std::int32_t guide_id, const std::string& guideModule, std::int32_t mode_level);
    void NewReportGuideComplete(std::int32_t guide_id, const std::string& guideModule,
                                std::int32_t mode_level);
    void NewReportGuideSkip(std::int32_t guide_id, const std::string& guideModule, std::int32_t mode_level);

    // --- Records the caller fills, sent as they are (new style) ---
    void NewReportSkinUnlock(NewReport::JsonProperties::skin_unlock* record);
    void NewReportSkinUse(NewReport::JsonProperties::skin_use* record);
    void NewReportTaskGet(NewReport::JsonProperties::task_get* record);
    void NewReportTaskComplete(NewReport::JsonProperties::task_complete* record);
    void NewReportTaskRefresh(NewReport::JsonProperties::task_refresh* record);
    void NewReport_game_ui_sort(NewReport::JsonProperties::game_ui_sort* record) { OnNewEvent(record); }
    void NewReport_res_downloadstart(NewReport::JsonProperties::res_downloadstart* record) {
        OnNewEvent(record);
    }
    void NewReport_res_downloadover(NewReport::JsonProperties::res_downloadover* record) {
        OnNewEvent(record);
    }
    void NewReport_res_downloadfail(NewReport::JsonProperties::res_downloadfail* record) {
        OnNewEvent(record);
    }
    void NewReport_game_unlock(NewReport::JsonProperties::game_unlock* record) { OnNewEvent(record); }
    void NewReport_game_loadstart(NewReport::JsonProperties::game_loadstart* record) { OnNewEvent(record); }
    void NewReport_game_loadover(NewReport::JsonProperties::game_loadover* record) { OnNewEvent(record); }
    void NewReport_game_loadfail(NewReport::JsonProperties::game_loadfail* record) { OnNewEvent(record); }
    void NewReport_game_draw(NewReport::JsonProperties::game_draw* record) { OnNewEvent(record); }
    void NewReport_activity_warmup(NewReport::JsonProperties::activity_warmup* record) { OnNewEvent(record); }
    void NewReport_activity_unlock(NewReport::JsonProperties::activity_unlock* record) { OnNewEvent(record); }
    void NewReport_activity_enter(NewReport::JsonProperties::activity_enter* record) { OnNewEvent(record); }
    void NewReport_activity_start(NewReport::JsonProperties::activity_start* record) { OnNewEvent(record); }
    void NewReport_activity_success(NewReport::JsonProperties::activity_success* record) {
        OnNewEvent(record);
    }
    void NewReport_activity_fail(NewReport::JsonProperties::activity_fail* record) { OnNewEvent(record); }
    void NewReport_activity_reset(NewReport::JsonProperties::activity_reset* record) { OnNewEvent(record); }
    void NewReport_activity_giveup(NewReport::JsonProperties::activity_giveup* record) { OnNewEvent(record); }
    void NewReport_activity_reward(NewReport::JsonProperties::activity_reward* record) { OnNewEvent(record); }
    void NewReport_activity_complete(NewReport::JsonProperties::activity_complete* record) {
        OnNewEvent(record);
    }
    void NewReport_develop_trail(NewReport::JsonProperties::develop_trail* record) { OnNewEvent(record); }
    void NewReport_develop_unlock(NewReport::JsonProperties::develop_unlock* record) { OnNewEvent(record); }
    void NewReport_develop_levelup(NewReport::JsonProperties::develop_levelup* record) { OnNewEvent(record); }
    void NewReport_develop_use(NewReport::JsonProperties::develop_use* record) { OnNewEvent(record); }
    void NewReport_item_get(NewReport::JsonProperties::item_get* record) { OnNewEvent(record); }
    void NewReport_item_cost(NewReport::JsonProperties::item_cost* record) { OnNewEvent(record); }
    void NewReport_item_use(NewReport::JsonProperties::item_use* record) { OnNewEvent(record); }
    void NewReport_tools_unlock(NewReport::JsonProperties::tools_unlock* record) { OnNewEvent(record); }
    void NewReport_tools_fail(NewReport::JsonProperties::tools_fail* record) { OnNewEvent(record); }
    void NewReport_tools_use(NewReport::JsonProperties::tools_use* record) { OnNewEvent(record); }
    void NewReport_element_use(NewReport::JsonProperties::element_use* record) { OnNewEvent(record); }
    void NewReport_element_result(NewReport::JsonProperties::element_result* record) { OnNewEvent(record); }

    // What tests look at.
    std::int32_t LevelLoopTimer() const { return levelLoopTimer; }
    bool IsLevelInProgress() const { return EnterLvReport; }
    const std::map<std::string, int>& GameModelLoopTimers() const { return dicGameModelLoopTimer; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MineGameExitLogic(const GameFramework::MsgArgs* args);
    void SendNewEvent(const NewReportJsonPropertiesBase& record, bool onlyOnce);
    void ReportGameTimes(const std::string& key, std::int32_t ms, const std::string& label);

    void NewStartMineGame();
    void NewStartGameModel(const std::string& mode);
    void AddGmaeModeTimer(const std::string& mode);
    void StopGameModeTimer(const std::string& mode);
    void ReportGameModelPlayTime(std::int32_t seconds);
    void NewReportGamePlayTime(std::int32_t times);

    // The level heartbeat: level_gaming with the seconds given.
    void ReportGameTimes(std::int32_t time);
    void NewReportGameLevelTime(NewReport::JsonProperties::level_gaming* record);
    std::int32_t GetGameLevelTime();
    void StopGameLoopTimer(bool IsReportLastTimes);
    void PauseGameLoopTimer();
    void OnLevelTimerPaused(std::int32_t seconds);
    void PlayGameLoopTimer();
    // The level-over rows, then with `complete` the level-complete rows for the level.
    void ReportLevelOver(bool complete, std::int32_t level);
    template <class T>
    bool LevelEventGate(T* record, std::string_view refusal);
    template <class T>
    void NewReportVideo(const std::string& video_name);
    template <class T>
    void NewReportGuide(std::int32_t guide_id, const std::string& guideModule, std::int32_t mode_level,
                        bool startList);

    static GameFramework::TimeModule& Time();

    std::map<std::string, std::shared_ptr<NewReportJsonPropertiesBase>, std::less<>> dicJsonData;
    std::int32_t levelLoopTimer = -1;
    bool EnterLvReport = false;
    std::map<std::string, int> dicGameModelLoopTimer;
    bool IsalreadyAddListener = false;
    // Reused for every body, so that a warm manager builds them without allocating.
    ReportJsonWriter bodyWriter_;
};

}  // namespace QRXSDK
