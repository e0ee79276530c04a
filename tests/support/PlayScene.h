#pragma once

#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// The game's state for the play scene without the start-up scene: the folders in `temp` with the
// streaming folder of `content`, the game "Proj_vhmqa" and its path, user 7's preferences, the data
// managers, six level rows (row i loads level file i + 1), the global settings, the pools and the
// level controller, initialised.
void PreparePlayScene(const TempFolder& temp, const PackedFixture& content);

// The framework's loading modules booted, then "MainPlayScene" loaded through the resources
// module; false when either does not finish within 100 frames.
bool BootAndLoadPlayScene(Harness& h);

}  // namespace testing_support
