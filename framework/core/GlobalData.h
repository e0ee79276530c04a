#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/ELangType.h"

namespace GameFramework {

// The names of the values that GlobalData keeps in the user preferences.
struct UserDataKey {
    static constexpr std::string_view MusicGameVolume = "MusicGameVolume";
    static constexpr std::string_view SoundGameVolume = "SoundGameVolume";
    static constexpr std::string_view Vibration = "GF_Vibration";
    static constexpr std::string_view MineGameMainGame = "GF_MineGameMainGame";
    static constexpr std::string_view FirstStart = "GF_FirstStart";
    static constexpr std::string_view Day = "Day";
    static constexpr std::string_view CommonGold = "GF_CommonGold";
    static constexpr std::string_view IsShowEvaluate = "GF_IsShowEvaluate";
    static constexpr std::string_view LastShowEvaluateUIDay = "GF_LastShowEvaluateUIDay";
    static constexpr std::string_view ShowEvaluateUICount = "GF_ShowEvaluateUICount";
    static constexpr std::string_view ClickUserProtocol = "GF_ClickUserProtocol";
    static constexpr std::string_view IDFA_Touchtime = "GF_IDFATouchtime";
    static constexpr std::string_view Notice_Touchtime = "GF_NoticeTouchtime";
    static constexpr std::string_view NoticeCount = "GF_NoticeCount";
    static constexpr std::string_view IDFAIsOpen = "GF_IDFAIsOpen";
    static constexpr std::string_view IDFAReceiveAward = "GF_ReceiveAward";
    static constexpr std::string_view LoginUserID = "GF_LoginUserID";
};

// The framework's shared values: persisted ones (read and written through UserDataPrefs, so a
// write reaches the file at the next preferences save and a read before the preferences load
// gives the default), run-time flags of this launch, and values derived from the platform side.
class GlobalData {
public:
    // --- Persisted ---
    static float MusicGameVolume();  // 1 when never set
    static void SetMusicGameVolume(float volume);
    static float SoundGameVolume();  // 1 when never set
    static void SetSoundGameVolume(float volume);
    static std::int32_t Vibration();
    static void SetVibration(std::int32_t value);
    static std::string MineGameMainGame();
    static void SetMineGameMainGame(const std::string& name);
    static std::int32_t IsFirstStart();
    static void SetIsFirstStart(std::int32_t value);
    // Days since the first launch as CheckNewDay last stored them.
    static std::int32_t Day();
    static void SetDay(std::int32_t day);
    static std::int32_t CommonGold();
    static void SetCommonGold(std::int32_t gold);
    static std::int32_t IsShowEvaluate();
    static void SetIsShowEvaluate(std::int32_t value);
    static std::int32_t LastShowEvaluateUIDay();  // -1 when never set
    static void SetLastShowEvaluateUIDay(std::int32_t day);
    static std::int32_t ShowEvaluateUICount();
    static void SetShowEvaluateUICount(std::int32_t count);
    // 1 once the user-protocol button has been pressed.
    static std::int32_t ClickUserProtocol();
    static void SetClickUserProtocol(std::int32_t value);
    static std::string IDFATouchtime();
    static void SetIDFATouchtime(const std::string& time);
    static std::string NoticeTouchtime();
    static void SetNoticeTouchtime(const std::string& time);
    static std::int32_t NoticeCount();
    static void SetNoticeCount(std::int32_t count);
    static std::int32_t IDFAIsOpen();
    static void SetIDFAIsOpen(std::int32_t value);
    static std::int32_t IDFAReceiveAward();
    static void SetIDFAReceiveAward(std::int32_t value);
    // The logged-in user's id, the text of "GF_LoginUserID"; empty while nobody is logged in. It
    // comes from the data service, so the device folders check it before making a folder of it.
    static std::string LoginUserID();
    static void SetLoginUserID(const std::string& id);
    // The integer of the same key, beside the id.
    static std::int32_t IsSynLocalData();
    static void SetIsSynLocalData(std::int32_t value);

    // --- This launch only ---
    static inline bool IsUseApplicationFocus = true;
    // The game to start after the start-up scene; "-1" for none.
    static inline std::string MineAppName = "-1";
    static inline std::int32_t EngineType = 0;
    static inline std::string GameName;
    static inline ELangType appDefaultLangType = ELangType::ZH_CN;
    static inline LocalELangLibrary localELangLibrary = LocalELangLibrary::ZH_CN;
    static inline bool IsFirstStartGame = true;
    // A rewarded video is on screen: unscaled timers stop counting and focus changes send no
    // "GamePause".
    static inline bool IsLookVideo = false;
    static inline bool IsGamePause = false;
    // Test switches, read as false in a release build.
    static bool JumpVideo();
    static void SetJumpVideo(bool on);
    static bool HideVideo();
    static void SetHideVideo(bool on);

    // --- Derived (asked anew on every read) ---
    // A version package, or a build that the platform side does not report as a debug build.
    static bool IsReleaseVersion();
    // Days since the first launch, as the platform side counts them.
    static std::int32_t InstallDay();
    // Whether the platform's rewarded-video feature is on.
    static bool ActiveVideoBtn();

    // Logging of information and warnings follows the build; on a new install day stores it and
    // sends "GameEnterNewDay" with (new day, old day).
    static void CheckNewDay();
    // Sets IsGamePause and stops (0) or restarts (1) the engine's time scale.
    static void PauseGame(bool pause);

    // The run-time values at start-up.
    static void Reset();

private:
    static inline bool jumpVideo_ = false;
    static inline bool hideVideo_ = false;
};

}  // namespace GameFramework
