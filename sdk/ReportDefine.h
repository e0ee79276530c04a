/*
 * Holds the fixed texts from which the keyed events are put together; ReportManager appends the
 * game name to a prefix at the moment of the call. The values leave the program as text, so
 * changing one changes the event that is reported.
 */
#pragma once

#include <string_view>

namespace QRXSDK {

// The keys of the keyed analytics events. Those ending in "_" are prefixes: the game's name (or,
// for the open-time labels, a number of seconds) follows.
struct ReportDefine {
    static constexpr std::string_view playtime = "playtime";
    // For a game named Tower this gives the key "playtime_Tower", with the mode name as the label.
    static constexpr std::string_view playtimeGameModel = "playtime_";
    static constexpr std::string_view starttimes = "starttimes";
    static constexpr std::string_view starttimesGameModel = "starttimes_";
    static constexpr std::string_view overtimes = "overtimes";
    static constexpr std::string_view overtimesGameModel = "overtimes_";
    static constexpr std::string_view levelstarttimes = "levelstarttimes_";
    static constexpr std::string_view levelovertimes = "levelovertimes_";
    static constexpr std::string_view levelFirsstarttimes = "levelFirststarttimes_";
    static constexpr std::string_view levelFirstovertimes = "levelFirstovertimes_";
    static constexpr std::string_view playpeople = "playpeople";
    static constexpr std::string_view playpeopleGameModel = "playpeople_";
    static constexpr std::string_view Videoalive = "videoalive";
    static constexpr std::string_view VideoaliveGameModel = "videoalive_";
    static constexpr std::string_view VideoUnlock = "videounlock";
    static constexpr std::string_view VideoUnlockGameModel = "videounlock_";
    static constexpr std::string_view Videoreward = "videoreward";
    static constexpr std::string_view VideorewardGameModel = "videoreward_";
    // This and the next build labels under the key "OpenTime": 12 seconds give "firstOpentimes_12"
    // or "Opentimes_12".
    static constexpr std::string_view FirsStartGametimes = "firstOpentimes_";
    static constexpr std::string_view StartGametimes = "Opentimes_";
};

}  // namespace QRXSDK
