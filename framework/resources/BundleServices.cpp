#include "framework/resources/BundleServices.h"

#include "framework/core/CLog.h"

namespace GameFramework {
namespace {

// A list entry names a file of the bundle folder itself, never one elsewhere.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

bool BundleServices::ReadStreamingPatchManifest(std::string_view text) {
    std::string error;
    std::optional<PatchManifest> parsed = PatchManifest::Parse(text, &error);
    if (!parsed) {
        CLog::Error("Bundle list does not parse: " + error);
        return false;
    }
    manifest_ = std::move(parsed);
    return true;
}

bool BundleServices::CheckContentIntegrity(std::string_view) const {
    return true;
}

BundleAssetInfo BundleServices::GetAssetBundleInfo(std::string_view name) const {
    PatchElement element;
    if (manifest_ && manifest_->TryGetValue(name, element)) {
        if (!IsPlainFileName(element.ObfuscatorName)) {
            CLog::Error("Bundle list: the file name of " + std::string(name) +
                        " is not a plain file name of the bundle folder: " + element.ObfuscatorName);
            return BundleAssetInfo(std::string(name), {});
        }
        return BundleAssetInfo(std::string(name), bundleFolder_ + element.ObfuscatorName, {}, element.Version,
                               manifest_->IsEncrypAB, element.Size);
    }
    CLog::Warning("Not found element in patch manifest : " + std::string(name));
    return BundleAssetInfo(std::string(name), {});
}

bool BundleServices::CheckHaveLocalAsset(std::string_view name) const {
    return manifest_ && manifest_->ContainsByBundleName(name);
}

}  // namespace GameFramework
