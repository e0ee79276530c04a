#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/resources/PatchManifest.h"

namespace GameFramework {

struct BundlePackOptions {
    std::string contentFolder;
    // The build's streaming folder; bundles go to its platform folder, then the game's folder.
    std::string streamingFolder;
    // The platform's bundle folder name.
    std::string platformName = "Android";
    // In place of the game named by the content's pack.json.
    std::string gameName;
    // Every bundle file gets the 32-byte header, and the list marks the bundles enciphered.
    bool encipherBundles = false;
    // The list is written enciphered as a whole under the build's 8-character key (a
    // release-bundle build).
    bool encipherList = false;
};

struct BundlePackResult {
    bool ok = false;
    // One line per fault of the content or of the writing; nothing is written when the content
    // has faults.
    std::vector<std::string> errors;
    std::string gameName;
    // The game's disguised folder word (the game name without a keyword entry).
    std::string gameFolder;
    // streaming + "/" + platform + "/" + game folder + "/".
    std::string bundleFolder;
    // The bundle list as written (plain).
    PatchManifest list;
};

// Turns a content folder into the streaming folder of a build; see content/README.md for the
// layout it reads. It writes:
//   <streaming>/ProjectSetting.json                    when the content has one
//   <streaming>/<platform>/pvacbnnnvyxi                the enciphered keyword table
//   <streaming>/<platform>/<game folder>/ABFiles.txt   the bundle list
//   <streaming>/<platform>/<game folder>/<file name>   one file per bundle, named by the list's
//                                                      ObfuscatorName
// The bundles are those of the content, plus the manifest bundle named after the game, which
// holds the manifest asset "AssetBundleManifest".
class BundlePacker {
public:
    static constexpr std::string_view kSettingsFile = "pack.json";
    static constexpr std::string_view kProjectSettingFile = "ProjectSetting.json";
    static constexpr std::string_view kReadmeFile = "README.md";
    static constexpr std::string_view kListFile = "ABFiles.txt";
    // The folder of scenes in the content, which is also how their bundle names begin.
    static constexpr std::string_view kSceneFolder = "scene/";
    // The folder of the built-in resources, which BuiltInResourcePacker packs apart.
    static constexpr std::string_view kResourcesFolder = "Resources";

    static BundlePackResult Pack(const BundlePackOptions& options);

    // The bundle of an asset path (or of a folder bundle's path): lower-cased, with the bundle
    // suffix.
    static std::string BundleNameOf(std::string_view assetPath);
    // The file name of a bundle in the bundle folder: a plain name (hexadecimal digits).
    static std::string ObfuscatorNameOf(std::string_view bundleName);
};

}  // namespace GameFramework
