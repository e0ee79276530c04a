/*
 * Packs content folders with the real bundle packer and gives tests the resulting files, list and
 * read offset. The public constructor and FromFolder both end in the private constructor, which
 * does the packing and throws with the packer's errors on failure. Shared and BuiltInStore keep
 * their results in static storage, so each distinct packing is done once per run and reused.
 */
#include "tests/support/PackedFixture.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "engine/Bundle.h"
#include "engine/BundleFormat.h"
#include "framework/resources/BuiltInResourcePacker.h"
#include "tests/support/Harness.h"

namespace testing_support {

std::string PackedFixture::SourceRoot() {
    // An unset or empty variable falls back to the path compiled in.
    const char* root = std::getenv("TOWER_SOURCE_DIR");
    return root && *root ? root : TOWER_DEFAULT_SOURCE_DIR;
}

std::string PackedFixture::BuiltInStore() {
    // The static initialiser runs Pack on the first call only. If it throws, the static stays
    // uninitialised and the next call tries again. The folder is static as well, because the
    // returned path must stay valid after the lambda ends.
    static const std::string store = [] {
        static TempFolder folder;
        const std::string file = folder.File("BuiltInResources.store");
        const auto packed = GameFramework::BuiltInResourcePacker::Pack(SourceRoot() + "/content", file);
        if (!packed.ok) {
            std::string errors;
            for (const std::string& error : packed.errors) {
                errors += " " + error;
            }
            throw std::runtime_error("the built-in resources of content/ do not pack:" + errors);
        }
        return file;
    }();
    return store;
}

std::string PackedFixture::SourceFolder(std::string_view fixture) {
    return SourceRoot() + "/tests/fixtures/" + std::string(fixture);
}

PackedFixture::PackedFixture(std::string_view fixture, FixturePackOptions options)
    : PackedFixture(FromFolderTag{}, SourceFolder(fixture), std::move(options)) {}

PackedFixture PackedFixture::FromFolder(const std::string& contentFolder, FixturePackOptions options) {
    return PackedFixture(FromFolderTag{}, contentFolder, std::move(options));
}

// Members are initialised in the order they are declared, so temp_ must stay declared before
// streaming_, which takes its path from it. If packing throws, the members already built are
// destroyed and the temporary folder goes with them.
PackedFixture::PackedFixture(FromFolderTag, const std::string& contentFolder, FixturePackOptions options)
    : temp_(std::make_unique<TempFolder>()),
      streaming_(temp_->File("streaming")),
      options_(std::move(options)) {
    GameFramework::BundlePackOptions pack;
    pack.contentFolder = contentFolder;
    pack.streamingFolder = streaming_;
    pack.platformName = options_.platform;
    pack.encipherBundles = options_.encipherBundles;
    pack.encipherList = options_.encipherList;
    result_ = GameFramework::BundlePacker::Pack(pack);
    if (!result_.ok) {
        std::string why = "packing " + contentFolder + " failed:";
        for (const std::string& error : result_.errors) {
            why += "\n  " + error;
        }
        throw std::runtime_error(why);
    }
}

const PackedFixture& PackedFixture::Shared(std::string_view fixture, FixturePackOptions options) {
    // Packed files are never changed by readers, so they outlive the resets between tests.
    static std::map<std::string, std::unique_ptr<PackedFixture>> packed;
    // Every option is part of the key, so a new option must be added here or differing packings
    // would share a slot. Default options on "bundles" give "bundles|plain|text|Android". The key
    // is built before the options are moved from below.
    const std::string key = std::string(fixture) + (options.encipherBundles ? "|header" : "|plain") +
                            (options.encipherList ? "|list" : "|text") + "|" + options.platform;
    // A reference into the map, so the assignment fills the entry itself. When packing throws, the
    // entry stays null and a later call packs again.
    std::unique_ptr<PackedFixture>& slot = packed[key];
    if (!slot) {
        slot = std::make_unique<PackedFixture>(fixture, std::move(options));
    }
    return *slot;
}

std::string PackedFixture::BundlePath(std::string_view bundleName) const {
    GameFramework::PatchElement element;
    if (!result_.list.TryGetValue(bundleName, element)) {
        throw std::runtime_error("the packed list has no bundle " + std::string(bundleName));
    }
    // The file on disk goes by the name in the list entry, not by the bundle name asked for.
    return result_.bundleFolder + element.ObfuscatorName;
}

std::uint64_t PackedFixture::ReadOffset() const {
    return options_.encipherBundles ? engine::kEncipheredBundleHeaderSize : 0;
}

std::shared_ptr<engine::Bundle> PackedFixture::Read(Harness& harness, std::string_view bundleName) const {
    const auto read = engine::Bundle::LoadFromFileAsync(BundlePath(bundleName), ReadOffset());
    harness.RunUntil([&read] { return read->IsDone(); }, 100);
    return read->GetBundle();
}

}  // namespace testing_support
