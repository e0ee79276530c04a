#include "framework/resources/BuiltInResourcePacker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/AsciiText.h"
#include "engine/BuiltInStore.h"
#include "engine/BundleWriter.h"
#include "engine/ContentImporter.h"
#include "engine/Prefab.h"
#include "framework/resources/BundlePacker.h"

namespace GameFramework {

namespace fs = std::filesystem;

std::string BuiltInResourcePacker::ResourcePathOf(std::string_view pathInResources) {
    const std::string name = engine::ContentImporter::AssetName(pathInResources);
    const std::size_t slash = pathInResources.find_last_of('/');
    return slash == std::string_view::npos ? name : std::string(pathInResources.substr(0, slash + 1)) + name;
}

namespace {

// The files below `root` (relative, "/" separators, sorted), leaving out names that start with ".".
std::vector<std::string> ListFiles(const fs::path& root, std::vector<std::string>& errors) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return files;
    }
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(".")) {
            if (it->is_directory()) {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (it->is_regular_file()) {
            files.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    if (ec) {
        errors.push_back("the folder '" + root.string() + "' cannot be listed: " + ec.message());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::set<std::string> BuiltInResourcePacker::ResourcePaths(const std::string& contentFolder) {
    std::vector<std::string> errors;
    std::set<std::string> paths;
    for (const std::string& file :
         ListFiles(fs::path(contentFolder) / BundlePacker::kResourcesFolder, errors)) {
        paths.insert(engine::AsciiLower(ResourcePathOf(file)));
    }
    return paths;
}

BuiltInPackResult BuiltInResourcePacker::Pack(const std::string& contentFolder,
                                              const std::string& storeFile) {
    BuiltInPackResult result;
    std::vector<std::string>& errors = result.errors;
    const fs::path root = fs::path(contentFolder) / BundlePacker::kResourcesFolder;
    const std::string shown = std::string(BundlePacker::kResourcesFolder) + "/";
    const std::vector<std::string> files = ListFiles(root, errors);
    if (!errors.empty()) {
        return result;
    }
    std::error_code ec;

    engine::BuiltInStoreWriter store;
    // Lower-cased resource path -> the file that makes it.
    std::map<std::string, std::string> made;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Prefab>>> templates;
    for (const std::string& file : files) {
        const std::string path = ResourcePathOf(file);
        if (engine::ContentImporter::IsScene(file)) {
            errors.push_back(shown + file + ": a scene is not a built-in resource");
            continue;
        }
        const auto [it, fresh] = made.emplace(engine::AsciiLower(path), file);
        if (!fresh) {
            errors.push_back(shown + file + ": makes the built-in resource '" + path + "' that " + shown +
                             it->second + " makes already");
            continue;
        }
        engine::ImportedContent imported;
        std::vector<std::string> problems;
        const bool read = engine::ContentImporter::Import(root / file, shown + file, imported, problems);
        errors.insert(errors.end(), problems.begin(), problems.end());
        if (!read || imported.assets.empty()) {
            continue;
        }
        engine::BundleWriter bundle(path);
        for (const auto& asset : imported.assets) {
            bundle.Add(*asset);
            if (auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset)) {
                templates.emplace_back(shown + file, std::move(prefab));
            }
        }
        std::string error;
        if (!store.Add(path, bundle, &error)) {
            errors.push_back(shown + file + ": " + error);
            continue;
        }
        result.paths.push_back(path);
    }
    // Their bundle assets cannot be checked here: the bundles are packed apart.
    for (const auto& [file, prefab] : templates) {
        for (const engine::ObjectTree::AssetUse& use : prefab->Tree().AssetReferences()) {
            if (use.reference.source == engine::AssetReference::Source::BuiltIn &&
                !made.contains(engine::AsciiLower(use.reference.path))) {
                errors.push_back(file + ": " + use.where + " names " + use.reference.Describe() +
                                 ", which is not in " + shown);
            }
        }
    }
    if (!errors.empty()) {
        result.paths.clear();
        return result;
    }
    std::string error;
    const fs::path folder = fs::path(storeFile).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
    }
    if (!store.WriteFile(storeFile, &error)) {
        errors.push_back("the built-in store cannot be written to '" + storeFile + "': " + error);
        result.paths.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace GameFramework
