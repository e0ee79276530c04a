#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Asset;
class ObjectTree;

// Writes a bundle file (see BundleFormat.h): the assets in the order they are added, then the
// scenes. Tools make bundles with it; the game only reads them.
class BundleWriter {
public:
    explicit BundleWriter(std::string bundleName);

    void Add(const Asset& asset);
    // A scene of the bundle, made of the tree's roots.
    void AddScene(std::string name, const ObjectTree& scene);
    std::size_t AssetCount() const { return assets_.size(); }
    std::size_t SceneCount() const { return scenes_.size(); }

    // The bundle line and the document.
    std::string ToBytes() const;
    // Writes the file whole (a temporary file renamed into place); false and `error` on failure.
    bool WriteFile(const std::string& path, std::string* error = nullptr) const;

private:
    std::string name_;
    nlohmann::json assets_ = nlohmann::json::array();
    nlohmann::json scenes_ = nlohmann::json::array();
};

}  // namespace engine
