/*
 * Loads built-in assets from one store file, which is opened on first use and kept for later
 * loads. Load, LoadNamed and the asynchronous request all end in LoadFresh, which finds the path's
 * bundle and picks the asset from it. The file choice, the open store and the record of having
 * tried to open it live in one state object, and replacing that object makes the next load open
 * the store again.
 */
#include "engine/BuiltInResources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/BuiltInStore.h"
#include "engine/Bundle.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {

struct BuiltInState {
    // Empty until SetStoreFile gives a file; meanwhile StoreFile answers with the default name in
    // the data folder.
    std::optional<std::string> file;
    bool opened = false;
    std::unique_ptr<BuiltInStore> store;
};

BuiltInState& State() {
    static BuiltInState state;
    return state;
}

BuiltInStore* Store() {
    BuiltInState& state = State();
    if (state.opened) {
        return state.store.get();
    }
    // Set before the file is read, so a failed opening is logged once and later loads get null
    // without trying again until the state is replaced.
    state.opened = true;
    const std::string file = BuiltInResources::StoreFile();
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // Some platforms let a directory be opened as a stream, hence the separate question. The error
    // code keeps a path that cannot be examined from throwing.
    if (std::filesystem::is_directory(file, ec) || !in) {
        Log::Error("Built-in resources: cannot read the store '" + file + "'");
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Built-in resources: cannot read the store '" + file + "'");
        return nullptr;
    }
    std::string error;
    state.store = BuiltInStore::FromBytes(std::move(bytes), &error);
    if (!state.store) {
        Log::Error("Built-in resources: '" + file + "' is " + error);
    }
    return state.store.get();
}

// The asset of that name and kind, or with no name the first of the kind.
std::shared_ptr<Asset> LoadFrom(BuiltInStore& store, std::string_view path, std::string_view name,
                                AssetKind kind) {
    const std::shared_ptr<Bundle> bundle = store.BundleOf(path);
    if (!bundle) {
        return nullptr;
    }
    if (!name.empty()) {
        return bundle->LoadAsset(name, kind);
    }
    for (const std::string& each : bundle->AssetNames()) {
        if (bundle->Contains(each, kind)) {
            return bundle->LoadAsset(each, kind);
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> LoadFresh(std::string_view path, std::string_view name, AssetKind kind) {
    BuiltInStore* store = Store();
    if (!store) {
        return nullptr;
    }
    std::shared_ptr<Asset> asset = LoadFrom(*store, path, name, kind);
    // The lookup can hand back an asset that was destroyed after an earlier load, so the path is
    // forgotten and looked up once more.
    if (asset && asset->IsDestroyed()) {
        store->Forget(path);
        asset = LoadFrom(*store, path, name, kind);
    }
    return asset;
}

}  // namespace

// The base is initialised before the members, so the operation's name is built from path before
// path is moved away.
ResourceRequest::ResourceRequest(std::string path, AssetKind kind)
    : AsyncOperation("resource:" + path), path_(std::move(path)), kind_(kind) {}

void ResourceRequest::OnFinish() {
    // The whole load happens in this one step, before the callbacks run. When nothing is found the
    // request still finishes, with a null asset.
    asset_ = BuiltInResources::Load(path_, kind_);
}

std::string BuiltInResources::StoreFile() {
    const BuiltInState& state = State();
    if (state.file) {
        return *state.file;
    }
    return (std::filesystem::path(Device::DataFolder()) / kStoreFileName).string();
}

void BuiltInResources::SetStoreFile(std::string file) {
    // The state is replaced first, dropping any open store and the opened mark; doing it after the
    // next line would lose the new file name.
    State() = BuiltInState{};
    State().file = std::move(file);
}

std::shared_ptr<Asset> BuiltInResources::Load(std::string_view path, AssetKind kind) {
    return LoadFresh(path, {}, kind);
}

std::shared_ptr<Asset> BuiltInResources::LoadNamed(std::string_view path, std::string_view name,
                                                   AssetKind kind) {
    // LoadFrom takes an empty name to mean the first asset of the kind, so an empty name is turned
    // away here.
    return name.empty() ? nullptr : LoadFresh(path, name, kind);
}

std::shared_ptr<ResourceRequest> BuiltInResources::LoadAsync(std::string path, AssetKind kind) {
    auto request = std::make_shared<ResourceRequest>(std::move(path), kind);
    AsyncOperation::Start(request);
    return request;
}

// The reset also drops a file chosen with SetStoreFile, so the default store applies again.
TOWER_REGISTER_RESET(
    EngineBuiltInResources, [] { State() = BuiltInState{}; }, ResetRegistry::kEnginePhase)

}  // namespace engine
