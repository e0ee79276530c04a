#include "framework/resources/BundlePacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/AsciiText.h"
#include "engine/Asset.h"
#include "engine/AssetBundleManifest.h"
#include "engine/BundleFormat.h"
#include "engine/BundleWriter.h"
#include "engine/ContentImporter.h"
#include "engine/Prefab.h"
#include "framework/core/FileManager.h"
#include "framework/core/KeywordEncryption.h"
#include "framework/core/MD5Utils.h"
#include "framework/resources/AssetReferenceCheck.h"
#include "framework/resources/BuiltInResourcePacker.h"

namespace GameFramework {
namespace {

namespace fs = std::filesystem;

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('|') == std::string_view::npos &&
           name.find('\n') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// A folder path from the settings: "/" separators, no leading or trailing "/".
std::string TrimFolder(std::string_view folder) {
    while (!folder.empty() && folder.front() == '/') {
        folder.remove_prefix(1);
    }
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

bool Under(std::string_view path, std::string_view folder) {
    return !folder.empty() && path.size() > folder.size() && path.starts_with(folder) &&
           path[folder.size()] == '/';
}

struct Settings {
    std::string game;
    std::int32_t resourceVersion = 0;
    std::string resourceVersionData;
    std::vector<std::pair<std::string, std::string>> keywords;
    std::vector<std::string> folderBundles;
    std::map<std::string, std::vector<std::string>> dependencies;
    std::map<std::string, std::string> variants;  // variant -> folder
};

std::optional<Settings> ReadSettings(const fs::path& file, std::vector<std::string>& errors) {
    const std::string where(BundlePacker::kSettingsFile);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(where + ": missing (the content folder names its game and bundles there)");
        return std::nullopt;
    }
    nlohmann::json json;
    bool tooDeep = false;
    const auto depthLimit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > engine::kMaxDocumentDepth;
        return !tooDeep;
    };
    try {
        json = nlohmann::json::parse(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), depthLimit);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(where + ": not JSON: " + e.what());
        return std::nullopt;
    }
    if (tooDeep) {
        errors.push_back(where + ": nested deeper than " + std::to_string(engine::kMaxDocumentDepth) +
                         " levels");
        return std::nullopt;
    }
    if (!json.is_object()) {
        errors.push_back(where + ": not a JSON object");
        return std::nullopt;
    }
    Settings settings;
    const std::size_t before = errors.size();
    auto bad = [&](const std::string& what) {
        errors.push_back(where + ": " + what);
    };
    for (const auto& [key, value] : json.items()) {
        if (key == "game") {
            if (value.is_string()) {
                settings.game = value.get<std::string>();
            } else {
                bad("\"game\" is a name");
            }
        } else if (key == "resourceVersion") {
            if (value.is_number_integer() && std::in_range<std::int32_t>(value.get<std::int64_t>())) {
                settings.resourceVersion = value.get<std::int32_t>();
            } else {
                bad("\"resourceVersion\" is a 32-bit whole number");
            }
        } else if (key == "resourceVersionData") {
            if (value.is_string() && value.get<std::string>().find_first_of("|\n") == std::string::npos) {
                settings.resourceVersionData = value.get<std::string>();
            } else {
                bad("\"resourceVersionData\" is a text without \"|\" or line feeds");
            }
        } else if (key == "keywords") {
            if (!value.is_object()) {
                bad("\"keywords\" maps words to their disguised words");
                continue;
            }
            for (const auto& [word, disguised] : value.items()) {
                if (!disguised.is_string() || word.find_first_of("|\n") != std::string::npos ||
                    disguised.get<std::string>().find_first_of("|\n") != std::string::npos) {
                    bad("the keyword '" + word +
                        "' needs a disguised word, neither with \"|\" or line feeds");
                    continue;
                }
                settings.keywords.emplace_back(word, disguised.get<std::string>());
            }
        } else if (key == "folderBundles") {
            if (!value.is_array()) {
                bad("\"folderBundles\" is a list of content folders");
                continue;
            }
            for (const nlohmann::json& folder : value) {
                if (!folder.is_string() || TrimFolder(folder.get<std::string>()).empty()) {
                    bad("a folder bundle is a content folder's path");
                    continue;
                }
                settings.folderBundles.push_back(TrimFolder(folder.get<std::string>()));
            }
        } else if (key == "dependencies") {
            if (!value.is_object()) {
                bad("\"dependencies\" maps a bundle to the bundles it needs");
                continue;
            }
            for (const auto& [bundle, needs] : value.items()) {
                std::vector<std::string> names;
                if (!needs.is_array()) {
                    bad("the dependencies of '" + bundle + "' are a list");
                    continue;
                }
                for (const nlohmann::json& need : needs) {
                    if (!need.is_string()) {
                        bad("the dependencies of '" + bundle + "' are names");
                        continue;
                    }
                    names.push_back(need.get<std::string>());
                }
                settings.dependencies[bundle] = std::move(names);
            }
        } else if (key == "variants") {
            if (!value.is_object()) {
                bad("\"variants\" maps a variant name to its content folder");
                continue;
            }
            for (const auto& [variant, folder] : value.items()) {
                if (!IsPlainName(variant) || variant.find('.') != std::string::npos || !folder.is_string() ||
                    TrimFolder(folder.get<std::string>()).empty()) {
                    bad("the variant '" + variant +
                        "' needs a name without dots or separators and a content folder");
                    continue;
                }
                settings.variants[variant] = TrimFolder(folder.get<std::string>());
            }
        } else {
            bad("unknown setting \"" + key + "\"");
        }
    }
    if (errors.size() != before) {
        return std::nullopt;
    }
    return settings;
}

