#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/TypeRegistry.h"

namespace GameFramework {

// Reads and writes a record as a JSON object, one member per field that the record's type
// describes to the type registry (its bases' fields included), matched by exact name. The record
// types of tables, saved data and login answers bind this way:
//
//   TOWER_REGISTER_TYPE(Game::LevelConfig, type) {
//       type.Base<GameFramework::BaseConfig>().Field("id", &Game::LevelConfig::id);
//   }
//   RecordBinder binder(RecordBinder::TypeOf<Game::LevelConfig>());
//   binder.Read(&config, object);
class RecordBinder {
public:
    explicit RecordBinder(const engine::TypeInfo& type);

    // The registered type of T; an unregistered type is the caller's mistake and throws
    // GameFrameworkException.
    template <class T>
    static const engine::TypeInfo& TypeOf() {
        return TypeOf(typeid(T));
    }
    static const engine::TypeInfo& TypeOf(std::type_index type);

    const engine::TypeInfo& Type() const { return *type_; }

    struct ReadReport {
        // Members of the object that name no field are ignored; fields the object lacks keep their
        // values. A member whose value does not fit its field leaves the field as it was and is
        // listed here.
        std::vector<std::string> unfit;
        bool Fits() const { return unfit.empty(); }
    };
    // `record` points to an instance of Type(); a JSON value that is not an object sets nothing.
    ReadReport Read(void* record, const nlohmann::json& object) const;
    // The fields in the order the type describes them, bases first.
    nlohmann::ordered_json Write(const void* record) const;

private:
    struct Bound {
        const engine::FieldInfo* field;
        std::type_index owner;
    };

    const engine::TypeInfo* type_;
    std::vector<Bound> fields_;
    std::unordered_map<std::string_view, std::size_t> byName_;
};

// One-call forms for a single record.
class RecordJson {
public:
    template <class T>
    static RecordBinder::ReadReport Read(const nlohmann::json& object, T& record) {
        return RecordBinder(RecordBinder::TypeOf<T>()).Read(&record, object);
    }
    template <class T>
    static nlohmann::ordered_json Write(const T& record) {
        return RecordBinder(RecordBinder::TypeOf<T>()).Write(&record);
    }
};

}  // namespace GameFramework
