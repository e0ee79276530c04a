#pragma once

#include "engine/Component.h"

namespace engine {

// Where sounds are heard from, and the master volume every source is heard at.
class AudioListener final : public Component {
public:
    static float Volume();
    // 0 to 1 (clamped); a value that is not finite is refused with an error line.
    static void SetVolume(float volume);
};

}  // namespace engine
