/*
 * Plays the button sound through the shared interface audio manager, as a parallel node holding a
 * single id.
 */
#include "game/AudioHelp.h"

#include "framework/presentation/UIAudioManager.h"
#include "game/AudioDefine.h"

namespace GameName {

void AudioHelp::PlayClickAudio() {
    GameFramework::UIAudioManager::Instance().Play(GameFramework::AudioCompositeType::Parallel,
                                                   {AudioDefine::Button});
}

}  // namespace GameName