struct BundleContent {
    std::vector<std::shared_ptr<engine::Asset>> assets;
    // Lower-cased name and kind of every asset, which must not repeat.
    std::set<std::pair<std::string, engine::AssetKind>> names;
    std::vector<std::pair<std::string, engine::ObjectTree>> scenes;
    std::vector<std::string> sources;
    bool folder = false;
    bool variant = false;
};

struct Planned {
    std::string bundle;
    std::string contentPath;  // relative to the content root of its variant
    fs::path file;
    bool folder = false;
    bool variant = false;
};

// Where the bundles of the content come from: each file's bundle, or an error for the file.
void PlanFiles(const fs::path& root, const Settings& settings, std::vector<Planned>& plan,
               std::vector<std::string>& errors) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) {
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
        errors.push_back("the content folder cannot be listed: " + ec.message());
        return;
    }
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        // The built-in resources go into the built-in store, never into bundles.
        if (path == BundlePacker::kSettingsFile || path == BundlePacker::kProjectSettingFile ||
            path == BundlePacker::kReadmeFile || Under(path, BundlePacker::kResourcesFolder)) {
            continue;
        }
        std::string relative = path;
        std::string variant;
        for (const auto& [name, folder] : settings.variants) {
            if (Under(path, folder)) {
                variant = name;
                relative = path.substr(folder.size() + 1);
                break;
            }
        }
        Planned planned{{}, relative, root / path, false, !variant.empty()};
        for (const std::string& folder : settings.folderBundles) {
            if (Under(relative, folder)) {
                planned.bundle = BundlePacker::BundleNameOf(folder);
                planned.folder = true;
                break;
            }
        }
        const bool scene = engine::ContentImporter::IsScene(relative);
        if (scene &&
            (planned.folder || !engine::AsciiLower(relative).starts_with(BundlePacker::kSceneFolder))) {
            errors.push_back(path + ": a scene lies in the folder \"" +
                             std::string(BundlePacker::kSceneFolder) + "\", outside folder bundles");
            continue;
        }
        if (!planned.folder) {
            planned.bundle = BundlePacker::BundleNameOf(engine::ContentImporter::AssetPath(relative));
        }
        if (!variant.empty()) {
            planned.bundle += "." + variant;
        }
        if (planned.bundle.find_first_of("|\r\n") != std::string::npos) {
            errors.push_back(path + ": the bundle list cannot carry a name with \"|\" or line ends");
            continue;
        }
        plan.push_back(std::move(planned));
    }
}

// The bundles that templates and scenes name assets of become their bundle's dependencies.
void AddReferencedBundles(const std::string& contentFolder,
                          const std::map<std::string, BundleContent>& bundles,
                          std::map<std::string, std::vector<std::string>>& dependencies,
                          std::vector<std::string>& errors) {
    std::set<std::string> names;
    for (const auto& [bundle, content] : bundles) {
        names.insert(bundle);
    }
    const AssetReferenceCheck check(BuiltInResourcePacker::ResourcePaths(contentFolder), std::move(names));
    for (const auto& [bundle, content] : bundles) {
        std::vector<const engine::ObjectTree*> trees;
        for (const auto& asset : content.assets) {
            if (const auto* prefab = dynamic_cast<const engine::Prefab*>(asset.get())) {
                trees.push_back(&prefab->Tree());
            }
        }
        for (const auto& [name, tree] : content.scenes) {
            trees.push_back(&tree);
        }
        std::vector<std::string>& needs = dependencies[bundle];
        for (const engine::ObjectTree* tree : trees) {
            for (const std::string& needed : check.Check(*tree, content.sources.front(), bundle, errors)) {
                if (std::find(needs.begin(), needs.end(), needed) == needs.end()) {
                    needs.push_back(needed);
                }
            }
        }
    }
}

