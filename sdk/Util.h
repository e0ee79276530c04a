#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resources/LoginUserData.h"
#include "sdk/Commodity.h"

namespace QRXSDK {

// Reading the one JSON text that every platform answer carries, the platform's user text, and the
// bridge's two stored files in the user-data folder (the login user and the purchase records), each
// one JSON text enciphered whole under the build's 8-character key. A stored file that does not
// decipher or read as its record is set aside with an error line and reads as absent, so that a
// later save does not overwrite what might still be recovered. Saves are atomic.
class Util {
public:
    static constexpr std::string_view SaveFileName = "LoginUserInfo.txt";
    static constexpr std::string_view CommoditySaveFileName = "IapCommodity.txt";

    // Deeper nesting is refused: a member read as text is written out again, which recurses.
    static constexpr int kMaxDepth = 256;

    // The text parsed as a JSON object; none when it is not one, or when it nests deeper than
    // kMaxDepth (one error line). Writes "get callback data: " and the text to the engine log,
    // with every password value replaced by "***".
    static std::optional<nlohmann::json> DataParse(std::string_view data);

    // A member's text form: texts as they are, numbers in decimal, booleans True and False, lists
    // and objects as JSON. The empty text when the data or the member is absent, or null.
    static std::string GetText(const std::optional<nlohmann::json>& data, std::string_view key);

    // The text parsed as a JSON array: one entry per element, its object or none. None when the
    // text is not an array. Writes no line.
    static std::optional<std::vector<std::optional<nlohmann::json>>> DataParses(std::string_view data);

    // The platform's user text {key=value, ...} as a map: the first value of each key, cut at the
    // next comma. None, with an error line, when there is no text.
    static std::optional<std::map<std::string, std::string, std::less<>>> DataParseUserInfo(
        std::optional<std::string_view> data);
    // The user text as a login record; fields that it lacks are empty. None for no or empty text.
    static std::optional<GameFramework::LoginUserData> ResolveUserInfo(
        std::optional<std::string_view> userStr);

    // The login-user file. The password is never stored: the key ships with the build, so the file
    // is no secret store; it reads back empty.
    static std::string LoginUserInfoPath();
    static std::optional<GameFramework::LoginUserData> ReadLoginUserInfo();
    static bool SaveLoginUserInfo(const GameFramework::LoginUserData& loginUserData);
    static void DeleteLoginInfo();

    // The purchase-record file of this game, records in list order.
    static std::string CommodityInfoPath();
    static std::vector<Commodity> ReadCommodityInfo();
    static bool SaveCommodityInfo(const std::vector<Commodity>& commodities);
    static void DeleteCommodityInfo();
    // Both files.
    static void DeleteSDKCashInfo();

    // The text with the values of its secret members and name=value pairs (the password, tokens,
    // the user's id and nickname, device ids) replaced by "***"; a pair's value runs to the next
    // comma or closing brace.
    static std::string HidePasswords(std::string_view data);
};

}  // namespace QRXSDK
