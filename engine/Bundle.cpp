#include "engine/Bundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/AsciiText.h"
#include "engine/AssetBundleManifest.h"
#include "engine/AssetJson.h"
#include "engine/AudioClip.h"
#include "engine/BundleFormat.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ObjectTree.h"
#include "engine/Prefab.h"
#include "engine/ResetRegistry.h"
#include "engine/ShaderVariantCollection.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

// The reader itself does not recurse, but copying or writing out a value does, once a level. This
// leaves room for object trees at their deepest (two levels a node) and their field values.
constexpr int kMaxDocumentDepth = 1000;

std::vector<std::shared_ptr<Bundle>>& Loaded() {
    static std::vector<std::shared_ptr<Bundle>> loaded;
    return loaded;
}

// The rest of the file from `offset`; nothing when it cannot be read.
std::optional<std::string> ReadFrom(const std::string& path, std::uint64_t offset, std::string* error) {
    // A folder opens as a stream here and claims a size near 2^63.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *error = "cannot read '" + path + "': it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    if (offset > static_cast<std::uint64_t>(size)) {
        *error = "'" + path + "' is not a valid bundle: it is shorter than its header";
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(static_cast<std::uint64_t>(size) - offset), '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    if (!bytes.empty() && !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

BundleLoadOperation::BundleLoadOperation(std::string path, std::uint64_t offset)
    : AsyncOperation("bundle:" + path), path_(std::move(path)), offset_(offset) {}

void BundleLoadOperation::OnFinish() {
    const std::optional<std::string> bytes = ReadFrom(path_, offset_, &error_);
    if (bytes) {
        bundle_ = Bundle::FromBytes(*bytes, path_, &error_);
    }
    if (!bundle_) {
        Log::Error("Bundle: " + error_);
        return;
    }
    Loaded().push_back(bundle_);
}

AssetLoadOperation::AssetLoadOperation(std::shared_ptr<Bundle> bundle, std::string assetName, AssetKind kind)
    : AsyncOperation("asset:" + (bundle ? bundle->Name() : std::string()) + "/" + assetName),
      bundle_(std::move(bundle)),
      assetName_(std::move(assetName)),
      kind_(kind) {}

void AssetLoadOperation::OnFinish() {
    if (bundle_) {
        asset_ = bundle_->LoadAsset(assetName_, kind_);
    }
}

std::shared_ptr<BundleLoadOperation> Bundle::LoadFromFileAsync(std::string path, std::uint64_t offset) {
    auto operation = std::make_shared<BundleLoadOperation>(std::move(path), offset);
    AsyncOperation::Start(operation);
    return operation;
}

std::vector<std::shared_ptr<Bundle>> Bundle::AllLoaded() {
    return Loaded();
}

void Bundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    const std::vector<std::shared_ptr<Bundle>> bundles = Loaded();
    for (const auto& bundle : bundles) {
        bundle->Unload(unloadAllLoadedObjects);
    }
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::string_view bytes, std::string path, std::string* error) {
    auto invalid = [&](std::string_view why) -> std::shared_ptr<Bundle> {
        if (error) {
            *error = "'" + path + "' is not a valid bundle: " + std::string(why);
        }
        return nullptr;
    };
    if (!bytes.starts_with(kBundleMagic)) {
        return invalid("it does not begin with the bundle line");
    }
    bytes.remove_prefix(kBundleMagic.size());
    bool tooDeep = false;
    const auto depthLimit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > kMaxDocumentDepth;
        return !tooDeep;
    };
    nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), depthLimit, false);
    if (tooDeep) {
        return invalid("its document is nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels");
    }
    if (document.is_discarded()) {
        return invalid("its document is not JSON");
    }
    if (!document.is_object()) {
        return invalid("its document is not a JSON object");
    }
    const nlohmann::json* name = asset_json::Member(document, "name");
    const nlohmann::json* assets = asset_json::Member(document, "assets");
    const nlohmann::json* scenes = asset_json::Member(document, "scenes");
    if ((name && !name->is_string()) || (assets && !assets->is_array()) || (scenes && !scenes->is_array())) {
        return invalid("its \"name\", \"assets\" or \"scenes\" has the wrong form");
    }
    if (assets) {
        for (const nlohmann::json& asset : *assets) {
            const nlohmann::json* assetName = asset_json::Member(asset, "name");
            const nlohmann::json* kind = asset_json::Member(asset, "kind");
            if (!assetName || !assetName->is_string() || !kind || !kind->is_string() ||
                !AssetKindFromString(kind->get_ref<const std::string&>())) {
                return invalid("an asset has no name or no known kind");
            }
        }
    }
    if (scenes) {
        for (const nlohmann::json& scene : *scenes) {
            const nlohmann::json* sceneName = asset_json::Member(scene, "name");
            const nlohmann::json* roots = asset_json::Member(scene, "roots");
            if (!sceneName || !sceneName->is_string() || !roots || !roots->is_array()) {
                return invalid("a scene has no name or no roots");
            }
        }
    }
    return std::make_shared<Bundle>(Key{}, std::move(path), std::move(document));
}

