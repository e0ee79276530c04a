#pragma once

namespace GameName {

// The click sound of the game's buttons.
class AudioHelp {
public:
    // Audio id 1000 as one parallel node of the interface sounds.
    static void PlayClickAudio();
};

}  // namespace GameName
