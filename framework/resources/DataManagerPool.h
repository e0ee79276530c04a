#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/resources/DataManagerBase.h"

namespace GameFramework {

// The registry of the game's data managers. OnInit creates every registered class that derives
// from DataManagerBase and carries a ModelRegister mark naming the running game
// (AppSetting::MineGameName, exact text), in registration order, and has each load its record.
// Saving on focus loss and quit is the game's main object's: it saves the preferences and then
// the managers, once each. Main thread only.
//
//   DataManagerPool::Instance().OnInit();
//   auto levels = DataManagerPool::Instance().GetModel<Proj_vhmqa::LevelManger>();
class DataManagerPool {
public:
    struct Entry {
        std::type_index type;
        std::shared_ptr<DataManagerBase> manager;
    };

    static DataManagerPool& Instance();

    // Makes a new empty map of managers, creates and initialises the game's managers, then logs
    // "初始化DataManagerPool完成". A marked class of this game that is no data manager throws
    // GameFrameworkException.
    void OnInit();
    // The manager of class T; null, after an error line, when there is none.
    template <class T>
    std::shared_ptr<T> GetModel() const {
        std::shared_ptr<DataManagerBase> found = Find(typeid(T));
        if (!found) {
            CLog::Error("未找到[" + engine::TypeRegistry::FullNameOf<T>() + "]数据管理器");
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(found);
    }
    // OnSave of every manager; one that throws is logged and the others are still saved.
    void SaveData();
    // Saves all, releases all, empties the map.
    void OnRelease();
    // A record delivered by the data service: every manager of that key takes it and stores it
    // locally.
    void OnServerData(const std::string& key, const std::string& json);
    // Saves the named managers with their local writes off, so only their upload is asked for.
    void UploadDataByKeys(const std::vector<std::string>& keys);
    void UpdateAllData();
    void UpdateDataByKeys(const std::vector<std::string>& keys);

    // The managers in creation order; null before OnInit.
    const std::vector<Entry>* Managers() const { return managers_ ? &*managers_ : nullptr; }

private:
    friend struct DataManagerPoolAccess;

    std::shared_ptr<DataManagerBase> Find(std::type_index type) const;
    std::shared_ptr<DataManagerBase> FindByKey(const std::string& key) const;
    // A copy of the managers, so that a manager's operation may change the map.
    std::vector<std::shared_ptr<DataManagerBase>> Snapshot() const;
    void RegisterManagers();
    void Store(std::type_index type, std::shared_ptr<DataManagerBase> manager);

    std::optional<std::vector<Entry>> managers_;
};

}  // namespace GameFramework
