#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Color.h"

namespace engine {

// A shader's name and its property values: the main colour and named numbers and colours.
class Material final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Material;

    explicit Material(std::string name, std::string shader = "Standard")
        : Asset(kKind, std::move(name)), shader_(std::move(shader)) {}

    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    Color MainColor() const { return color_; }
    void SetMainColor(Color color) { color_ = color; }

    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    // 0 for a property the material does not have.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string property, float value) { floats_[std::move(property)] = value; }
    bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    // Black with alpha 1 for a property the material does not have.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string property, Color value) { colors_[std::move(property)] = value; }

    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }

    // {"shader", "color", "floats": {name: number}, "colors": {name: colour}}; all optional when
    // read (shader "Standard", colour white).
    nlohmann::json ContentToJson() const override;
    static std::shared_ptr<Material> FromJson(std::string name, const nlohmann::json& content,
                                              std::string* error = nullptr);

private:
    std::string shader_;
    Color color_ = Color::White();
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
