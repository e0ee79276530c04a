#pragma once

#include <string>

namespace GameFramework {

// The protocol numbers of the data service.
enum class HttpProtocolType {
    Heart = 1,
    ServerTime = 2,
    Login = 3,
    UpLoadPlayerData = 4,
    GetAllPlayerData = 5,
    GetPlayerData = 6,
    DeletePlayerData = 7,
    GetOtherPlayerData = 8,
    UploadCommonData = 9,
    GetCommonData = 10,
    DeleteCommonData = 11,
    Version = 12,
    UserIsExists = 13,
    CutoverLogin = 14,
};

// The protocol's name ("Login"); the number in decimal for one without a name.
std::string ProtocolName(int protocol);

// The codes the service answers with besides 0.
struct HttpErrorCode {
    static constexpr int TOKEN_INVALID = 1006;
};

}  // namespace GameFramework
