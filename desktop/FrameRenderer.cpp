/*
 * Draws whole frames with SDL's software renderer and reads them back as pixels or a PNG. Two
 * factories make the renderer, over a window or over a surface the object owns, and pass it to one
 * private constructor, so drawing and capturing work alike for both. Render may be called directly
 * or through the loop hook that Attach adds. Saving does not draw, so a frame must have been
 * rendered first.
 */
#include "desktop/FrameRenderer.h"

#include <SDL_image.h>

#include "engine/Loop.h"

namespace desktop {
namespace {

// Textures of engine textures that are gone are let go this often.
constexpr int kSweepFrames = 120;

}  // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::ForWindow(SDL_Window* window, std::string& error) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<FrameRenderer>(new FrameRenderer(renderer, window, nullptr));
}

std::unique_ptr<FrameRenderer> FrameRenderer::OffScreen(int width, int height, std::string& error) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) {
        error = SDL_GetError();
        return nullptr;
    }
    // The SDL renderer draws into the surface without owning it, so the surface moves into the new
    // object to live as long; on failure the smart pointer frees it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    if (renderer == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<FrameRenderer>(new FrameRenderer(renderer, nullptr, std::move(target)));
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, SDL_Window* window, SurfacePtr target)
    : target_(std::move(target)),
      renderer_(renderer),
      window_(window),
      textures_(renderer),
      texts_(renderer),
      scene_(textures_),
      canvases_(textures_, texts_),
      gui_(texts_) {}

FrameRenderer::~FrameRenderer() {
    // The hook captures this object, so it must be gone before the members are destroyed.
    Detach();
}

void FrameRenderer::Attach() {
    // Zero means not attached, so a second call adds no second hook and the frame is not drawn
    // twice.
    if (hook_ == 0) {
        hook_ = engine::Loop::AddHook(engine::FrameStep::Render, [this] { Render(); });
    }
}

void FrameRenderer::Detach() {
    engine::Loop::RemoveHook(hook_);
    hook_ = 0;
}

int FrameRenderer::Width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
}

int FrameRenderer::Height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
}

void FrameRenderer::Render() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    const SDL_Color clear{static_cast<Uint8>(SceneRenderer::kBackground.r * 255.0f),
                          static_cast<Uint8>(SceneRenderer::kBackground.g * 255.0f),
                          static_cast<Uint8>(SceneRenderer::kBackground.b * 255.0f), 255};
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_.get());
    // Later layers paint over earlier ones, so this order puts the GUI on top of the canvases and
    // the scene at the bottom.
    scene_.Draw(renderer_.get(), width, height);
    canvases_.Draw(renderer_.get(), width, height);
    gui_.Draw(renderer_.get());
    texts_.EndFrame();
    // Counts calls to Render, so the sweeps fall on the 120th, the 240th and so on.
    if (++frames_ % kSweepFrames == 0) {
        textures_.Sweep();
    }
    if (window_ != nullptr) {
        SDL_RenderPresent(renderer_.get());
    }
}

SurfacePtr FrameRenderer::Capture() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // Null comes back if either the surface or the pixel read fails; both leave their reason in
    // SDL's error, which SavePng reports.
    if (surface && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                        surface->pitch) != 0) {
        surface.reset();
    }
    return surface;
}

bool FrameRenderer::SavePng(const std::string& path, std::string& error) const {
    const SurfacePtr surface = Capture();
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace desktop
