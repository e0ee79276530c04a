#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/AssetJson.h"
#include "engine/TypeRegistry.h"

// How the UI components' value fields read and write their JSON in templates and copies: the
// small engine values in their asset forms, everything else as the type registry does.
namespace engine::ui_fields {

template <class V>
nlohmann::json ToJson(const V& value) {
    if constexpr (std::is_same_v<V, Vec2>) {
        return asset_json::FromVec2(value);
    } else if constexpr (std::is_same_v<V, Vec3>) {
        return asset_json::FromVec3(value);
    } else if constexpr (std::is_same_v<V, Color>) {
        return asset_json::FromColor(value);
    } else if constexpr (std::is_same_v<V, Rect>) {
        return asset_json::FromRect(value);
    } else {
        return detail::FieldToJson(value);
    }
}

template <class V>
bool FromJson(const nlohmann::json& json, V& out) {
    const auto take = [&out](const auto& parsed) {
        if (parsed) {
            out = *parsed;
        }
        return parsed.has_value();
    };
    if constexpr (std::is_same_v<V, Vec2>) {
        return take(asset_json::ToVec2(json));
    } else if constexpr (std::is_same_v<V, Vec3>) {
        return take(asset_json::ToVec3(json));
    } else if constexpr (std::is_same_v<V, Color>) {
        return take(asset_json::ToColor(json));
    } else if constexpr (std::is_same_v<V, Rect>) {
        return take(asset_json::ToRect(json));
    } else {
        return detail::FieldFromJson(json, out);
    }
}

// A value field on a member (private members too, named by a friend of the type).
template <class T, class V>
void Value(TypeBuilder<T>& type, std::string name, V T::*member) {
    type.Field(
        std::move(name), typeid(V), [member](const T& object) { return ToJson(object.*member); },
        [member](T& object, const nlohmann::json& json) { return FromJson(json, object.*member); });
}

}  // namespace engine::ui_fields