Bundle::Bundle(Key, std::string path, nlohmann::json document)
    : path_(std::move(path)), document_(std::move(document)) {
    const nlohmann::json* name = asset_json::Member(document_, "name");
    name_ = name ? name->get<std::string>() : path_;
    if (const nlohmann::json* assets = asset_json::Member(document_, "assets")) {
        entries_.reserve(assets->size());
        for (std::size_t i = 0; i < assets->size(); ++i) {
            const nlohmann::json& asset = (*assets)[i];
            std::string assetName = asset["name"].get<std::string>();
            byName_[AsciiLower(assetName)].push_back(entries_.size());
            entries_.push_back(
                {std::move(assetName), *AssetKindFromString(asset["kind"].get<std::string>()), i, {}});
        }
    }
    if (const nlohmann::json* scenes = asset_json::Member(document_, "scenes")) {
        for (std::size_t i = 0; i < scenes->size(); ++i) {
            scenes_.push_back({(*scenes)[i]["name"].get<std::string>(), i, {}});
        }
    }
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        out.push_back(entry.name);
    }
    return out;
}

std::vector<std::string> Bundle::SceneNames() const {
    std::vector<std::string> out;
    for (const SceneEntry& scene : scenes_) {
        out.push_back(scene.name);
    }
    return out;
}

std::optional<std::size_t> Bundle::FindEntry(std::string_view name, AssetKind kind) const {
    const auto it = byName_.find(AsciiLower(name));
    if (it == byName_.end()) {
        return std::nullopt;
    }
    for (const std::size_t index : it->second) {
        if (kind == AssetKind::Any || entries_[index].kind == kind) {
            return index;
        }
    }
    return std::nullopt;
}

bool Bundle::Contains(std::string_view assetName, AssetKind kind) const {
    return FindEntry(assetName, kind).has_value();
}

bool Bundle::RefuseUnloaded(std::string_view what) const {
    if (!unloaded_) {
        return false;
    }
    Log::Error("Bundle '" + name_ + "': " + std::string(what) + " from a bundle that is unloaded");
    return true;
}

std::shared_ptr<Asset> Bundle::LoadAsset(std::string_view name, AssetKind kind) {
    if (RefuseUnloaded("a load of '" + std::string(name) + "'")) {
        return nullptr;
    }
    const std::optional<std::size_t> index = FindEntry(name, kind);
    if (!index) {
        return nullptr;
    }
    Entry& entry = entries_[*index];
    if (!entry.loaded) {
        entry.loaded = Decode(entry);
    }
    return entry.loaded;
}

