#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Quat.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

// The JSON forms of the small values that asset and object-tree documents share. Readers answer
// nothing for a value of the wrong form, so that callers can name the field in their message.
namespace engine::asset_json {

// Colours are "RRGGBBAA" (or "RRGGBB", opaque) in hexadecimal, with or without a leading "#".
nlohmann::json FromColor(Color color);
std::optional<Color> ToColor(const nlohmann::json& value);

// Vectors and rectangles are arrays of numbers: [x, y], [x, y, z], [x, y, width, height].
nlohmann::json FromVec2(Vec2 v);
std::optional<Vec2> ToVec2(const nlohmann::json& value);
nlohmann::json FromVec3(Vec3 v);
std::optional<Vec3> ToVec3(const nlohmann::json& value);
nlohmann::json FromRect(Rect r);
std::optional<Rect> ToRect(const nlohmann::json& value);
// Written as [x, y, z, w]; read from that or from Euler angles in degrees [x, y, z].
nlohmann::json FromQuat(Quat q);
std::optional<Quat> ToQuat(const nlohmann::json& value);

// Bytes as standard Base64 with padding.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

bool IsValidUtf8(std::string_view text);

// The member of an object, or null when the document is not an object or lacks it.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name);

}  // namespace engine::asset_json
