#pragma once

#include <cstdint>

#include "engine/SceneObject.h"

namespace GameName {

class BlockPanel;

// The character's calls into the tower that its blocks may not offer yet. Each goes through as
// soon as the callee has the operation, and is skipped (or answers the neutral value) until then.
namespace PlayerControlLinks {

// The character reached `panel` (a block of it was touched).
void OnPlayerApproachPanel(BlockPanel* panel);
// Coins the end-of-level present on `present` adds.
std::int32_t EndingPresentGold(engine::SceneObject* present);

}  // namespace PlayerControlLinks
}  // namespace GameName
