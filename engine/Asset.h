#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The kinds of asset a bundle holds. Any matches every kind in lookups.
enum class AssetKind {
    Any,
    Text,
    Prefab,
    Texture2D,
    Sprite,
    SpriteAtlas,
    Material,
    AudioClip,
    ShaderVariantCollection,
    BundleManifest,
    Font,
};

// The kind's name in bundle tables: "text", "prefab", "texture", "sprite", "atlas", "material",
// "audio", "shadervariants", "manifest", "font" ("any" for
// Any).
std::string_view ToString(AssetKind kind);
// Any is not a stored kind, so "any" reads as nothing.
std::optional<AssetKind> AssetKindFromString(std::string_view name);

// The common base of loaded content: a name and a kind. Assets are shared (std::shared_ptr):
// whoever loaded one keeps it as long as it needs it. Unloading a bundle together with its
// objects destroys the assets loaded from it: they read as destroyed and their content is gone,
// also for holders that still have them.
class Asset {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    AssetKind Kind() const { return kind_; }
    bool IsDestroyed() const { return destroyed_; }

    // The content in the form a bundle holds as the asset's document (name and kind are in the
    // bundle's table).
    virtual nlohmann::json ContentToJson() const = 0;

    // Marks the asset destroyed and lets its content go.
    void Destroy();

protected:
    Asset(AssetKind kind, std::string name) : name_(std::move(name)), kind_(kind) {}
    virtual void ReleaseContent() {}

private:
    std::string name_;
    AssetKind kind_;
    bool destroyed_ = false;
};

}  // namespace engine