std::shared_ptr<Asset> Bundle::Decode(Entry& entry) {
    const nlohmann::json& content = document_["assets"][entry.index];
    std::string error;
    std::vector<std::string> problems;
    std::shared_ptr<Asset> asset;
    switch (entry.kind) {
        case AssetKind::Text:
            asset = TextAsset::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Prefab:
            asset = Prefab::FromJson(entry.name, content, &problems, &error);
            break;
        case AssetKind::Texture2D:
            asset = Texture2D::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Sprite:
            asset = Sprite::FromJson(
                entry.name, content,
                [this](std::string_view texture) { return LoadAsset<Texture2D>(texture); }, &error);
            break;
        case AssetKind::SpriteAtlas:
            asset = SpriteAtlas::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Material:
            asset = Material::FromJson(entry.name, content, &error);
            break;
        case AssetKind::AudioClip:
            asset = AudioClip::FromJson(entry.name, content, &error);
            break;
        case AssetKind::ShaderVariantCollection:
            asset = ShaderVariantCollection::FromJson(entry.name, content, &error);
            break;
        case AssetKind::BundleManifest:
            asset = AssetBundleManifest::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Font:
            asset = Font::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Any:
            break;
    }
    for (const std::string& problem : problems) {
        Log::Warning("Bundle '" + name_ + "', asset '" + entry.name + "': " + problem);
    }
    if (!asset) {
        Log::Error("Bundle '" + name_ + "': the asset '" + entry.name + "' cannot be read: " + error);
    }
    return asset;
}

std::shared_ptr<AssetLoadOperation> Bundle::LoadAssetAsync(std::string name, AssetKind kind) {
    auto operation = std::make_shared<AssetLoadOperation>(shared_from_this(), std::move(name), kind);
    AsyncOperation::Start(operation);
    return operation;
}

Bundle::SceneEntry* Bundle::FindSceneEntry(std::string_view sceneName) {
    for (SceneEntry& scene : scenes_) {
        if (scene.name == sceneName) {
            return &scene;
        }
    }
    return nullptr;
}

std::function<void()> Bundle::SceneBuilder(SceneEntry& scene) {
    if (!scene.tree) {
        std::string error;
        std::vector<std::string> problems;
        std::optional<ObjectTree> tree =
            ObjectTree::FromSceneJson(document_["scenes"][scene.index], &problems, &error);
        for (const std::string& problem : problems) {
            Log::Warning("Bundle '" + name_ + "', scene '" + scene.name + "': " + problem);
        }
        if (!tree) {
            Log::Error("Bundle '" + name_ + "': the scene '" + scene.name + "' cannot be read: " + error);
            return {};
        }
        scene.tree = std::make_shared<const ObjectTree>(std::move(*tree));
    }
    return [tree = scene.tree] {
        tree->Build();
    };
}

std::shared_ptr<SceneLoadOperation> Bundle::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
    if (RefuseUnloaded("a load of the scene '" + sceneName + "'")) {
        return nullptr;
    }
    SceneEntry* scene = FindSceneEntry(sceneName);
    if (!scene) {
        Log::Error("Bundle '" + name_ + "' has no scene '" + sceneName + "'");
        return nullptr;
    }
    std::function<void()> build = SceneBuilder(*scene);
    if (!build) {
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(sceneName, mode, std::move(build));
    AsyncOperation::Start(operation);
    return operation;
}

Bundle::SceneSource Bundle::FindScene(std::string_view sceneName) {
    for (const auto& bundle : Loaded()) {
        if (SceneEntry* scene = bundle->FindSceneEntry(sceneName)) {
            return {true, bundle->SceneBuilder(*scene)};
        }
    }
    return {};
}

bool Bundle::HoldsScene(std::string_view sceneName) {
    return std::any_of(Loaded().begin(), Loaded().end(),
                       [&](const auto& bundle) { return bundle->FindSceneEntry(sceneName) != nullptr; });
}

void Bundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    // The list may hold the last owner.
    const std::shared_ptr<Bundle> self = shared_from_this();
    auto& loaded = Loaded();
    std::erase_if(loaded, [this](const std::shared_ptr<Bundle>& bundle) { return bundle.get() == this; });
    for (Entry& entry : entries_) {
        if (entry.loaded && unloadAllLoadedObjects) {
            entry.loaded->Destroy();
        }
        entry.loaded.reset();
    }
    for (SceneEntry& scene : scenes_) {
        scene.tree.reset();
    }
    document_ = nlohmann::json();
}

TOWER_REGISTER_RESET(
    EngineBundles, [] { Loaded().clear(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
