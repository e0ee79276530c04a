#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/BaseConfig.h"
#include "framework/core/RecordJson.h"

namespace GameFramework {

// The text forms of a configuration table and their reading into records, whatever holds the
// text. The forms:
//   Array   a JSON array of records, from the text's first "[" to its end;
//   Object  from the first "{": a JSON object whose member Datas is the array of records; as the
//           engine's own JSON reader does, the first JSON value is read and what follows ignored;
//   Single  from the first "{" to the end: one JSON object, one record;
//   compact records separated by "^", each keyed by the text between its first ":" and its first
//           ","; the piece after the last "^" is not read.
// Record members bind to the record type's registered fields by exact name (RecordBinder):
// members the record lacks are ignored, fields the text lacks keep their defaults. A table that
// does not parse logs one error line and gives no records.
class ConfigText {
public:
    enum class Form { Array, Object, Single };

    // The record objects of `text` in file order, pointing into `document`; the reason when the
    // text does not parse. With `cut` false the whole text is read.
    static std::optional<std::string> Parse(std::string_view text, Form form, bool cut,
                                            nlohmann::json& document,
                                            std::vector<const nlohmann::json*>& records);

    // The records of a table; nothing, after the error line "配置文件" + table + "解析失败：" + why,
    // when it does not parse.
    template <class T>
    static std::optional<std::vector<T>> Records(std::string_view table, std::string_view text, Form form,
                                                 bool cut = true) {
        nlohmann::json document;
        std::vector<const nlohmann::json*> objects;
        if (const std::optional<std::string> why = Parse(text, form, cut, document, objects)) {
            LogParseFailure(table, *why);
            return std::nullopt;
        }
        const RecordBinder binder(RecordBinder::TypeOf<T>());
        if (form == Form::Object) {
            UnSerialization<T> read;
            read.Reserve(objects.size());
            for (const nlohmann::json* object : objects) {
                read.Add(Bind<T>(binder, *object));
            }
            return read.Datas ? std::move(*read.Datas) : std::vector<T>();
        }
        std::vector<T> out;
        out.reserve(objects.size());
        for (const nlohmann::json* object : objects) {
            out.push_back(Bind<T>(binder, *object));
        }
        return out;
    }

    // Adds the records to `map` by UniqueID in order; a key already there keeps its record and
    // writes "表[" + table + "]中有相同键(" + key + ")".
    template <class T>
    static void AddByKey(std::string_view table, std::vector<T>&& records, ConfigDictionary<T>& map) {
        for (T& record : records) {
            ConfigKey key = record.UniqueID();
            const auto [at, added] = map.try_emplace(std::move(key), std::move(record));
            if (!added) {
                LogDuplicateKey(table, at->first.ToString());
            }
        }
    }

    // The compact form into `map` (key → the record's whole text). A record without a key writes
    // "配置文件" + table + " 中数据[" + record + "]不合法" and is skipped; a key already there keeps
    // its record, with the duplicate-key line.
    static void ReadCompact(std::string_view table, std::string_view text,
                            std::map<std::string, std::string>& map);
    // The key of one compact record: between its first ":" and its first "," with double quotes
    // trimmed from both ends; "" when the record lacks either delimiter or has them the other way.
    static std::string CompactKey(std::string_view record);

    static void LogParseFailure(std::string_view table, std::string_view why);
    static void LogDuplicateKey(std::string_view table, std::string_view key);

private:
    template <class T>
    static T Bind(const RecordBinder& binder, const nlohmann::json& object) {
        T record{};
        binder.Read(&record, object);
        return record;
    }
};

}  // namespace GameFramework
