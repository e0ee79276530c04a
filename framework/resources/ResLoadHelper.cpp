/*
 * Builds asset paths from a fixed folder and a short name and forwards each request, with its
 * handlers, to ResourcesModule. It keeps no state and does no loading itself, so queueing, reuse
 * of loaders and failures are matters of the module and its loaders.
 */
#include "framework/resources/ResLoadHelper.h"

#include <string>

#include "framework/core/GameFrameEntry.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFramework {
namespace {

// Looked up again on each call, so no pointer outlives the module. The result is dereferenced as
// it comes: the module has to exist before the first load.
ResourcesModule& Resources() {
    return *GameFrameEntry::GetModule<ResourcesModule>();
}

// Adds no separator, so the folder must end in a slash: "Materials/", "Red" and ".mat" give
// "Materials/Red.mat".
std::string Join(std::string_view folder, std::string_view name, std::string_view extension = {}) {
    std::string path(folder);
    path += name;
    path += extension;
    return path;
}

}  // namespace

void ResLoadHelper::LoadPrefab(std::string_view name, LoadAssetCompleteHandler onComplete, ResArgs args) {
    // Join leaves the extension off here: the module's LoadPrefab receives "Prefabs/Ball", not a
    // finished file name.
    Resources().LoadPrefab(Join("Prefabs/", name), std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadModelPrefab(std::string_view name, LoadAssetCompleteHandler onComplete,
                                    ResArgs args) {
    Resources().LoadPrefab(Join("Model/", name), std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadMaterial(std::string_view name, LoadAssetCompleteHandler onComplete, ResArgs args) {
    Resources().LoadAsset(Join("Materials/", name, ".mat"), std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadTexture(std::string_view name, LoadAssetCompleteHandler onComplete, ResArgs args) {
    Resources().LoadAsset(Join("Textures/", name), std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadAsset(std::string_view path, LoadAssetCompleteHandler onComplete, ResArgs args) {
    Resources().LoadAsset(path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadAssetNoExtName(std::string_view path, LoadAssetCompleteHandler onComplete,
                                       ResArgs args) {
    Resources().LoadAssetNoExtName(path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadScene(std::string_view path, LoadAssetCompleteHandler onComplete, bool additive,
                              LoadProgressHandler onProgress) {
    Resources().LoadScene(path, std::move(onComplete), additive, std::move(onProgress));
}

}  // namespace GameFramework
