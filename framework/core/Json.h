#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/core/JsonData.h"
#include "framework/core/JsonHelper.h"
#include "framework/core/NumberText.h"

namespace GameFramework {

// A record of the framework JSON names its public fields, in declaration order, to a visitor:
//
//     struct UserVariable {
//         std::string Key;
//         std::optional<std::string> StrVar;  // a text that may be absent (null)
//         std::int32_t IntVar = 0;
//         float FloatVar = 0;
//         template <class Self, class Field>
//         static void JsonFields(Self& self, Field&& field) {
//             field("Key", self.Key);
//             field("StrVar", self.StrVar);
//             field("IntVar", self.IntVar);
//             field("FloatVar", self.FloatVar);
//         }
//     };
//
// Field types: std::int32_t, std::int64_t, float, double, bool, std::string, records,
// std::vector<T>, std::map<K, V> (K a text, std::int32_t, float or double), and std::optional of
// any of them for a value that may be null.
template <class T>
concept JsonRecord = requires(T& t) {
    T::JsonFields(t, [](std::string_view, auto&) {});
};

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
constexpr bool kIsNumber = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                           std::is_same_v<T, float> || std::is_same_v<T, double>;

// Thrown while building a typed value from a node; caught by Json::ToObject.
struct BuildFailure {};

void WriteText(std::string& out, std::string_view text);

}  // namespace json_detail

// The kind of a declared type.
struct JsonTools {
    template <class T>
    static constexpr std::string_view GetDataType() {
        using V = std::remove_cvref_t<T>;
        if constexpr (json_detail::IsOptional<V>::value) {
            return GetDataType<typename V::value_type>();
        } else if constexpr (json_detail::kIsNumber<V>) {
            return DataType::NUMBER;
        } else if constexpr (std::is_same_v<V, std::string>) {
            return DataType::STRING;
        } else if constexpr (std::is_same_v<V, bool>) {
            return DataType::BOOL;
        } else if constexpr (json_detail::IsMap<V>::value) {
            return DataType::DICTIONARY;
        } else if constexpr (json_detail::IsVector<V>::value) {
            return DataType::ARRAY;
        } else if constexpr (JsonRecord<V>) {
            return DataType::OBJECT;
        } else {
            return DataType::OTHER;
        }
    }
};

// The framework's own JSON, used for "UserData.txt": records are written member by member with
// no blanks; texts are written with escapes for quotes, backslashes and control characters (all
// other characters as they are); map keys are written in their own kind ({1:"a"}).
class Json {
public:
    // The operations keep no state; the instance exists for callers that reach it this way.
    static const Json& Instance();

    template <class T>
    static std::string ToJson(const T& value) {
        std::string out;
        WriteValue(out, value);
        return out;
    }
    static std::string ToJson(const JsonData& node);

    // Parses a text: carriage returns and line feeds (with one space after them) are removed
    // first. Null when the text is not a document or does not parse.
    static std::unique_ptr<JsonData> ToObject(std::string_view text);

    // Parses and builds a T. Nothing when the text does not parse, when building gives null, or
    // when a value does not fit its declared type (such as 2.5 for an integer): the caller keeps
    // its defaults.
    template <class T>
    static std::optional<T> ToObject(std::string_view text) {
        const std::unique_ptr<JsonData> node = ToObject(text);
        if (!node) {
            return std::nullopt;
        }
        try {
            return GetT<T>(node.get());
        } catch (const json_detail::BuildFailure&) {
            return std::nullopt;
        }
    }

    // Builds a value of the declared type from a node; nothing for "null". Throws
    // json_detail::BuildFailure when a number does not fit its type.
    template <class T>
    static std::optional<T> GetT(const JsonData* node) {
        using V = std::remove_cvref_t<T>;
        if (node == nullptr) {
            return std::nullopt;
        }
        if constexpr (json_detail::IsOptional<V>::value) {
            // A nullable type builds like its value type; the caller wraps it.
            auto inner = GetT<typename V::value_type>(node);
            if (!inner) {
                return std::nullopt;
            }
            return V(std::move(*inner));
        } else if constexpr (JsonRecord<V>) {
            return GetObjT<V>(node);
        } else if constexpr (json_detail::IsVector<V>::value) {
            V list;
            list.reserve(static_cast<std::size_t>(node->Count()));
            for (std::int32_t i = 0; i < node->Count(); ++i) {
                if (auto item = GetT<typename V::value_type>(node->Get(i))) {
                    list.push_back(std::move(*item));
                }
            }
            return list;
        } else if constexpr (std::is_same_v<V, bool>) {
            return node->ToBool();
        } else if constexpr (std::is_same_v<V, std::string>) {
            return node->ToString();
        } else if constexpr (json_detail::kIsNumber<V>) {
            return NumberOf<V>(*node);
        } else if constexpr (json_detail::IsMap<V>::value) {
            const std::vector<std::string>* keys = node->GetKeys();
            if (keys == nullptr || keys->empty()) {
                return std::nullopt;
            }
            V map;
            for (const std::string& key : *keys) {
                auto value = GetT<typename V::mapped_type>(node->Get(key));
                if (!value) {
                    continue;
                }
                if (!map.emplace(ParseKey<typename V::key_type>(key), std::move(*value)).second) {
                    // Two keys that read as the same key.
                    throw json_detail::BuildFailure{};
                }
            }
            return map;
        } else {
            static_assert(sizeof(V) == 0, "type has no framework JSON kind");
        }
    }

