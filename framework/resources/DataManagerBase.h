#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "framework/core/RecordJson.h"

namespace GameFramework {

// The base of a saved data manager: it owns one record of the game (level progress, the coin
// wallet) and keeps it as one JSON text in the enciphered local file DataKey + ".txt" of the
// local text store, in the user's folder when AutoSyn is set, else in the game's folder. A game's
// manager fills in the three abstract operations and UpdateDataCallBack, as a rule:
//
//   void OnInit() override { UpdataData(true); }
//   void UpdateDataCallBack(const std::string& json) override { ReadRecord(json, levelData); }
//   void OnSave() override { SaveRecord(levelData); }
//   void OnRelease() override {}
//
// and registers with the type registry with its DataManagerBase base and a ModelRegister mark.
// Main thread only.
class DataManagerBase {
public:
    virtual ~DataManagerBase() = default;

    // While false, SaveLocalData neither writes the local file nor counts a saved-game version.
    bool SaveLocalEnabled = true;
    // Set from the class's mark by the pool.
    bool AutoSyn = true;

    // The class's own name without namespace ("CurrencyManager").
    const std::string& DataKey() const;

    virtual void OnInit() = 0;
    virtual void OnSave() = 0;
    virtual void OnRelease() = 0;
    // Writes the local file (when enabled) and, while the data service is in use for an AutoSyn
    // manager, counts the save and queues the record for upload.
    virtual void SaveLocalData(const std::string& json);
    // The local file's text; "" when there is none or it cannot be read.
    virtual std::string ReadLocalData();
    // Loads the record: from the data service when asked and in use for an AutoSyn manager (the
    // record comes later through the pool's OnServerData), else from the local file at once.
    virtual void UpdataData(bool fromServer);
    virtual void UpdateDataCallBack(const std::string& json);
    virtual void SynServerTime(std::int64_t serverTime);

    // Writes the local file only for the account types None, Tourist and Account.
    void WriteLocalData(const std::string& json);
    void NotifyServerTime(std::int64_t serverTime) { SynServerTime(serverTime); }

    // The local file of the record; "" while its folder is not made.
    std::string LocalFilePath() const;

protected:
    // Reads a non-empty record text into `record` (fields by name, RecordBinder) and answers true.
    // An empty text leaves the record as it is. A text that is not the record's JSON object, or
    // whose values do not fit its fields, also leaves the record and sets the local file aside,
    // so that the record kept in its place never replaces the saved one.
    template <class Record>
    bool ReadRecord(std::string_view json, Record& record) {
        if (json.empty()) {
            return false;
        }
        const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        if (!parsed.is_object()) {
            SetAsideLocalData("the record is not a JSON object");
            return false;
        }
        Record read = record;
        const RecordBinder::ReadReport report = RecordJson::Read(parsed, read);
        if (!report.Fits()) {
            SetAsideLocalData("the member " + report.unfit.front() + " does not fit the record");
            return false;
        }
        record = std::move(read);
        return true;
    }
    // Saves the record written as JSON (fields by name).
    template <class Record>
    void SaveRecord(const Record& record) {
        SaveLocalData(RecordJson::Write(record).dump());
    }

    // Moves an unreadable local file aside. When it cannot be moved, local writes of this manager
    // stop, so the file is never written over.
    void SetAsideLocalData(std::string_view reason);

private:
    mutable std::string dataKey_;
    bool localWriteBlocked_ = false;
};

}  // namespace GameFramework
