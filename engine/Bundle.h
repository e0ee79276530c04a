#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"
#include "engine/BundleFormat.h"
#include "engine/Scene.h"

namespace engine {

class Bundle;
class ObjectTree;

// The read of a bundle file (see BundleFormat.h) from a byte offset on. The file is read and
// checked when the operation finishes (step 4, after FramesToTake frames).
class BundleLoadOperation final : public AsyncOperation {
public:
    BundleLoadOperation(std::string path, std::uint64_t offset);

    const std::string& Path() const { return path_; }
    std::uint64_t Offset() const { return offset_; }
    // Once done: the loaded bundle, or null when the file cannot be read or is not a valid bundle
    // (one error line then, and the reason in Error()).
    const std::shared_ptr<Bundle>& GetBundle() const { return bundle_; }
    const std::string& Error() const { return error_; }

private:
    void OnFinish() override;

    std::string path_;
    std::uint64_t offset_;
    std::shared_ptr<Bundle> bundle_;
    std::string error_;
};

// The load of one asset from a loaded bundle; the asset is made when the operation finishes.
class AssetLoadOperation final : public AsyncOperation {
public:
    AssetLoadOperation(std::shared_ptr<Bundle> bundle, std::string assetName, AssetKind kind);

    const std::string& AssetName() const { return assetName_; }
    AssetKind Kind() const { return kind_; }
    // Once done: the asset, or null when the bundle has none of that name and kind, was unloaded
    // meanwhile, or holds it in a form that cannot be read.
    const std::shared_ptr<Asset>& GetAsset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> GetAsset() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

private:
    void OnFinish() override;

    std::shared_ptr<Bundle> bundle_;
    std::string assetName_;
    AssetKind kind_;
    std::shared_ptr<Asset> asset_;
};

// A loaded bundle: its assets in order and its scenes. The bundle keeps the file's bytes and reads
// its table when it opens; an asset is made from its own bytes on its first load and the same
// asset answers later loads. Asset names are matched without
// regard to letter case; with a kind, the first asset of that name and kind answers.
//
// While a bundle is loaded, SceneManager finds its scenes by name. Unloading it drops the
// document; with `unloadAllLoadedObjects` the assets loaded from it are destroyed as well, else
// they stay with whoever holds them. Scene objects built from it are never touched.
class Bundle : public std::enable_shared_from_this<Bundle> {
    struct Key {
        explicit Key() = default;
    };

public:
    // Reads `path` from `offset` on (0, or the size of a header to skip).
    static std::shared_ptr<BundleLoadOperation> LoadFromFileAsync(std::string path, std::uint64_t offset = 0);
    // The loaded bundles, in load order.
    static std::vector<std::shared_ptr<Bundle>> AllLoaded();
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

    // The checks of a bundle's table (the bytes after the header); null and `error` for one that
    // is not a valid bundle. The result is not among the loaded bundles.
    static std::shared_ptr<Bundle> FromBytes(std::string_view bytes, std::string path, std::string* error);

    // A file's bytes, read without first filling them.
    struct Bytes {
        std::unique_ptr<char[]> data;
        std::size_t size = 0;
        std::string_view View() const { return {data.get(), size}; }
    };
    static std::shared_ptr<Bundle> FromBytes(Bytes bytes, std::string path, std::string* error);

    Bundle(Key, std::string path, Bytes bytes);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // The name the document gives (the bundle's name in the build), else the file's path.
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    bool IsUnloaded() const { return unloaded_; }

    // The asset names in the bundle's order.
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> SceneNames() const;
    bool Contains(std::string_view assetName, AssetKind kind = AssetKind::Any) const;

    // At once; null when there is no such asset (quietly), when it cannot be read or when the
    // bundle is unloaded (error line).
    std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetKind kind = AssetKind::Any);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::static_pointer_cast<T>(LoadAsset(name, T::kKind));
    }
    // Through an operation (FramesToTake frames, 1 unless set).
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string name, AssetKind kind = AssetKind::Any);
    template <class T>
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string name) {
        return LoadAssetAsync(std::move(name), T::kKind);
    }

    // A scene of this bundle, loaded as SceneManager::LoadSceneAsync loads scenes. Null (error
    // line) when the bundle has no such scene, holds it in a form that cannot be read, or is
    // unloaded.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& sceneName,
                                                       LoadSceneMode mode = LoadSceneMode::Single);

    void Unload(bool unloadAllLoadedObjects);

    // For SceneManager: the builder of a scene of the loaded bundles (the first that holds it).
    // `found` with an empty builder: a bundle holds it but it cannot be read (error line).
    struct SceneSource {
        bool found = false;
        std::function<void()> build;
    };
    static SceneSource FindScene(std::string_view sceneName);
    static bool HoldsScene(std::string_view sceneName);

private:
    struct Entry {
        std::string name;
        AssetKind kind = AssetKind::Any;
        BundleAssetForm form = BundleAssetForm::Json;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        // The next entry of the same name without regard to case, or none.
        std::size_t next = kNoEntry;
        std::shared_ptr<Asset> loaded;
    };
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
    // Names compared without regard to ASCII case, looked up without a lower-cased copy.
    struct CaseBlindHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct CaseBlindEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct SceneEntry {
        std::string name;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        std::shared_ptr<const ObjectTree> tree;
    };

    // Reads the table; false and `why` when it is damaged.
    bool ReadTable(std::string* why);
    std::string_view Data(std::uint64_t offset, std::uint64_t size) const;

    std::optional<std::size_t> FindEntry(std::string_view name, AssetKind kind) const;
    std::shared_ptr<Asset> Decode(Entry& entry);
    std::function<void()> SceneBuilder(SceneEntry& scene);
    SceneEntry* FindSceneEntry(std::string_view sceneName);
    bool RefuseUnloaded(std::string_view what) const;

    std::string path_;
    std::string name_;
    Bytes bytes_;
    // Where the data begins in bytes_.
    std::size_t dataStart_ = 0;
    std::vector<Entry> entries_;
    // Name -> the first entry of that name; the others follow through Entry::next, in bundle order.
    std::unordered_map<std::string, std::size_t, CaseBlindHash, CaseBlindEqual> byName_;
    std::vector<SceneEntry> scenes_;
    bool unloaded_ = false;
};

}  // namespace engine
