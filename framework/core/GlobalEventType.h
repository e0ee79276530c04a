/*
 * Compile-time names that identify messages by text rather than by number. Each constant is a view
 * of a string literal, so it needs no set-up, can be copied freely and stays valid for the whole
 * run. The texts form one flat set and are distinct, which a new name has to respect if messages
 * are to stay apart.
 */
#pragma once

#include <string_view>

namespace GameFramework {

// The framework's message names.
struct GlobalEventType {
    static constexpr std::string_view VideoButtonStatus = "VideoButtonStatus";
    // The text carries a "GF_" prefix that the identifier lacks, so a literal copied from the
    // identifier would not match.
    static constexpr std::string_view ApplicationWillResignActive = "GF_ApplicationWillResignActive";
    static constexpr std::string_view GlobalVolumeChange = "GlobalVolumeChange";
    static constexpr std::string_view GamePause = "GamePause";
    static constexpr std::string_view PreLoadStart = "PreLoadStart";
    static constexpr std::string_view AudioPlayStart = "AudioPlayStart";
    static constexpr std::string_view AudioPlayEnd = "AudioPlayEnd";
    static constexpr std::string_view SceneLoadOver = "SceneLoadOver";
    static constexpr std::string_view EnterGame = "EnterGame";
    static constexpr std::string_view ReadyExitGame = "ReadyExitGame";
    static constexpr std::string_view MineGameExitLogic = "MineGameExitLogic";
    static constexpr std::string_view ExitGame = "ExitGame";
    static constexpr std::string_view BackGameCollection = "BackGameCollection";
    static constexpr std::string_view AndroidBackKey = "AndroidBackKey";
    static constexpr std::string_view OpenUI = "OpenUI";
    static constexpr std::string_view CloseUI = "CloseUI";
    static constexpr std::string_view GameEnterNewDay = "GameEnterNewDay";
    // From here to the end of the list the texts are prefixed in the same way, while the
    // unprefixed ones above equal their identifiers.
    static constexpr std::string_view CutoverLoginSuccess = "GF_CutoverLoginSuccess";
    static constexpr std::string_view HttpWebRequestError = "GF_HttpWebRequestError";
    static constexpr std::string_view HttpServerErrorCode = "GF_HttpServerErrorCode";
    static constexpr std::string_view ReceiveServerTime = "GF_ReceiveServerTime";
    static constexpr std::string_view ReceiveLogin = "GF_ReceiveLogin";
    static constexpr std::string_view ReceiveGameDataVer = "GF_ReceiveGameDataVer";
    static constexpr std::string_view LoginSynDataOver = "GF_LoginSynDataOver";
    static constexpr std::string_view LoginSynDataFail = "GF_LoginSynDataFail";
    static constexpr std::string_view ServerBindOver = "GF_ServerBindOver";
};

}  // namespace GameFramework
