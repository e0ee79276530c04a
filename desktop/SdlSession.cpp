/*
 * Starts SDL video, fonts and PNG support in turn, undoing the earlier steps when a later one
 * fails, and shuts them down when the session is destroyed.
 */
#include "desktop/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace desktop {

std::unique_ptr<SdlSession> SdlSession::Start(bool offScreen, std::string& error) {
    if (offScreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    } else {
        // Back to the environment's choice, after an off-screen session of the same process.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // IMG_Init returns the formats that are ready, so the PNG bit is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = IMG_GetError();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlSession>(new SdlSession(offScreen));
}

SdlSession::~SdlSession() {
    IMG_Quit();
    TTF_Quit();
    // Shuts down every SDL subsystem, not just video, so it comes last.
    SDL_Quit();
}

}  // namespace desktop
