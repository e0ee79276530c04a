#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "engine/TextAsset.h"
#include "framework/core/BaseConfig.h"
#include "framework/core/CLog.h"
#include "framework/core/ConfigText.h"
#include "framework/resources/ResourcesInfo.h"

namespace GameFramework {

// The configuration reader: tables from the text assets of the loaded configuration bundle, one
// asset per table named after its record type without namespace (a table of Game.LevelConfig
// records is the asset "LevelConfig"; ConfigText gives the text forms). Record types derive from
// BaseConfig and register with the type registry. Static state; main thread only.
//
//   ConfigRead::configRes = bundle;             // once "data/config" has loaded
//   ConfigRead::IsUseEngineJson = true;
//   ConfigRead::readConfigByEngineJson<Game::LevelConfig>(dicLevel);
//
// The counted readers (readConfigByEngineJson, readConfig into a map, readConfigB) count a table
// as started and as done, whatever becomes of it, so waitLoadComplate never waits for a table that
// is missing or does not parse. Without a bundle the readers write "ResourcesInfo为NULL" (the list
// readers write nothing) and read nothing.
class ConfigRead {
public:
    static inline std::shared_ptr<ResourcesInfo> configRes;
    // Chooses the list reader's form: the object form when set, else the array form.
    static inline bool IsUseEngineJson = false;
    // The game's name for the same switch.
    static inline bool& IsUserJsonUtility = IsUseEngineJson;
    static constexpr std::string_view configAssetbundle = "Data/Config";
    static inline std::int32_t loadCount = 0;
    static inline std::int32_t loadedCount = 0;

    // The object form into the map by key; counted.
    template <class T>
    static void readConfigByEngineJson(ConfigDictionary<T>& map) {
        ReadKeyed(map, ConfigText::Form::Object, true, true);
    }
    // The array form into the map by key; counted.
    template <class T>
    static void readConfig(ConfigDictionary<T>& map) {
        ReadKeyed(map, ConfigText::Form::Array, true, true);
    }
    // The compact form: key → the record's text; counted; nothing when the asset is missing.
    template <class T>
    static std::optional<std::map<std::string, std::string>> readConfigB() {
        const std::string name = AssetName<T>();
        if (!HasBundle(true)) {
            return std::nullopt;
        }
        const Counted counted;
        const std::shared_ptr<engine::TextAsset> asset = LoadText(name, true);
        if (!asset) {
            return std::nullopt;
        }
        std::map<std::string, std::string> map;
        ConfigText::ReadCompact(name, asset->Text(), map);
        return map;
    }
    // The single-object form: one record.
    template <class T>
    static std::optional<T> readConfigVByEngineJson() {
        std::optional<std::vector<T>> records = ReadList<T>(AssetName<T>(), ConfigText::Form::Single, true);
        if (!records || records->empty()) {
            return std::nullopt;
        }
        return std::move(records->front());
    }
    // The first record of the array form; nothing, without a message, for an empty array.
    template <class T>
    static std::optional<T> readConfigV() {
        std::optional<std::vector<T>> records = ReadList<T>(AssetName<T>(), ConfigText::Form::Array, true);
        if (!records || records->empty()) {
            return std::nullopt;
        }
        return std::move(records->front());
    }
    // The array form as a list.
    template <class T>
    static std::optional<std::vector<T>> readConfig() {
        return ReadList<T>(AssetName<T>(), ConfigText::Form::Array, false);
    }
    // Empties the map, then reads the asset's whole text, from its first character, as the array
    // form into it.
    template <class T>
    static void ReloadConfig(ConfigDictionary<T>& map) {
        map.clear();
        ReadKeyed(map, ConfigText::Form::Array, false, false);
    }
    // The list reader of the framework's modules: the asset of that name as a list of T, in the
    // form IsUseEngineJson chooses; nothing, without a message, when the asset is missing.
    template <class T>
    static std::optional<std::vector<T>> LoadConfigList(std::string_view assetName) {
        if (!configRes) {
            return std::nullopt;
        }
        const std::shared_ptr<engine::TextAsset> asset = LoadText(assetName, false);
        if (!asset) {
            return std::nullopt;
        }
        return ConfigText::Records<T>(assetName, asset->Text(),
                                      IsUseEngineJson ? ConfigText::Form::Object : ConfigText::Form::Array);
    }

    // Completes once loadCount equals loadedCount, tested once a frame on the update manager.
    static engine::Task<> waitLoadComplate();

    // The asset name of T's table.
    template <class T>
    static std::string AssetName() {
        return std::string(RecordBinder::TypeOf<T>().Name());
    }

private:
    // Counts one table as started, and as done when it goes, however the read ends.
    struct Counted {
        Counted() { ++loadCount; }
        ~Counted() { ++loadedCount; }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
    };

    // Whether a bundle is set; writes "ResourcesInfo为NULL" when not and `report`.
    static bool HasBundle(bool report);
    // The text asset; null, with "配置文件不存在" + name when `report`, when the bundle has none.
    static std::shared_ptr<engine::TextAsset> LoadText(std::string_view name, bool report);

    template <class T>
    static void ReadKeyed(ConfigDictionary<T>& map, ConfigText::Form form, bool counted, bool cut) {
        const std::string name = AssetName<T>();
        if (!HasBundle(true)) {
            return;
        }
        std::optional<Counted> count;
        if (counted) {
            count.emplace();
        }
        const std::shared_ptr<engine::TextAsset> asset = LoadText(name, true);
        if (!asset) {
            return;
        }
        if (std::optional<std::vector<T>> records = ConfigText::Records<T>(name, asset->Text(), form, cut)) {
            ConfigText::AddByKey(name, std::move(*records), map);
        }
    }

    template <class T>
    static std::optional<std::vector<T>> ReadList(const std::string& name, ConfigText::Form form,
                                                  bool reportBundle) {
        if (!HasBundle(reportBundle)) {
            return std::nullopt;
        }
        const std::shared_ptr<engine::TextAsset> asset = LoadText(name, true);
        if (!asset) {
            return std::nullopt;
        }
        return ConfigText::Records<T>(name, asset->Text(), form);
    }
};

}  // namespace GameFramework
