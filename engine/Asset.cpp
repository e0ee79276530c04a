/*
 * Maps asset kinds to the words used in bundle tables and back through one shared table, and
 * carries out the one-way step by which an asset gives up its content.
 */
#include "engine/Asset.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<AssetKind, std::string_view>, 11> kNames{{
    {AssetKind::Any, "any"},
    {AssetKind::Text, "text"},
    {AssetKind::Prefab, "prefab"},
    {AssetKind::Texture2D, "texture"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::SpriteAtlas, "atlas"},
    {AssetKind::Material, "material"},
    {AssetKind::AudioClip, "audio"},
    {AssetKind::ShaderVariantCollection, "shadervariants"},
    {AssetKind::BundleManifest, "manifest"},
    {AssetKind::Font, "font"},
}};

}  // namespace

std::string_view ToString(AssetKind kind) {
    for (const auto& [k, name] : kNames) {
        if (k == kind) {
            return name;
        }
    }
    // Reached only by a value with no row in kNames, so a new kind needs its row there.
    return "?";
}

std::optional<AssetKind> AssetKindFromString(std::string_view name) {
    for (const auto& [k, text] : kNames) {
        if (text == name && k != AssetKind::Any) {
            return k;
        }
    }
    return std::nullopt;
}

void Asset::Destroy() {
    if (destroyed_) {
        return;
    }
    // Set before the virtual ReleaseContent runs, so a repeated or nested Destroy returns early.
    destroyed_ = true;
    ReleaseContent();
}

}  // namespace engine
