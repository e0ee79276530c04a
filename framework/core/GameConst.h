#pragma once

#include <cstdint>
#include <string_view>

#include "framework/core/BuildSettings.h"

namespace GameFramework {

// Fixed names and values of the build. The two cipher keys and the keyword table's file name
// are settings of the build (BuildSettings.h).
struct GameConst {
    static constexpr std::string_view UserDataFileName = "UserData.txt";
    static constexpr std::string_view MineGameMainScene = "MineGameMain";
    static constexpr std::int32_t ReportIntervalTimes = 30;
    static constexpr std::string_view KeywordEncryption = BuildSettings::KeywordTableFile;
    // The local text store's 6-character key.
    static constexpr std::string_view encryptKey = BuildSettings::EncryptKey;
    // The 8-character key of the file manager's and the SDK bridge's enciphered files.
    static constexpr std::string_view QRXKey = BuildSettings::QRXKey;
};

}  // namespace GameFramework
