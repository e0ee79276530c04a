#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/BundleFormat.h"

namespace engine {

class ObjectTree;

// Writes a bundle file (see BundleFormat.h): the assets in the order they are added, then the
// scenes. Tools make bundles with it; the game only reads them.
class BundleWriter {
public:
    explicit BundleWriter(std::string bundleName);

    void Add(const Asset& asset);
    // An asset of `kind` whose content is the document as it stands, checked only when loaded.
    void Add(std::string name, AssetKind kind, const nlohmann::json& content);
    // A scene of the bundle, made of the tree's roots.
    void AddScene(std::string name, const ObjectTree& scene);
    // A scene whose document is taken as it stands.
    void AddScene(std::string name, const nlohmann::json& scene);
    std::size_t AssetCount() const { return assets_.size(); }
    std::size_t SceneCount() const { return scenes_.size(); }

    // The bundle line, the table and the data.
    std::string ToBytes() const;
    // Writes the file whole (a temporary file renamed into place); false and `error` on failure.
    bool WriteFile(const std::string& path, std::string* error = nullptr) const;

private:
    struct Item {
        std::string name;
        AssetKind kind = AssetKind::Any;
        BundleAssetForm form = BundleAssetForm::Json;
        std::string bytes;
    };

    std::string name_;
    std::vector<Item> assets_;
    std::vector<Item> scenes_;
};

}  // namespace engine
