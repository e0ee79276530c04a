#pragma once

#include <string>

namespace GameFramework {

// The user profile of the platform side's login answer, kept by the SDK bridge in its local login
// file. Every field is text; the JSON member names are the field names (RecordBinder).
struct LoginUserData {
    std::string userId;
    std::string userName;
    std::string password;
    std::string nickName;
    std::string icon;
    std::string phone;
    std::string age;
    std::string gender;
    std::string email;
    std::string type;
    std::string openId;
    std::string unionId;
    std::string qq_vipLevel;
    std::string qq_yellowVipLevel;
    std::string city;
    std::string province;
    std::string country;
    std::string lon;
    std::string lat;
    std::string app_version;
    std::string app_name;
    std::string plat;
    std::string ext;
    std::string deviceId;
};

}  // namespace GameFramework