std::string DependencyName(const std::string& name) {
    return engine::AsciiLower(name).ends_with(engine::kBundleSuffix) ? engine::AsciiLower(name)
                                                                     : BundlePacker::BundleNameOf(name);
}

bool WriteBundle(const engine::BundleWriter& writer, const std::string& bundleName, const std::string& folder,
                 const BundlePackOptions& options, std::int32_t version,
                 std::map<std::string, PatchElement>& out, std::vector<std::string>& errors) {
    const std::string fileName = BundlePacker::ObfuscatorNameOf(bundleName);
    const std::string path = folder + fileName;
    std::string error;
    if (!writer.WriteFile(path, &error)) {
        errors.push_back(bundleName + ": cannot be written to " + path + ": " + error);
        return false;
    }
    if (options.encipherBundles && !FileManager::EncryptAssetBundle(path)) {
        errors.push_back(bundleName + ": the header cannot be put before " + path);
        return false;
    }
    std::uint64_t size = 0;
    const std::optional<std::string> digest = MD5Utils::MD5File(path, size);
    if (!digest) {
        errors.push_back(bundleName + ": " + path + " cannot be read back");
        return false;
    }
    out[bundleName] = PatchElement{bundleName, fileName, *digest, size, version};
    return true;
}

}  // namespace

std::string BundlePacker::BundleNameOf(std::string_view assetPath) {
    return engine::AsciiLower(assetPath) + std::string(engine::kBundleSuffix);
}

std::string BundlePacker::ObfuscatorNameOf(std::string_view bundleName) {
    return MD5Utils::MD5(bundleName);
}

