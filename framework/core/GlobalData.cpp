/*
 * Gives the framework one static place for values shared across it. The persisted ones hold no
 * copy here: each getter and setter goes straight to UserDataPrefs under its UserDataKey, and a
 * getter's default is what callers see until something is stored. The run-time flags are plain
 * statics that Reset puts back, and the derived values ask AppSetting and SdkServices. CheckNewDay
 * joins the groups by comparing the platform's day count with the stored day and announcing a
 * change.
 */
#include "framework/core/GlobalData.h"

#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SdkServices.h"
#include "framework/core/UserDataPrefs.h"

namespace GameFramework {

TOWER_REGISTER_RESET(GlobalData, [] { GlobalData::Reset(); })

float GlobalData::MusicGameVolume() {
    return UserDataPrefs::GetFloat(UserDataKey::MusicGameVolume, 1.0f);
}

// The volume is stored as passed; no range is enforced here, and nothing in this method applies it
// to sound that is playing.
void GlobalData::SetMusicGameVolume(float volume) {
    UserDataPrefs::SetFloat(UserDataKey::MusicGameVolume, volume);
}

float GlobalData::SoundGameVolume() {
    return UserDataPrefs::GetFloat(UserDataKey::SoundGameVolume, 1.0f);
}

void GlobalData::SetSoundGameVolume(float volume) {
    UserDataPrefs::SetFloat(UserDataKey::SoundGameVolume, volume);
}

std::int32_t GlobalData::Vibration() {
    return UserDataPrefs::GetInt(UserDataKey::Vibration, 0);
}

void GlobalData::SetVibration(std::int32_t value) {
    UserDataPrefs::SetInt(UserDataKey::Vibration, value);
}

std::string GlobalData::MineGameMainGame() {
    return UserDataPrefs::GetString(UserDataKey::MineGameMainGame);
}

void GlobalData::SetMineGameMainGame(const std::string& name) {
    UserDataPrefs::SetString(UserDataKey::MineGameMainGame, name);
}

std::int32_t GlobalData::IsFirstStart() {
    // The default equals a stored 0, so a caller cannot tell "never set" from "set to 0".
    return UserDataPrefs::GetInt(UserDataKey::FirstStart, 0);
}

void GlobalData::SetIsFirstStart(std::int32_t value) {
    UserDataPrefs::SetInt(UserDataKey::FirstStart, value);
}

std::int32_t GlobalData::Day() {
    return UserDataPrefs::GetInt(UserDataKey::Day, 0);
}

void GlobalData::SetDay(std::int32_t day) {
    UserDataPrefs::SetInt(UserDataKey::Day, day);
}

std::int32_t GlobalData::CommonGold() {
    return UserDataPrefs::GetInt(UserDataKey::CommonGold, 0);
}

// Replaces the amount instead of adding to it. To grant 20 on top of 50, read CommonGold, add, and
// store 70.
void GlobalData::SetCommonGold(std::int32_t gold) {
    UserDataPrefs::SetInt(UserDataKey::CommonGold, gold);
}

std::int32_t GlobalData::IsShowEvaluate() {
    return UserDataPrefs::GetInt(UserDataKey::IsShowEvaluate, 0);
}

void GlobalData::SetIsShowEvaluate(std::int32_t value) {
    UserDataPrefs::SetInt(UserDataKey::IsShowEvaluate, value);
}

std::int32_t GlobalData::LastShowEvaluateUIDay() {
    // -1 keeps "never shown" apart from day 0, which is a possible day count.
    return UserDataPrefs::GetInt(UserDataKey::LastShowEvaluateUIDay, -1);
}

void GlobalData::SetLastShowEvaluateUIDay(std::int32_t day) {
    UserDataPrefs::SetInt(UserDataKey::LastShowEvaluateUIDay, day);
}

std::int32_t GlobalData::ShowEvaluateUICount() {
    return UserDataPrefs::GetInt(UserDataKey::ShowEvaluateUICount, 0);
}

void GlobalData::SetShowEvaluateUICount(std::int32_t count) {
    UserDataPrefs::SetInt(UserDataKey::ShowEvaluateUICount, count);
}

std::int32_t GlobalData::ClickUserProtocol() {
    return UserDataPrefs::GetInt(UserDataKey::ClickUserProtocol, 0);
}

void GlobalData::SetClickUserProtocol(std::int32_t value) {
    UserDataPrefs::SetInt(UserDataKey::ClickUserProtocol, value);
}

std::string GlobalData::IDFATouchtime() {
    return UserDataPrefs::GetString(UserDataKey::IDFA_Touchtime);
}

// The time is kept as the caller's text; its format is neither checked nor converted here.
void GlobalData::SetIDFATouchtime(const std::string& time) {
    UserDataPrefs::SetString(UserDataKey::IDFA_Touchtime, time);
}

std::string GlobalData::NoticeTouchtime() {
    return UserDataPrefs::GetString(UserDataKey::Notice_Touchtime);
}

void GlobalData::SetNoticeTouchtime(const std::string& time) {
    UserDataPrefs::SetString(UserDataKey::Notice_Touchtime, time);
}

std::int32_t GlobalData::NoticeCount() {
    return UserDataPrefs::GetInt(UserDataKey::NoticeCount, 0);
}

void GlobalData::SetNoticeCount(std::int32_t count) {
    UserDataPrefs::SetInt(UserDataKey::NoticeCount, count);
}

std::int32_t GlobalData::IDFAIsOpen() {
    return UserDataPrefs::GetInt(UserDataKey::IDFAIsOpen, 0);
}

void GlobalData::SetIDFAIsOpen(std::int32_t value) {
    UserDataPrefs::SetInt(UserDataKey::IDFAIsOpen, value);
}

std::int32_t GlobalData::IDFAReceiveAward() {
    return UserDataPrefs::GetInt(UserDataKey::IDFAReceiveAward, 0);
}

void GlobalData::SetIDFAReceiveAward(std::int32_t value) {
    UserDataPrefs::SetInt(UserDataKey::IDFAReceiveAward, value);
}

std::string GlobalData::LoginUserID() {
    return UserDataPrefs::GetString(UserDataKey::LoginUserID);
}

// Writes only the preference. GamePath builds the user's folder from this id, so its paths follow
// the new user only after RefreshUserPath or FindMineGamePath has run.
void GlobalData::SetLoginUserID(const std::string& id) {
    UserDataPrefs::SetString(UserDataKey::LoginUserID, id);
}

std::int32_t GlobalData::IsSynLocalData() {
    return UserDataPrefs::GetInt(UserDataKey::LoginUserID, 0);
}

void GlobalData::SetIsSynLocalData(std::int32_t value) {
    UserDataPrefs::SetInt(UserDataKey::LoginUserID, value);
}

// The switch is masked on reading, not on setting: in a release build SetJumpVideo(true) is
// remembered but has no effect here. HideVideo works the same way.
bool GlobalData::JumpVideo() {
    return !IsReleaseVersion() && jumpVideo_;
}

void GlobalData::SetJumpVideo(bool on) {
    jumpVideo_ = on;
}

bool GlobalData::HideVideo() {
    return !IsReleaseVersion() && hideVideo_;
}

void GlobalData::SetHideVideo(bool on) {
    hideVideo_ = on;
}

bool GlobalData::IsReleaseVersion() {
    // For a version package the first test decides and the SDK is not asked; otherwise the SDK
    // must report a debug build for this to be false.
    return AppSetting::IsVersionPackage || !SdkServices::Instance().IsDebugVer();
}

std::int32_t GlobalData::InstallDay() {
    return SdkServices::Instance().GetDaysByFirstLaunch();
}

bool GlobalData::ActiveVideoBtn() {
    return SdkServices::Instance().IsOpen(SDKOpenFunction::AdsVideo);
}

void GlobalData::CheckNewDay() {
    // Done before the day test, because the return below would otherwise skip it on most calls
    // within the same day.
    CLog::SetIsShowLog(!IsReleaseVersion());
    const std::int32_t installDay = InstallDay();
    const std::int32_t oldDay = Day();
    // Any difference counts as a new day, a lower count included. On a fresh install the stored
    // day reads 0, so an install day of 0 sends nothing.
    if (oldDay == installDay) {
        return;
    }
    // Stored before the message goes out, so a listener that reads Day gets the new value; the old
    // one travels only in the arguments. Going from 3 to 4 sends (4, 3).
    SetDay(installDay);
    MsgDispatcher::SendMessage(GlobalEventType::GameEnterNewDay, MsgArgs{installDay, oldDay});
}

// Calls are not counted: one PauseGame(false) resumes the game however many pauses came before.
// Resuming sets the scale to 1, not to whatever it was before the pause.
void GlobalData::PauseGame(bool pause) {
    IsGamePause = pause;
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

// These values repeat the initialisers in the header, so a new run-time field needs the same value
// in both places. Stored preferences and the engine's time scale are left as they are.
void GlobalData::Reset() {
    IsUseApplicationFocus = true;
    MineAppName = "-1";
    EngineType = 0;
    GameName.clear();
    appDefaultLangType = ELangType::ZH_CN;
    localELangLibrary = LocalELangLibrary::ZH_CN;
    IsFirstStartGame = true;
    IsLookVideo = false;
    IsGamePause = false;
    jumpVideo_ = false;
    hideVideo_ = false;
}

}  // namespace GameFramework
