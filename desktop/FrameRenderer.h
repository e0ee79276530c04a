#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/CanvasRenderer.h"
#include "desktop/GuiRenderer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TextRenderer.h"
#include "desktop/TextureCache.h"

namespace desktop {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// One frame's picture: the scene through the main camera, the canvases over it and the last
// immediate-mode GUI pass over everything, drawn by
// SDL's software renderer into a window or into an off-screen surface (which needs no display).
// Attached, it draws at the loop's render step and shows the frame in its window. SDL's video
// and font libraries must be initialised while it lives.
class FrameRenderer {
public:
    // Null, with SDL's reason in `error`, when SDL cannot make it.
    static std::unique_ptr<FrameRenderer> ForWindow(SDL_Window* window, std::string& error);
    static std::unique_ptr<FrameRenderer> OffScreen(int width, int height, std::string& error);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws at every frame's render step until detached (or destroyed).
    void Attach();
    void Detach();

    // Draws the scene and the UI as they are now (a window's frame is shown too).
    void Render();
    // The last frame's pixels (RGBA, rows from the top).
    SurfacePtr Capture() const;
    // The last frame as a PNG file; false with the reason in `error`.
    bool SavePng(const std::string& path, std::string& error) const;

    int Width() const;
    int Height() const;
    const SceneRenderer& Scene() const { return scene_; }
    const CanvasRenderer& Canvases() const { return canvases_; }
    const GuiRenderer& ImmediateGui() const { return gui_; }

private:
    FrameRenderer(SDL_Renderer* renderer, SDL_Window* window, SurfacePtr target);

    // In this order so that the caches' textures go before their renderer, and the renderer
    // before the surface it draws into.
    SurfacePtr target_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    SDL_Window* window_;
    TextureCache textures_;
    TextRenderer texts_;
    SceneRenderer scene_;
    CanvasRenderer canvases_;
    GuiRenderer gui_;
    int hook_ = 0;
    int frames_ = 0;
};

}  // namespace desktop
