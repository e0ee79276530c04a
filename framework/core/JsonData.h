#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace GameFramework {

// The kind names of the framework JSON.
struct DataType {
    static constexpr std::string_view NUMBER = "number";
    static constexpr std::string_view STRING = "string";
    static constexpr std::string_view BOOL = "bool";
    static constexpr std::string_view ARRAY = "array";
    static constexpr std::string_view DICTIONARY = "dictionary";
    static constexpr std::string_view OBJECT = "object";
    static constexpr std::string_view OTHER = "other";
};

// One node of a framework JSON document: a primitive (number, text, boolean), an array of items
// by index, or an object of members by key in order of first insertion. A member or item may be
// null (absent node).
class JsonData {
public:
    using Primitive =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
    using Node = std::unique_ptr<JsonData>;

    JsonData() = default;
    JsonData(JsonData&&) = default;
    JsonData& operator=(JsonData&&) = default;

    // One of the DataType names; "" for a fresh node.
    std::string_view Type() const { return type_; }
    // Number of items of an array node; 0 otherwise.
    std::int32_t Count() const { return count_; }
    const Primitive& Value() const { return value_; }

    // The member under `key`, or null when it is absent or null.
    const JsonData* Get(std::string_view key) const;
    // The array item at `index`, or null.
    const JsonData* Get(std::int32_t index) const;
    bool HasMember(std::string_view key) const;

    // Adds or replaces a member; a new key goes to the end of the keys, a replaced one keeps its
    // place. Makes a fresh node an object node.
    void SetValue(std::string key, Node node);
    // Makes the node an array of the items, stored under 0, 1, ...
    void SetValue(std::vector<Node> items);
    // Makes the node a primitive of the value's kind.
    void SetValue(bool value) { SetPrimitive(value, DataType::BOOL); }
    void SetValue(std::int32_t value) { SetPrimitive(value, DataType::NUMBER); }
    void SetValue(std::int64_t value) { SetPrimitive(value, DataType::NUMBER); }
    void SetValue(float value) { SetPrimitive(value, DataType::NUMBER); }
    void SetValue(double value) { SetPrimitive(value, DataType::NUMBER); }
    void SetValue(std::string value) { SetPrimitive(std::move(value), DataType::STRING); }
    void SetValue(const char* value) { SetValue(std::string(value)); }

    // The items of an array node in index order (null items included); nothing for other nodes.
    std::optional<std::vector<const JsonData*>> GetList() const;
    // The keys of an object node in insertion order; null for other nodes.
    const std::vector<std::string>* GetKeys() const;

    // The text of the primitive value ("" when there is none): booleans "True" / "False",
    // numbers in their general text.
    std::string ToString() const;
    std::optional<std::int32_t> ToInt() const;
    std::optional<float> ToFloat() const;
    bool ToBool() const;

    // Builders for other node kinds.
    static Node MakeObject();

private:
    template <class T>
    void SetPrimitive(T value, std::string_view type) {
        value_ = std::move(value);
        type_ = type;
    }
    std::optional<std::size_t> Find(std::string_view key) const;

    std::string_view type_;
    std::int32_t count_ = 0;
    Primitive value_;
    std::vector<std::string> keys_;
    std::vector<Node> members_;  // by key position, or array items by index
    // Built once an object grows large, so that member lookups stay fast.
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index_;
};

}  // namespace GameFramework
