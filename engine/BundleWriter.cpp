#include "engine/BundleWriter.h"

#include "engine/Asset.h"
#include "engine/BundleFormat.h"
#include "engine/ObjectTree.h"
#include "engine/SafeFile.h"

namespace engine {

BundleWriter::BundleWriter(std::string bundleName) : name_(std::move(bundleName)) {}

void BundleWriter::Add(const Asset& asset) {
    nlohmann::json entry{{"name", asset.Name()}, {"kind", ToString(asset.Kind())}};
    entry.update(asset.ContentToJson());
    assets_.push_back(std::move(entry));
}

void BundleWriter::AddScene(std::string name, const ObjectTree& scene) {
    nlohmann::json entry = scene.ToSceneJson();
    entry["name"] = std::move(name);
    scenes_.push_back(std::move(entry));
}

std::string BundleWriter::ToBytes() const {
    const nlohmann::json document{{"name", name_}, {"assets", assets_}, {"scenes", scenes_}};
    std::string out(kBundleMagic);
    // Texts that are not UTF-8 are written as bytes by their assets; names are replaced rather
    // than let a stray byte stop the write.
    out += document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return out;
}

bool BundleWriter::WriteFile(const std::string& path, std::string* error) const {
    return SafeFile::WriteAtomically(path, ToBytes(), error);
}

}  // namespace engine
