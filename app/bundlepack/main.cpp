// The bundle packer: turns a content folder into the streaming folder of a build and, with
// --resources, its "Resources/" folder into the build's built-in store file.
//   bundlepack --content DIR --out STREAMING [--platform NAME] [--game NAME]
//              [--encipher-bundles] [--encipher-list] [--resources STORE]
// Exit status 0 when everything was written, 1 when the content has faults (nothing is written)
// or a file could not be written, 2 for a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "framework/resources/BuiltInResourcePacker.h"
#include "framework/resources/BundlePacker.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: bundlepack --content DIR --out STREAMING [--platform NAME] [--game NAME]\n"
                 "                  [--encipher-bundles] [--encipher-list] [--resources STORE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    GameFramework::BundlePackOptions options;
    std::string resources;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) {
            options.contentFolder = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.streamingFolder = argv[++i];
        } else if (arg == "--platform" && hasValue) {
            options.platformName = argv[++i];
        } else if (arg == "--game" && hasValue) {
            options.gameName = argv[++i];
        } else if (arg == "--encipher-bundles") {
            options.encipherBundles = true;
        } else if (arg == "--resources" && hasValue) {
            resources = argv[++i];
        } else if (arg == "--encipher-list") {
            options.encipherList = true;
        } else {
            return Usage();
        }
    }
    if (options.contentFolder.empty() || options.streamingFolder.empty()) {
        return Usage();
    }
    const GameFramework::BundlePackResult result = GameFramework::BundlePacker::Pack(options);
    for (const std::string& error : result.errors) {
        std::fprintf(stderr, "bundlepack: %s\n", error.c_str());
    }
    if (!result.ok) {
        return 1;
    }
    if (!resources.empty()) {
        const GameFramework::BuiltInPackResult builtIn =
            GameFramework::BuiltInResourcePacker::Pack(options.contentFolder, resources);
        for (const std::string& error : builtIn.errors) {
            std::fprintf(stderr, "bundlepack: %s\n", error.c_str());
        }
        if (!builtIn.ok) {
            return 1;
        }
        std::printf("bundlepack: %zu built-in resources into %s\n", builtIn.paths.size(), resources.c_str());
    }
    std::printf("bundlepack: %zu bundles of %s into %s%s%s\n", result.list.DicPatchInfo().size(),
                result.gameName.c_str(), result.bundleFolder.c_str(),
                options.encipherBundles ? ", with headers" : "",
                options.encipherList ? ", list enciphered" : "");
    return 0;
}
