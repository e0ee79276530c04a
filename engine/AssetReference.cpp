/*
 * Reads, writes and looks up the references by which a template names an asset. IsReference asks
 * only whether one of the two keys is present, while FromJson demands the exact shape, so a caller
 * can tell a malformed reference from an ordinary value. Resolve looks the asset up afresh on each
 * call and keeps nothing: built-in paths go to BuiltInResources, the others to a bundle that is
 * already loaded.
 */
#include "engine/AssetReference.h"

#include "engine/AsciiText.h"
#include "engine/AssetJson.h"
#include "engine/BuiltInResources.h"
#include "engine/Bundle.h"
#include "engine/BundleFormat.h"
#include "engine/ContentImporter.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"

namespace engine {
namespace {

constexpr std::string_view kResourceKey = "$resource";
constexpr std::string_view kAssetKey = "$asset";

std::shared_ptr<Bundle> LoadedBundle(const std::string& name) {
    for (const std::shared_ptr<Bundle>& bundle : Bundle::AllLoaded()) {
        // A bundle that has been unloaded is passed over even when its name matches, so the search
        // can go on to a live one of the same name.
        if (!bundle->IsUnloaded() && bundle->Name() == name) {
            return bundle;
        }
    }
    return nullptr;
}

// The asset named after the file, else the first of the kind.
std::shared_ptr<Asset> MainOf(Bundle& bundle, const std::string& fileName, AssetKind kind) {
    // The kind is part of the question, so an asset with the file's name but another kind does not
    // end the search.
    if (bundle.Contains(fileName, kind)) {
        return bundle.LoadAsset(fileName, kind);
    }
    for (const std::string& name : bundle.AssetNames()) {
        if (bundle.Contains(name, kind)) {
            return bundle.LoadAsset(name, kind);
        }
    }
    return nullptr;
}

}  // namespace

bool AssetReference::IsReference(const nlohmann::json& value) {
    return asset_json::Member(value, kResourceKey) || asset_json::Member(value, kAssetKey);
}

std::optional<AssetReference> AssetReference::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const nlohmann::json* resource = asset_json::Member(value, kResourceKey);
    const nlohmann::json* asset = asset_json::Member(value, kAssetKey);
    const nlohmann::json* sprite = asset_json::Member(value, "sprite");
    const nlohmann::json* path = resource ? resource : asset;
    // Comparing the member count refuses unknown keys: {"$asset": "a", "x": 1} has 2 members where
    // 1 is expected.
    const std::size_t members = 1 + (sprite ? 1 : 0);
    if ((resource && asset) || !path || !path->is_string() || path->get_ref<const std::string&>().empty() ||
        (sprite && !sprite->is_string()) || value.size() != members) {
        return std::nullopt;
    }
    AssetReference out;
    out.source = resource ? Source::BuiltIn : Source::Bundle;
    out.path = path->get<std::string>();
    if (sprite) {
        out.sprite = sprite->get<std::string>();
    }
    return out;
}

nlohmann::json AssetReference::ToJson() const {
    // The inner pair starts with a string, so the JSON library builds an object with one member
    // here, not an array.
    nlohmann::json out{{source == Source::BuiltIn ? kResourceKey : kAssetKey, path}};
    if (!sprite.empty()) {
        out["sprite"] = sprite;
    }
    return out;
}

std::string AssetReference::Describe() const {
    std::string out = (source == Source::BuiltIn ? "the built-in resource '" : "the asset '") + path + "'";
    if (!sprite.empty()) {
        out += ", sprite '" + sprite + "'";
    }
    return out;
}

std::shared_ptr<Asset> AssetReference::Resolve(AssetKind kind) const {
    // A sprite name with any other kind is refused before the lookup; otherwise the name would be
    // ignored and the main asset returned.
    if (!sprite.empty() && kind != AssetKind::Sprite) {
        return nullptr;
    }
    std::shared_ptr<Asset> found;
    if (source == Source::BuiltIn) {
        if (sprite.empty()) {
            return BuiltInResources::Load(path, kind);
        }
        // A sprite stored under its own name wins; only when there is none is the path tried as an
        // atlas that holds it.
        found = BuiltInResources::LoadNamed(path, sprite, AssetKind::Sprite);
        if (!found) {
            if (const auto atlas = BuiltInResources::Load<SpriteAtlas>(path)) {
                found = atlas->GetSprite(sprite);
            }
        }
        return found;
    }
    // Only the bundle name is lowered: "UI/A.mat" looks for "ui/a.mat" plus the suffix, while
    // AssetName below gets the path as written.
    const std::shared_ptr<Bundle> bundle = LoadedBundle(AsciiLower(path) + std::string(kBundleSuffix));
    if (!bundle) {
        return nullptr;
    }
    if (sprite.empty()) {
        return MainOf(*bundle, ContentImporter::AssetName(path), kind);
    }
    if (bundle->Contains(sprite, AssetKind::Sprite)) {
        return bundle->LoadAsset(sprite, AssetKind::Sprite);
    }
    const auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(
        MainOf(*bundle, ContentImporter::AssetName(path), AssetKind::SpriteAtlas));
    return atlas ? atlas->GetSprite(sprite) : nullptr;
}

}  // namespace engine
