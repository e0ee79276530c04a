/*
 * Turns a material's shader name, main colour and named property maps into JSON and back, and
 * looks up single properties. Reading starts from a default material and lays the members that are
 * present over it, so a sparse object is enough. The first malformed member ends the reading with
 * an error text and no material.
 */
#include "engine/Material.h"

#include "engine/AssetJson.h"

namespace engine {

// The map's transparent std::less<> lets find take the string_view directly, without building a
// std::string.
float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color::Black() : it->second;
}

nlohmann::json Material::ContentToJson() const {
    // Starting from object() makes an empty map come out as {}; a default-constructed json would
    // be null.
    nlohmann::json floats = nlohmann::json::object();
    for (const auto& [property, value] : floats_) {
        floats[property] = value;
    }
    nlohmann::json colors = nlohmann::json::object();
    for (const auto& [property, value] : colors_) {
        colors[property] = asset_json::FromColor(value);
    }
    return {{"shader", shader_},
            {"color", asset_json::FromColor(color_)},
            {"floats", std::move(floats)},
            {"colors", std::move(colors)}};
}

std::shared_ptr<Material> Material::FromJson(std::string name, const nlohmann::json& content,
                                             std::string* error) {
    // Reports through error only when the caller passed one. The nullptr it returns becomes the
    // empty shared_ptr of the result.
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (!content.is_object()) {
        return fail("a material is a JSON object");
    }
    // Starts with shader "Standard" and a white main colour, which stay when their members are
    // absent. A later failure drops this half-filled object.
    auto material = std::make_shared<Material>(std::move(name));
    if (const nlohmann::json* shader = asset_json::Member(content, "shader")) {
        if (!shader->is_string()) {
            return fail("the material's \"shader\" is a name");
        }
        material->shader_ = shader->get<std::string>();
    }
    if (const nlohmann::json* color = asset_json::Member(content, "color")) {
        const auto parsed = asset_json::ToColor(*color);
        if (!parsed) {
            return fail("the material's \"color\" is not a colour \"RRGGBB\" or \"RRGGBBAA\"");
        }
        material->color_ = *parsed;
    }
    if (const nlohmann::json* floats = asset_json::Member(content, "floats")) {
        if (!floats->is_object()) {
            return fail("the material's \"floats\" map names to numbers");
        }
        for (const auto& [property, value] : floats->items()) {
            // Whole numbers pass too: 2 is stored as 2.0f. One bad entry refuses the whole
            // material, not just that property.
            if (!value.is_number()) {
                return fail("the material's float '" + property + "' is not a number");
            }
            material->floats_[property] = value.get<float>();
        }
    }
    if (const nlohmann::json* colors = asset_json::Member(content, "colors")) {
        if (!colors->is_object()) {
            return fail("the material's \"colors\" map names to colours");
        }
        for (const auto& [property, value] : colors->items()) {
            const auto parsed = asset_json::ToColor(value);
            if (!parsed) {
                return fail("the material's colour '" + property + "' is not a colour");
            }
            material->colors_[property] = *parsed;
        }
    }
    return material;
}

}  // namespace engine
