#pragma once

#include <cstdint>

namespace GameName {

// The app channel as the level table knows it: each level row names a level file per type.
enum class AppChanneType : std::int32_t { A = 0, B = 1, C = 2 };

struct AppHelp {
    // The type of an app channel id: ids from 2 up are all C.
    static AppChanneType ToAppChanneType(std::int32_t channelId);
    // The build-variant switch; this build is never the variant.
    static bool IsBMec() { return false; }
};

}  // namespace GameName
