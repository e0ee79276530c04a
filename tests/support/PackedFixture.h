#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/resources/BundlePacker.h"
#include "tests/support/TempFolder.h"

namespace engine {
class Bundle;
}

namespace testing_support {

class Harness;

struct FixturePackOptions {
    bool encipherBundles = false;
    bool encipherList = false;
    std::string platform = "Android";
};

// A fixture folder under tests/fixtures/ packed with the bundle packer into a fresh temporary
// streaming folder, which goes with the object. A fixture that does not pack throws, so the test
// that asked for it fails with the packer's errors.
//
//   PackedFixture packed("bundles");
//   auto bundle = packed.Read(h, "prefabs/ball.prefab.bundle");   // steps until the read is done
class PackedFixture {
public:
    explicit PackedFixture(std::string_view fixture, FixturePackOptions options = {});
    // Packs any content folder (for generated content).
    static PackedFixture FromFolder(const std::string& contentFolder, FixturePackOptions options = {});
    // One packing of the fixture with these options for the whole test run, for tests that only
    // read it (packing writes every file to the disk, which takes a while).
    static const PackedFixture& Shared(std::string_view fixture, FixturePackOptions options = {});

    // The source tree, and tests/fixtures/<fixture> in it.
    static std::string SourceRoot();
    static std::string SourceFolder(std::string_view fixture);
    // The built-in resources of content/ packed once for the whole test run: the store file.
    static std::string BuiltInStore();

    // Without a trailing "/".
    const std::string& StreamingFolder() const { return streaming_; }
    // Ends in "/".
    const std::string& BundleFolder() const { return result_.bundleFolder; }
    const GameFramework::PatchManifest& List() const { return result_.list; }
    const GameFramework::BundlePackResult& Result() const { return result_; }
    // The file of a listed bundle; throws for a bundle the list lacks.
    std::string BundlePath(std::string_view bundleName) const;
    // Where a read starts: past the header when the bundles carry one.
    std::uint64_t ReadOffset() const;
    // Reads a listed bundle through the engine, stepping the harness until the read is done
    // (at most 100 frames). Null when the read gives no bundle.
    std::shared_ptr<engine::Bundle> Read(Harness& harness, std::string_view bundleName) const;

private:
    struct FromFolderTag {};
    PackedFixture(FromFolderTag, const std::string& contentFolder, FixturePackOptions options);

    std::unique_ptr<TempFolder> temp_;
    std::string streaming_;
    FixturePackOptions options_;
    GameFramework::BundlePackResult result_;
};

}  // namespace testing_support
