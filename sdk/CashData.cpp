/*
 * Keeps the SDK cache, one record held in memory, and moves it to and from a JSON file named after
 * the game. Loading parses the whole text into a fresh record and replaces the cached one only if
 * every known member has its expected kind. Saving writes the record in memory as it stands, so
 * LoadCashData should come first or the stored file is replaced by defaults. Reset returns the
 * memory to its start state and leaves the file alone.
 */
#include "sdk/CashData.h"

#include <nlohmann/json.hpp>

#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "sdk/ReportJsonWriter.h"

namespace QRXSDK {
namespace {

// The flag tells that a load was tried, not that it found data.
struct Store {
    CashData data;
    bool loaded = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// An absent list is written as null and an empty one as [], so that ReadGuides can tell them apart
// again.
void WriteGuides(ReportJsonWriter& writer, const CashData::GuideList& list) {
    if (!list) {
        writer.Null();
        return;
    }
    writer.BeginArray();
    for (const GuideCashData& entry : *list) {
        writer.BeginObject();
        writer.Key("guideId");
        writer.Int(entry.guideId);
        writer.Key("count");
        writer.Int(entry.count);
        writer.EndObject();
    }
    writer.EndArray();
}

// A 32-bit integer member; false when it is there with another kind.
bool ReadInt(const nlohmann::json& object, const char* key, std::int32_t& out) {
    const auto it = object.find(key);
    // A missing or null member counts as success and leaves `out` at the value the caller gave it,
    // here the default 0.
    if (it == object.end() || it->is_null()) {
        return true;
    }
    // A number written with a fraction, such as 3.0, is not an integer kind and is refused.
    if (!it->is_number_integer()) {
        return false;
    }
    // Read as 64 bits first, so that 2147483648 is refused rather than wrapped to a negative
    // number by the cast.
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

// Builds the list aside and assigns it at the end, so that one bad entry fails the read without
// leaving half a list in `out`.
bool ReadGuides(const nlohmann::json& object, const char* key, CashData::GuideList& out) {
    const auto it = object.find(key);
    // A missing key makes the list absent, not empty. The text {} therefore gives a record with
    // absent lists, while the text null gives the default record with empty ones.
    if (it == object.end() || it->is_null()) {
        out.reset();
        return true;
    }
    if (!it->is_array()) {
        return false;
    }
    std::vector<GuideCashData> list;
    for (const nlohmann::json& item : *it) {
        if (!item.is_object()) {
            return false;
        }
        GuideCashData entry;
        if (!ReadInt(item, "guideId", entry.guideId) || !ReadInt(item, "count", entry.count)) {
            return false;
        }
        list.push_back(entry);
    }
    out = std::move(list);
    return true;
}

}  // namespace

TOWER_REGISTER_RESET(CashDataUtility, [] { CashDataUtility::Reset(); })

GuideCashData* CashData::GetGuideCashData(std::int32_t guideId, GuideList& list) {
    if (!list) {
        return nullptr;
    }
    // The scan stops at the first match, so a later duplicate of the same id is not reached.
    for (GuideCashData& entry : *list) {
        if (entry.guideId == guideId) {
            return &entry;
        }
    }
    // Appending can move the entries, which ends the life of pointers handed out earlier for this
    // list.
    list->push_back(GuideCashData{guideId, 0});
    return &list->back();
}

std::string CashData::ToJson() const {
    ReportJsonWriter writer;
    writer.BeginObject();
    writer.Key("GameIsplayed");
    writer.BeginArray();
    for (const std::string& game : GameIsplayed) {
        writer.String(game);
    }
    writer.EndArray();
    writer.Key("lastGameName");
    writer.String(lastGameName);
    writer.Key("StartguideCount");
    WriteGuides(writer, StartguideCount);
    writer.Key("CompleteguideCount");
    WriteGuides(writer, CompleteguideCount);
    writer.EndObject();
    return writer.Text();
}

std::optional<CashData> CashData::FromJson(const std::string& text) {
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    CashData data;
    if (parsed.is_null()) {
        return data;
    }
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    // Missing or null members keep their defaults, and unknown members are ignored. A wrong kind
    // fails the whole record.
    if (const auto games = parsed.find("GameIsplayed"); games != parsed.end() && !games->is_null()) {
        if (!games->is_array()) {
            return std::nullopt;
        }
        for (const nlohmann::json& game : *games) {
            if (!game.is_string()) {
                return std::nullopt;
            }
            data.GameIsplayed.push_back(game.get<std::string>());
        }
    }
    if (const auto last = parsed.find("lastGameName"); last != parsed.end() && !last->is_null()) {
        if (!last->is_string()) {
            return std::nullopt;
        }
        data.lastGameName = last->get<std::string>();
    }
    if (!ReadGuides(parsed, "StartguideCount", data.StartguideCount) ||
        !ReadGuides(parsed, "CompleteguideCount", data.CompleteguideCount)) {
        return std::nullopt;
    }
    return data;
}

CashData& CashDataUtility::SDKCashData() {
    return TheStore().data;
}

std::string CashDataUtility::FilePath() {
    const std::string& folder = GameFramework::GamePath::Instance().UserDataPath();
    const std::string& game = GameFramework::AppSetting::MineGameName();
    // The name may come from the platform side: it must not lead out of the folder.
    if (folder.empty() || !GameFramework::GamePath::IsValidFolderName(game)) {
        return {};
    }
    // Joined without a separator, so the folder has to end with one: "data/" and "Game" give
    // "data/GameCashData.txt".
    return folder + game + std::string(kFileSuffix);
}

void CashDataUtility::LoadCashData() {
    Store& store = TheStore();
    // Set before the early exits, so IsLoaded turns true even if the path is invalid or there is
    // no file.
    store.loaded = true;
    const std::string path = FilePath();
    if (path.empty()) {
        GameFramework::CLog::Error("SDK缓存文件路径无效，游戏名：" +
                                   GameFramework::AppSetting::MineGameName());
        return;
    }
    // With no file yet the cache keeps what it holds.
    if (!GameFramework::FileManager::IsFileExists(path)) {
        return;
    }
    const std::string text = GameFramework::FileManager::ReadFileText(path, true);
    GameFramework::CLog::LogCode("读取SDK数据:" + text);
    if (std::optional<CashData> data = CashData::FromJson(text)) {
        store.data = std::move(*data);
        return;
    }
    // Kept for a look rather than overwritten by the next save.
    GameFramework::FileManager::SetAside(path, "SDK缓存数据无法解析");
    store.data = CashData{};
}

bool CashDataUtility::IsLoaded() {
    return TheStore().loaded;
}

// The text is built and logged before the path is tested, so the log shows the data even when
// nothing can be written.
void CashDataUtility::SaveCashData() {
    const std::string json = TheStore().data.ToJson();
    GameFramework::CLog::LogCode("缓存SDK数据:" + json);
    const std::string path = FilePath();
    if (path.empty()) {
        GameFramework::CLog::Error("SDK缓存文件路径无效，游戏名：" +
                                   GameFramework::AppSetting::MineGameName());
        return;
    }
    GameFramework::FileManager::SaveFile(path, json, true);
}

// Also clears the loaded flag, so IsLoaded gives false until the next LoadCashData.
void CashDataUtility::Reset() {
    TheStore() = {};
}

}  // namespace QRXSDK
