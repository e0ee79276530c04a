#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace GameFramework {

// The key of a table record: an integer or a text. Keys of different kinds never match, so a
// table keyed by integers is looked up with integers.
class ConfigKey {
public:
    ConfigKey() = default;
    template <std::integral I>
    requires(!std::same_as<I, bool>) ConfigKey(I value) : value_(static_cast<std::int64_t>(value)) {}
    ConfigKey(std::string text) : value_(std::move(text)) {}
    ConfigKey(std::string_view text) : value_(std::string(text)) {}
    ConfigKey(const char* text) : value_(std::string(text)) {}

    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    // The integer, or 0 for a text key; the text, or "" for an integer key.
    std::int64_t Integer() const;
    const std::string& Text() const;
    // The integer in decimal, or the text.
    std::string ToString() const;

    friend bool operator==(const ConfigKey&, const ConfigKey&) = default;
    friend bool operator<(const ConfigKey& a, const ConfigKey& b) { return a.value_ < b.value_; }

private:
    std::variant<std::int64_t, std::string> value_;
};

// The base of every table record. A record type overrides UniqueID (as a rule with its `id`)
// and registers with the type registry with this base and its fields, which bind by name.
class BaseConfig {
public:
    BaseConfig() = default;
    BaseConfig(const BaseConfig&) = default;
    BaseConfig(BaseConfig&&) = default;
    BaseConfig& operator=(const BaseConfig&) = default;
    BaseConfig& operator=(BaseConfig&&) = default;
    virtual ~BaseConfig() = default;

    // The base throws GameFrameworkException "not implemented".
    virtual ConfigKey UniqueID() const;
};

// A table keyed by its records' UniqueID.
template <class T>
using ConfigDictionary = std::map<ConfigKey, T>;

// A list of lists in a record: the engine's own JSON form cannot hold arrays of arrays, so such a
// field is a list of these.
struct ListArrayInt {
    std::vector<std::int32_t> datas;
};
struct ListArrayString {
    std::vector<std::string> datas;
};
// Member "datas"; a value without it reads as an empty list.
void to_json(nlohmann::json& json, const ListArrayInt& value);
void from_json(const nlohmann::json& json, ListArrayInt& value);
void to_json(nlohmann::json& json, const ListArrayString& value);
void from_json(const nlohmann::json& json, ListArrayString& value);

// The document of a table in the object form: its records in Datas, absent until the first Add.
template <class T>
struct UnSerialization {
    std::optional<std::vector<T>> Datas;

    // Room for `count` records, taken at the first Add: a reader that knows how many come says
    // so first.
    void Reserve(std::size_t count) { reserve_ = count; }

    void Add(T item) {
        if (!Datas) {
            Datas.emplace();
            Datas->reserve(reserve_);
        }
        Datas->push_back(std::move(item));
    }

private:
    std::size_t reserve_ = 0;
};

}  // namespace GameFramework
