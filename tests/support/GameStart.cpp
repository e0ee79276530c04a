/*
 * Prepares what a test needs before the game starts, and names scene objects by their path. The
 * release bundles and the built-in store are both packed from the same content folder, and
 * PrepareGameStart then points the engine's static settings at the results.
 */
#include "tests/support/GameStart.h"

#include "engine/BuiltInResources.h"
#include "engine/Device.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"

namespace testing_support {

const PackedFixture& ReleaseContent() {
    // Later callers get this same object, and the reference stays good until the process ends.
    static const PackedFixture packed =
        PackedFixture::FromFolder(PackedFixture::SourceRoot() + "/content",
                                  FixturePackOptions{.encipherBundles = true, .encipherList = true});
    return packed;
}

std::string PathOf(const engine::SceneObject* object) {
    // Each parent's name goes in front on the way up: "Ok" becomes "Canvas/Ok" and is returned as
    // "/Canvas/Ok".
    std::string path = object->Name();
    for (const engine::Transform* up = object->GetTransform()->Parent(); up != nullptr; up = up->Parent()) {
        path = up->GetObject()->Name() + "/" + path;
    }
    return "/" + path;
}

GameFramework::BuiltInPackResult PrepareGameStart(const TempFolder& temp, const PackedFixture& content) {
    engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), content.StreamingFolder());
    engine::Device::SetPlatform(engine::PlatformKind::Android);
    engine::PreferenceStore::SetFolder(temp.Path() / "persistent");
    // Packed before the engine is given the file's name. The result goes back to the caller
    // unchecked.
    auto store = GameFramework::BuiltInResourcePacker::Pack(PackedFixture::SourceRoot() + "/content",
                                                            temp.File("BuiltInResources.store"));
    engine::BuiltInResources::SetStoreFile(temp.File("BuiltInResources.store"));
    GameFramework::AppSetting::EPlatformType = GameFramework::EReleasePlatform::RPAndroid;
    GameFramework::AppSetting::IsReleaseAB = true;
    return store;
}

}  // namespace testing_support
