#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// The shaders a build warms up at start. The stand-in engine compiles nothing, so warming up
// completes at once.
class ShaderVariantCollection final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::ShaderVariantCollection;

    ShaderVariantCollection(std::string name, std::vector<std::string> shaders)
        : Asset(kKind, std::move(name)), shaders_(std::move(shaders)) {}

    const std::vector<std::string>& Shaders() const { return shaders_; }
    int ShaderCount() const { return static_cast<int>(shaders_.size()); }

    void WarmUp() { warmedUp_ = true; }
    bool IsWarmedUp() const { return warmedUp_; }

    // {"shaders": [name, ...]}.
    nlohmann::json ContentToJson() const override { return {{"shaders", shaders_}}; }
    static std::shared_ptr<ShaderVariantCollection> FromJson(std::string name, const nlohmann::json& content,
                                                             std::string* error = nullptr);

private:
    std::vector<std::string> shaders_;
    bool warmedUp_ = false;
};

}  // namespace engine