    // A fresh record with every field that the node has (with a non-null member) built from it;
    // nothing for a record without fields.
    template <JsonRecord T>
    static std::optional<T> GetObjT(const JsonData* node) {
        if (node == nullptr) {
            return std::nullopt;
        }
        std::size_t fields = 0;
        T probe{};
        T::JsonFields(probe, [&](std::string_view, auto&) { ++fields; });
        if (fields == 0) {
            return std::nullopt;
        }
        T record{};
        T::JsonFields(record,
                      [&](std::string_view name, auto& field) { BuildField(field, node->Get(name)); });
        return record;
    }

private:
    template <class F>
    static void BuildField(F& field, const JsonData* member) {
        if (member == nullptr) {
            return;
        }
        if constexpr (json_detail::IsOptional<F>::value) {
            using Inner = typename F::value_type;
            if constexpr (json_detail::IsMap<Inner>::value) {
                const std::vector<std::string>* keys = member->GetKeys();
                if (keys == nullptr || keys->empty()) {
                    return;
                }
            }
            // An object field stores whatever is built, null included.
            field = GetT<Inner>(member);
        } else if (auto built = GetT<F>(member)) {
            // Null results (an empty map, a record without fields) leave the default.
            field = std::move(*built);
        }
    }

    // A number node's value as N: what its text reads back as, taken without the text where the
    // reader's doubles allow it. Whole numbers are written plainly below 1e15, and nothing else
    // reads as a whole number.
    template <class N>
    static N NumberOf(const JsonData& node) {
        if (const double* value = std::get_if<double>(&node.Value())) {
            if (const std::optional<double> rounded = NumberText::RoundGeneral(*value, 15)) {
                if constexpr (std::is_integral_v<N>) {
                    const double r = *rounded;
                    if (std::trunc(r) == r && std::abs(r) < 1e15 &&
                        r >= static_cast<double>(std::numeric_limits<N>::min()) &&
                        r <= static_cast<double>(std::numeric_limits<N>::max())) {
                        return static_cast<N>(r);
                    }
                    throw json_detail::BuildFailure{};
                } else {
                    return static_cast<N>(*rounded);
                }
            }
        }
        return ParseNumber<N>(node.ToString());
    }

    template <class N>
    static N ParseNumber(std::string_view text) {
        if constexpr (std::is_same_v<N, std::int32_t>) {
            if (auto v = NumberText::ParseInt32(text)) {
                return *v;
            }
        } else if constexpr (std::is_same_v<N, std::int64_t>) {
            if (auto v = NumberText::ParseInt64(text)) {
                return *v;
            }
        } else {
            if (auto v = NumberText::ParseDouble(text)) {
                return static_cast<N>(*v);
            }
        }
        throw json_detail::BuildFailure{};
    }

    template <class K>
    static K ParseKey(const std::string& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else {
            static_assert(
                std::is_same_v<K, std::int32_t> || std::is_same_v<K, float> || std::is_same_v<K, double>,
                "map keys are texts, std::int32_t, float or double");
            return ParseNumber<K>(key);
        }
    }

    template <class T>
    static void WriteKey(std::string& out, const T& key) {
        if constexpr (std::is_same_v<T, std::string>) {
            // Keys are read back without escapes, so they are written as they are.
            out += '"';
            out += key;
            out += '"';
        } else {
            WriteValue(out, key);
        }
    }

    template <class T>
    static void WriteValue(std::string& out, const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (json_detail::IsOptional<V>::value) {
            if (value) {
                WriteValue(out, *value);
            } else {
                out += "null";
            }
        } else if constexpr (std::is_same_v<V, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (json_detail::kIsNumber<V>) {
            out += NumberText::Format(value);
        } else if constexpr (std::is_same_v<V, std::string>) {
            json_detail::WriteText(out, value);
        } else if constexpr (json_detail::IsMap<V>::value) {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value) {
                if constexpr (json_detail::IsOptional<typename V::mapped_type>::value) {
                    if (!item) {
                        continue;
                    }
                }
                if (!first) {
                    out += ',';
                }
                first = false;
                WriteKey(out, key);
                out += ':';
                WriteValue(out, item);
            }
            out += '}';
        } else if constexpr (json_detail::IsVector<V>::value) {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) {
                    out += ',';
                }
                first = false;
                WriteValue(out, item);
            }
            out += ']';
        } else if constexpr (JsonRecord<V>) {
            out += '{';
            bool first = true;
            V::JsonFields(value, [&](std::string_view name, const auto& field) {
                if (!first) {
                    out += ',';
                }
                first = false;
                out += '"';
                out += name;
                out += "\":";
                WriteValue(out, field);
            });
            out += '}';
        } else {
            static_assert(sizeof(V) == 0, "type has no framework JSON kind");
        }
    }
};

}  // namespace GameFramework
