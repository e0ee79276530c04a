#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/Vec2.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
class Graphic;
class Image;
class RawImage;
class SceneObject;
class Text;
}  // namespace engine

namespace desktop {

class TextRenderer;
class TextureCache;

// Draws every active canvas over the scene: camera canvases by their camera's depth, then the
// overlays, each by sorting layer and order, and within one canvas in hierarchy order. A graphic
// draws the mesh it and its mesh effects build (an image its sprite's texture or colour), filled
// images only their filled part (bars and radial timers), raw images their texture, texts their
// visible text in their font at the canvas's scale, tinted by the graphic's colour; a mask clips
// what is below it to its rectangle.
class CanvasRenderer {
public:
    CanvasRenderer(TextureCache& textures, TextRenderer& texts) : textures_(textures), texts_(texts) {}

    void Draw(SDL_Renderer* renderer, int width, int height);
    // The graphics drawn by the last Draw.
    int DrawnGraphics() const { return drawn_; }

private:
    struct Item {
        int group = 0;
        float cameraDepth = 0.0f;
        int layer = 0;
        int order = 0;
        int index = 0;
        const engine::Graphic* graphic = nullptr;
        std::optional<SDL_Rect> clip;
    };
    // Screen corners in SDL's pixels (y down): bottom-left, top-left, top-right, bottom-right.
    using Corners = std::array<SDL_FPoint, 4>;

    void Walk(const engine::SceneObject& object, const std::optional<SDL_Rect>& clip);
    Corners ScreenCorners(const engine::Graphic& graphic) const;
    // A graphic's own mesh, as it and its mesh effects build it (images, gradients, polygons).
    void DrawMesh(SDL_Renderer* renderer, const engine::Graphic& graphic);
    // A filled image's shown part.
    void DrawImage(SDL_Renderer* renderer, const engine::Image& image, const Corners& corners);
    void DrawRawImage(SDL_Renderer* renderer, const engine::RawImage& image, const Corners& corners);
    void DrawText(SDL_Renderer* renderer, const engine::Text& text, const Corners& corners);

    TextureCache& textures_;
    TextRenderer& texts_;
    std::vector<Item> items_;
    std::vector<engine::Vec2> polygon_;
    engine::VertexHelper mesh_;
    std::vector<SDL_Vertex> outline_;
    std::vector<SDL_Vertex> vertices_;
    int screenHeight_ = 0;
    int drawn_ = 0;
};

}  // namespace desktop