BundlePackResult BundlePacker::Pack(const BundlePackOptions& options) {
    BundlePackResult result;
    std::vector<std::string>& errors = result.errors;
    const fs::path root(options.contentFolder);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.push_back("the content folder '" + options.contentFolder + "' does not exist");
        return result;
    }
    if (options.streamingFolder.empty()) {
        errors.push_back("no streaming folder to write to");
        return result;
    }
    if (!IsPlainName(options.platformName)) {
        errors.push_back("the platform folder name '" + options.platformName +
                         "' is not a plain folder name");
        return result;
    }
    const std::optional<Settings> settings = ReadSettings(root / kSettingsFile, errors);
    if (!settings) {
        return result;
    }
    result.gameName = options.gameName.empty() ? settings->game : options.gameName;
    result.gameFolder = result.gameName;
    for (const auto& [word, disguised] : settings->keywords) {
        if (word == result.gameName) {
            result.gameFolder = disguised;
            break;
        }
    }
    if (!IsPlainName(result.gameName) || !IsPlainName(result.gameFolder)) {
        errors.push_back("the game '" + result.gameName + "' and its folder word '" + result.gameFolder +
                         "' must be plain names (no separators, not \"..\")");
        return result;
    }
    for (const std::string& folder : settings->folderBundles) {
        // Folder bundles are named relative to the content root of their variant.
        bool found = fs::is_directory(root / folder, ec);
        for (const auto& [variant, variantFolder] : settings->variants) {
            found = found || fs::is_directory(root / variantFolder / folder, ec);
        }
        if (!found) {
            errors.push_back(std::string(kSettingsFile) + ": the folder bundle '" + folder +
                             "' names no folder of the content");
        }
    }
    for (const auto& [variant, folder] : settings->variants) {
        if (!fs::is_directory(root / folder, ec)) {
            errors.push_back(std::string(kSettingsFile) + ": the folder '" + folder + "' of variant '" +
                             variant + "' does not exist");
        }
    }

    std::vector<Planned> plan;
    PlanFiles(root, *settings, plan, errors);
    std::map<std::string, BundleContent> bundles;
    for (const Planned& planned : plan) {
        engine::ImportedContent imported;
        std::vector<std::string> problems;
        engine::ContentImporter::Import(planned.file, planned.contentPath, imported, problems);
        for (const std::string& problem : problems) {
            errors.push_back(problem);
        }
        BundleContent& content = bundles[planned.bundle];
        // A folder bundle takes the files of its folder only.
        if (!content.sources.empty() && (!planned.folder || !content.folder)) {
            errors.push_back(planned.contentPath + ": makes the bundle '" + planned.bundle + "' that " +
                             content.sources.front() + " makes already");
            continue;
        }
        content.sources.push_back(planned.contentPath);
        content.folder = planned.folder;
        content.variant = planned.variant;
        for (auto& asset : imported.assets) {
            if (!content.names.emplace(engine::AsciiLower(asset->Name()), asset->Kind()).second) {
                errors.push_back(planned.contentPath + ": the bundle '" + planned.bundle +
                                 "' already has a " + std::string(engine::ToString(asset->Kind())) +
                                 " asset named '" + asset->Name() + "'");
            }
            content.assets.push_back(std::move(asset));
        }
        if (imported.scene) {
            content.scenes.emplace_back(engine::ContentImporter::AssetName(planned.contentPath),
                                        std::move(*imported.scene));
        }
    }
    if (bundles.contains(result.gameName)) {
        errors.push_back("the content makes a bundle named like the game's manifest bundle '" +
                         result.gameName + "'");
    }

    engine::AssetBundleManifest manifest;
    std::map<std::string, std::vector<std::string>> dependencies;
    for (const auto& [bundle, needs] : settings->dependencies) {
        const std::string name = DependencyName(bundle);
        if (!bundles.contains(name)) {
            errors.push_back(std::string(kSettingsFile) + ": the dependencies name the bundle '" + bundle +
                             "', which the content does not make");
            continue;
        }
        for (const std::string& need : needs) {
            const std::string needed = DependencyName(need);
            if (!bundles.contains(needed) || needed == name) {
                errors.push_back(std::string(kSettingsFile) + ": '" + bundle + "' depends on '" + need +
                                 "', which is not another bundle of the content");
                continue;
            }
            dependencies[name].push_back(needed);
        }
    }
    AddReferencedBundles(options.contentFolder, bundles, dependencies, errors);
    if (!errors.empty()) {
        return result;
    }
    for (const auto& [bundle, content] : bundles) {
        manifest.AddBundle(bundle, dependencies[bundle], content.variant);
    }

    const std::string platformFolder = options.streamingFolder + "/" + options.platformName + "/";
    result.bundleFolder = platformFolder + result.gameFolder + "/";
    if (!FileManager::CheckDirection(result.bundleFolder)) {
        errors.push_back("the bundle folder '" + result.bundleFolder + "' cannot be made");
        return result;
    }
    std::map<std::string, PatchElement> elements;
    for (const auto& [bundle, content] : bundles) {
        engine::BundleWriter writer(bundle);
        for (const auto& asset : content.assets) {
            writer.Add(*asset);
        }
        for (const auto& [name, tree] : content.scenes) {
            writer.AddScene(name, tree);
        }
        WriteBundle(writer, bundle, result.bundleFolder, options, settings->resourceVersion, elements,
                    errors);
    }
    engine::BundleWriter manifestWriter(result.gameName);
    manifestWriter.Add(manifest);
    WriteBundle(manifestWriter, result.gameName, result.bundleFolder, options, settings->resourceVersion,
                elements, errors);

    result.list.ResourceVersion = settings->resourceVersion;
    result.list.ResourceVersionData = settings->resourceVersionData;
    result.list.IsEncrypAB = options.encipherBundles;
    result.list.SetDicPatchInfo(std::move(elements));
    const std::string listPath = result.bundleFolder + std::string(kListFile);
    const std::string listText = result.list.ToText();
    if (!(options.encipherList ? FileManager::SaveFileByEncrypt(listPath, listText)
                               : FileManager::SaveFile(listPath, listText))) {
        errors.push_back("the bundle list cannot be written to " + listPath);
    }
    if (!FileManager::SaveFileBytes(platformFolder + std::string(KeywordEncryption::TableFileName()),
                                    KeywordEncryption::MakeTable(settings->keywords))) {
        errors.push_back("the keyword table cannot be written to " + platformFolder);
    }
    const fs::path projectSetting = root / kProjectSettingFile;
    if (fs::is_regular_file(projectSetting, ec) &&
        !FileManager::CopyFile(projectSetting.string(),
                               options.streamingFolder + "/" + std::string(kProjectSettingFile))) {
        errors.push_back("the project settings cannot be copied to " + options.streamingFolder);
    }
    result.ok = errors.empty();
    return result;
}

}  // namespace GameFramework
