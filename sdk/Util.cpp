#include "sdk/Util.h"

#include <cctype>

#include "engine/Log.h"
#include "framework/core/AppSetting.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "framework/core/RecordJson.h"
#include "framework/core/XXTEAHelper.h"

namespace QRXSDK {
namespace {

// Values never written to a log: the login's secrets, who the player is, and the device's ids.
constexpr std::string_view kSecretNames[] = {"password", "token",  "accessToken", "userId",
                                             "nickName", "openId", "unionId",     "deviceId",
                                             "imei",     "oaid",   "androidId",   "idfa"};

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The secret name a JSON member opens with at `at` ("name" then a colon), or empty.
std::string_view SecretMemberAt(std::string_view data, std::size_t at) {
    if (data[at] != '"') {
        return {};
    }
    for (const std::string_view name : kSecretNames) {
        if (data.substr(at + 1).starts_with(name) && at + 1 + name.size() < data.size() &&
            data[at + 1 + name.size()] == '"') {
            return name;
        }
    }
    return {};
}

// The secret name of a name=value pair at `at`, whole names only, or empty.
std::string_view SecretAssignmentAt(std::string_view data, std::size_t at) {
    if (at > 0 && IsNameChar(data[at - 1])) {
        return {};
    }
    for (const std::string_view name : kSecretNames) {
        if (data.substr(at).starts_with(name) && at + name.size() < data.size() &&
            data[at + name.size()] == '=') {
            return name;
        }
    }
    return {};
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return at;
}

// The position of the quote closing the string that opens at `open`, or the end.
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at;
        }
    }
    return text.size();
}

std::size_t ValueEnd(std::string_view text, std::size_t from) {
    const std::size_t end = text.find_first_of(",}", from);
    return end == std::string_view::npos ? text.size() : end;
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string_view TrimChar(std::string_view text, char c) {
    while (!text.empty() && text.front() == c) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == c) {
        text.remove_suffix(1);
    }
    return text;
}

// The members without null values, which read as absent.
nlohmann::json WithoutNulls(const nlohmann::json& object) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : object.items()) {
        if (!value.is_null()) {
            out[key] = value;
        }
    }
    return out;
}

// The deciphered text of a stored file; none when missing or empty. An unreadable file is set
// aside by the reader.
std::optional<std::string> ReadStored(const std::string& path) {
    GameFramework::FileManager::EncipheredText read =
        GameFramework::FileManager::ReadEnciphered(path, GameFramework::BuildSettings::EncryptKey);
    if (read.status != GameFramework::FileManager::EncipheredText::Status::Read || read.text.empty()) {
        return std::nullopt;
    }
    return std::move(read.text);
}

bool SaveStored(const std::string& path, const std::string& plain) {
    GameFramework::FileManager::CheckFileSavePath(path);
    const GameFramework::Bytes cipher = GameFramework::XXTEAHelper::Encrypt(
        std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()),
        GameFramework::BuildSettings::EncryptKey);
    return GameFramework::FileManager::SaveFileBytes(path, cipher);
}

}  // namespace

std::string Util::HidePasswords(std::string_view data) {
    std::string out;
    out.reserve(data.size());
    std::size_t at = 0;
    while (at < data.size()) {
        if (const std::string_view member = SecretMemberAt(data, at); !member.empty()) {
            const std::size_t colon = SkipBlanks(data, at + member.size() + 2);
            if (colon < data.size() && data[colon] == ':') {
                const std::size_t value = SkipBlanks(data, colon + 1);
                if (value < data.size() && data[value] == '"') {
                    out += data.substr(at, value + 1 - at);
                    out += "***";
                    at = ClosingQuote(data, value);
                } else {
                    out += data.substr(at, value - at);
                    out += "***";
                    at = ValueEnd(data, value);
                }
                continue;
            }
        }
        if (const std::string_view name = SecretAssignmentAt(data, at); !name.empty()) {
            out += data.substr(at, name.size() + 1);
            out += "***";
            at = ValueEnd(data, at + name.size() + 1);
            continue;
        }
        out += data[at++];
    }
    return out;
}

