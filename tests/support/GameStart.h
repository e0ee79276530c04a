#pragma once

#include <string>

#include "framework/resources/BuiltInResourcePacker.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace engine {
class SceneObject;
}

namespace testing_support {

// content/ packed as a release build ships it: enciphered bundles and bundle list. Packed once
// per process.
const PackedFixture& ReleaseContent();

// The path SceneObject::Find takes to an object, from its root.
std::string PathOf(const engine::SceneObject* object);

// The phone and the folders as the program sets them before the game starts: an Android phone,
// the data and persistent folders in `temp`, the streaming folder of `content`, the built-in store
// packed from content/Resources into `temp`, a release build reading bundles. The caller then
// chooses the phone's profile, starts the SDK bridge and runs the start-up.
GameFramework::BuiltInPackResult PrepareGameStart(const TempFolder& temp, const PackedFixture& content);

}  // namespace testing_support
