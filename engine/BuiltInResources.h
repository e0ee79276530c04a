#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace engine {

// The load of a built-in resource through an operation; the asset is loaded when it finishes.
class ResourceRequest final : public AsyncOperation {
public:
    ResourceRequest(std::string path, AssetKind kind);

    const std::string& Path() const { return path_; }
    AssetKind Kind() const { return kind_; }
    // Once done: the asset, or null as BuiltInResources::Load answers.
    const std::shared_ptr<Asset>& GetAsset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> GetAsset() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

private:
    void OnFinish() override;

    std::string path_;
    AssetKind kind_;
    std::shared_ptr<Asset> asset_;
};

// The resources that ship inside the build, loaded by path ("UI/ConfirmUI", "Materials/UIGray",
// "Font/SIMHEI", "Config/GFLanguageConfig") from the built-in store (BuiltInStore.h), never from
// bundles: a path here and a bundle name never stand for each other. The store is read on the
// first load. A path names the content file under the content's "Resources/" folder without its
// extensions; letter case does not matter.
//
// A path loads the same asset each time until that asset is destroyed; the next load then makes
// a new one.
class BuiltInResources {
public:
    static constexpr std::string_view kStoreFileName = "BuiltInResources.store";

    // The store file: the one set, else kStoreFileName in the device's data folder.
    static std::string StoreFile();
    // Reads the store from `file` at the next load (tests and tools).
    static void SetStoreFile(std::string file);

    // The path's main asset (the first of its file), or with a kind the first asset of that kind;
    // null when the store has no such path or asset (quietly: callers say what was missing), or
    // when the store cannot be read (one error line when it is first read).
    static std::shared_ptr<Asset> Load(std::string_view path, AssetKind kind = AssetKind::Any);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, T::kKind));
    }
    // The asset of that name and kind in the path's file (a file may hold several: a texture
    // with its sprites); null as for Load.
    static std::shared_ptr<Asset> LoadNamed(std::string_view path, std::string_view name, AssetKind kind);
    // Through an operation (FramesToTake frames, 1 unless set).
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string path, AssetKind kind = AssetKind::Any);
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string path) {
        return LoadAsync(std::move(path), T::kKind);
    }
};

}  // namespace engine