std::optional<nlohmann::json> Util::DataParse(std::string_view data) {
    // Written whether or not the framework's logging is on.
    engine::Log::Info("get callback data: " + HidePasswords(data));
    bool tooDeep = false;
    const auto depthLimit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    nlohmann::json parsed = nlohmann::json::parse(data, depthLimit, false);
    if (tooDeep) {
        engine::Log::Error("callback data nested deeper than " + std::to_string(kMaxDepth) +
                           " levels is not read");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

std::string Util::GetText(const std::optional<nlohmann::json>& data, std::string_view key) {
    if (!data) {
        return {};
    }
    const auto it = data->find(key);
    if (it == data->end() || it->is_null()) {
        return {};
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    std::string text;
    if (it->is_boolean()) {
        GameFramework::AppendObjectText(text, it->get<bool>());
    } else if (it->is_number_unsigned()) {
        GameFramework::AppendObjectText(text, it->get<std::uint64_t>());
    } else if (it->is_number_integer()) {
        GameFramework::AppendObjectText(text, it->get<std::int64_t>());
    } else if (it->is_number_float()) {
        GameFramework::AppendObjectText(text, it->get<double>());
    } else {
        text = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text;
}

std::optional<std::vector<std::optional<nlohmann::json>>> Util::DataParses(std::string_view data) {
    const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
    if (!parsed.is_array()) {
        return std::nullopt;
    }
    std::vector<std::optional<nlohmann::json>> out;
    out.reserve(parsed.size());
    for (const nlohmann::json& element : parsed) {
        out.push_back(element.is_object() ? std::optional(element) : std::nullopt);
    }
    return out;
}

std::optional<std::map<std::string, std::string, std::less<>>> Util::DataParseUserInfo(
    std::optional<std::string_view> data) {
    if (!data) {
        engine::Log::Error("解析登陆用户数据时发生错误Data=异常信息:no user data");
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> out;
    std::string_view rest = TrimChar(TrimChar(*data, '{'), '}');
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos) {
            out.try_emplace(std::string(Trim(piece.substr(0, equals))), piece.substr(equals + 1));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return out;
}

std::optional<GameFramework::LoginUserData> Util::ResolveUserInfo(std::optional<std::string_view> userStr) {
    if (!userStr || userStr->empty()) {
        GameFramework::CLog::Log("Login:用户数据解析失败，用户数据为空");
        return std::nullopt;
    }
    const auto map = DataParseUserInfo(userStr);
    if (!map) {
        GameFramework::CLog::Log("Login:用户数据解析失败，DataParseUserInfo返回的集合为空！");
        return std::nullopt;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : *map) {
        object[key] = value;
    }
    GameFramework::LoginUserData user;
    GameFramework::RecordJson::Read(object, user);
    return user;
}

std::string Util::LoginUserInfoPath() {
    return GameFramework::GamePath::Instance().UserDataPath() + std::string(SaveFileName);
}

std::optional<GameFramework::LoginUserData> Util::ReadLoginUserInfo() {
    const std::string path = LoginUserInfoPath();
    const std::optional<std::string> text = ReadStored(path);
    if (!text) {
        return std::nullopt;
    }
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    GameFramework::LoginUserData user;
    if (!parsed.is_object() || !GameFramework::RecordJson::Read(WithoutNulls(parsed), user).Fits()) {
        GameFramework::FileManager::SetAside(path, "the login user file is no login record");
        return std::nullopt;
    }
    return user;
}

bool Util::SaveLoginUserInfo(const GameFramework::LoginUserData& loginUserData) {
    nlohmann::ordered_json object = GameFramework::RecordJson::Write(loginUserData);
    for (auto& [key, value] : object.items()) {
        if (value.is_string() && value.get_ref<const std::string&>().empty()) {
            value = nullptr;
        }
    }
    object["password"] = nullptr;
    return SaveStored(LoginUserInfoPath(), object.dump());
}

void Util::DeleteLoginInfo() {
    const std::string path = LoginUserInfoPath();
    if (GameFramework::FileManager::IsFileExists(path)) {
        GameFramework::FileManager::DelFile(path);
    }
}

std::string Util::CommodityInfoPath() {
    return GameFramework::GamePath::Instance().UserDataPath() + GameFramework::AppSetting::MineGameName() +
           std::string(CommoditySaveFileName);
}

std::vector<Commodity> Util::ReadCommodityInfo() {
    const std::string path = CommodityInfoPath();
    const std::optional<std::string> text = ReadStored(path);
    if (!text) {
        return {};
    }
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    std::vector<Commodity> out;
    bool fits = parsed.is_array();
    if (fits) {
        for (const nlohmann::json& element : parsed) {
            Commodity commodity;
            if (!element.is_object() ||
                !GameFramework::RecordJson::Read(WithoutNulls(element), commodity).Fits()) {
                fits = false;
                break;
            }
            out.push_back(std::move(commodity));
        }
    }
    if (!fits) {
        GameFramework::FileManager::SetAside(path, "the purchase record file is no list of records");
        return {};
    }
    return out;
}

bool Util::SaveCommodityInfo(const std::vector<Commodity>& commodities) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Commodity& commodity : commodities) {
        list.push_back(GameFramework::RecordJson::Write(commodity));
    }
    return SaveStored(CommodityInfoPath(), list.dump());
}

void Util::DeleteCommodityInfo() {
    const std::string path = CommodityInfoPath();
    if (GameFramework::FileManager::IsFileExists(path)) {
        GameFramework::FileManager::DelFile(path);
    }
}

void Util::DeleteSDKCashInfo() {
    DeleteCommodityInfo();
    DeleteLoginInfo();
}

}  // namespace QRXSDK
