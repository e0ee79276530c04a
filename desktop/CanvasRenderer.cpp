/*
 * Draws the UI graphics of the loaded scenes with SDL. Draw has Walk collect them depth first with
 * their clip rectangles, sorts the items and sends each to one of four routes: text, raw image,
 * partly filled image or mesh. Screen points arrive with y growing upwards while SDL's grows
 * downwards, so they are flipped with screenHeight_, which Draw has to set before Walk. Masks act
 * as clip rectangles, not as shapes. The polygon, outline, vertex and mesh buffers are scratch
 * space shared by the routes, and each route clears what it fills.
 */
#include "desktop/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/Fan.h"
#include "desktop/TextRenderer.h"
#include "desktop/TextureCache.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Font.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIVertex.h"

namespace desktop {

using engine::Color;
using engine::Vec2;

namespace {

// Largest angle between two rim points of a radial fill. The fan joins them with straight lines,
// so a bigger step cuts more off a corner of the square that falls between two rays.
constexpr float kRadialStepDegrees = 3.0f;

// Clamped first, so a channel over 1 gives 255 instead of wrapping; 0.5 gives 127.5, rounded to
// 128.
Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rounded outwards to whole pixels: x from 10.2 to 20.1 gives left 10 and width 11. For a turned
// rectangle this is its upright bounding box.
SDL_Rect Bounds(const std::array<SDL_FPoint, 4>& corners) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const SDL_FPoint& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const int left = static_cast<int>(std::floor(x0));
    const int top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

SDL_Rect Intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
    if (!a) {
        return b;
    }
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&*a, &b, &out)) {
        // Zero size, not an empty optional: nullopt means "no clip" and would show what lies fully
        // outside.
        return {b.x, b.y, 0, 0};
    }
    return out;
}

// Where a ray from `from` (inside the unit square or on its edge) along `angle` degrees leaves it.
Vec2 ToSquareEdge(Vec2 from, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    // More than the square's diagonal of about 1.41, so one of the sides below always lowers it.
    // From the centre at 0 degrees t becomes 0.5 and the result (1, 0.5).
    float t = 2.0f;
    // The threshold ignores the tiny cosine that rounding can leave at 90 degrees. From a point
    // with x = 0 such a negative remainder would give t = 0 and stop the ray at its start.
    if (dx > 1e-6f) {
        t = std::min(t, (1.0f - from.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, -from.x / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (1.0f - from.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, -from.y / dy);
    }
    return {from.x + dx * t, from.y + dy * t};
}

// The shown part of a filled image, in the rectangle's unit square, as a fan around its first
// point.
void FilledPart(const engine::Image& image, std::vector<Vec2>& out) {
    out.clear();
    const float amount = image.FillAmount();
    const int origin = std::clamp(image.FillOrigin(), 0, 3);
    using Method = engine::Image::FillMethod;
    const Method method = image.GetFillMethod();
    if (image.GetType() != engine::Image::Type::Filled || amount >= 1.0f) {
        out = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        return;
    }
    if (amount <= 0.0f) {
        return;
    }
    if (method == Method::Horizontal) {
        // Origin 1 fills from the far side: an amount of 0.25 covers 0.75 to 1 there, and 0 to
        // 0.25 otherwise.
        const float a = origin == 1 ? 1.0f - amount : 0.0f;
        const float b = origin == 1 ? 1.0f : amount;
        out = {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
        return;
    }
    if (method == Method::Vertical) {
        const float a = origin == 1 ? 1.0f - amount : 0.0f;
        const float b = origin == 1 ? 1.0f : amount;
        out = {{0, a}, {0, b}, {1, b}, {1, a}};
        return;
    }
    // Radial fills: a centre, the direction the sweep starts from, and the sweep's whole angle.
    static constexpr Vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr Vec2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // Angles in degrees, counter-clockwise from +x, indexed by direction (1 is clockwise) and
    // origin. For corner 0 at (0, 0) the sweep runs from 0 up to 90, or clockwise from 90 down to
    // 0; either way it covers the inside of the square.
    static constexpr float kStart90[2][4] = {{0, 270, 180, 90}, {90, 0, 270, 180}};
    static constexpr float kStart180[2][4] = {{0, 270, 180, 90}, {180, 90, 0, 270}};
    static constexpr float kStart360[4] = {270, 180, 90, 0};
    const bool clockwise = image.FillClockwise();
    Vec2 centre{0.5f, 0.5f};
    float start = kStart360[origin];
    float sweep = 360.0f;
    if (method == Method::Radial90) {
        centre = kCorners[origin];
        start = kStart90[clockwise][origin];
        sweep = 90.0f;
    } else if (method == Method::Radial180) {
        centre = kEdges[origin];
        start = kStart180[clockwise][origin];
        sweep = 180.0f;
    }
    const float total = sweep * amount;
    // Half of a 180-degree sweep is 90 degrees, hence 30 steps and 31 rim points after the centre.
    // The minimum of one step keeps the division below away from zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(total / kRadialStepDegrees)));
    out.push_back(centre);
    for (int i = 0; i <= steps; ++i) {
        const float along = total * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(ToSquareEdge(centre, clockwise ? start - along : start + along));
    }
}

}  // namespace

void CanvasRenderer::Draw(SDL_Renderer* renderer, int width, int height) {
    items_.clear();
    drawn_ = 0;
    screenHeight_ = height;
    if (width <= 0 || height <= 0) {
        return;
    }
    auto& world = engine::World::Get();
    std::vector<engine::Scene*> scenes = world.LoadedScenes();
    // Added last, so that its graphics come above the others when the other sort keys are equal.
    scenes.push_back(&world.PersistentScene());
    for (const engine::Scene* scene : scenes) {
        for (const engine::SceneObject* root : scene->RootObjects()) {
            Walk(*root, std::nullopt);
        }
    }
    // Back to front: canvases with a camera come before those without one, so a canvas of order 0
    // without a camera still covers a camera canvas of order 100. Then camera depth, layer and
    // order decide, and finally the index from Walk, which is unique.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.cameraDepth != b.cameraDepth) {
            return a.cameraDepth < b.cameraDepth;
        }
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.index < b.index;
    });
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Item& item : items_) {
        if (item.clip && (item.clip->w <= 0 || item.clip->h <= 0)) {
            continue;
        }
        SDL_RenderSetClipRect(renderer, item.clip ? &*item.clip : nullptr);
        const Corners corners = ScreenCorners(*item.graphic);
        // The special routes are tried first; what is left, fully filled images included, is drawn
        // from its mesh.
        if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            DrawText(renderer, *text, corners);
        } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic)) {
            DrawRawImage(renderer, *raw, corners);
        } else if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
                   image != nullptr && image->GetType() == engine::Image::Type::Filled &&
                   image->FillAmount() < 1.0f) {
            DrawImage(renderer, *image, corners);
        } else {
            DrawMesh(renderer, *item.graphic);
        }
        // Counts items handed to a route, even when the route returns early, as for an empty text.
        ++drawn_;
    }
    // The clip stays set in the renderer and would cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

void CanvasRenderer::Walk(const engine::SceneObject& object, const std::optional<SDL_Rect>& clip) {
    // The object's own flag is enough, as an inactive parent ends the walk before its children.
    if (!object.ActiveSelf()) {
        return;
    }
    const auto* mask = object.GetComponent<engine::Mask>();
    const auto* rectMask = object.GetComponent<engine::RectMask2D>();
    const bool masked = mask != nullptr && mask->IsActiveAndEnabled();
    const bool clips = masked || (rectMask != nullptr && rectMask->IsActiveAndEnabled());
    const bool hideOwnGraphic = masked && !mask->ShowMaskGraphic();
    // Applies to the children alone. The object's own graphics keep the clip passed in, so a mask
    // does not cut itself.
    std::optional<SDL_Rect> below = clip;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const auto* component = object.GetComponentAt(i);
        const auto* graphic = dynamic_cast<const engine::Graphic*>(component);
        if (graphic == nullptr || !graphic->IsActiveAndEnabled() || hideOwnGraphic) {
            continue;
        }
        const engine::Canvas* canvas = graphic->GetCanvas();
        if (canvas == nullptr || graphic->GetRectTransform() == nullptr) {
            continue;
        }
        Item item;
        const engine::Camera* camera = canvas->EventCamera();
        item.group = camera != nullptr ? 0 : 1;
        item.cameraDepth = camera != nullptr ? camera->Depth() : 0.0f;
        item.layer = canvas->SortingLayerValue();
        item.order = canvas->EffectiveSortingOrder();
        // Position in hierarchy order, so of two otherwise equal items a child is drawn over its
        // parent and a later sibling over an earlier one.
        item.index = static_cast<int>(items_.size());
        item.graphic = graphic;
        item.clip = clip;
        items_.push_back(item);
    }
    if (clips) {
        if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
            const engine::Canvas* canvas = engine::Canvas::Of(&object);
            const engine::Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
            const auto screen = rect->ScreenCorners(camera);
            Corners corners;
            for (std::size_t i = 0; i < 4; ++i) {
                corners[i] = {screen[i].x, static_cast<float>(screenHeight_) - screen[i].y};
            }
            // Nested masks narrow the area: 0 to 100 with 80 to 200 leaves 80 to 100. Without a
            // RectTransform the children simply inherit the clip.
            below = Intersect(clip, Bounds(corners));
        }
    }
    const engine::Transform& transform = *object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Walk(*transform.GetChild(i)->GetObject(), below);
    }
}

CanvasRenderer::Corners CanvasRenderer::ScreenCorners(const engine::Graphic& graphic) const {
    const engine::Canvas* canvas = graphic.GetCanvas();
    const engine::Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
    const auto screen = graphic.GetRectTransform()->ScreenCorners(camera);
    Corners out;
    for (std::size_t i = 0; i < 4; ++i) {
        // With a height of 600, y = 100 becomes 500. Corner 0 stays the unit square's (0, 0) and
        // corner 1 its (0, 1).
        out[i] = {screen[i].x, static_cast<float>(screenHeight_) - screen[i].y};
    }
    return out;
}

namespace {

// Goes from corner 0 along the edges to corners 3 and 1; corner 2 is not used, so the mapping
// assumes a parallelogram. Unit (0.5, 0.5) lands in its middle.
SDL_FPoint At(const std::array<SDL_FPoint, 4>& corners, Vec2 unit) {
    const SDL_FPoint& o = corners[0];
    return {o.x + (corners[3].x - o.x) * unit.x + (corners[1].x - o.x) * unit.y,
            o.y + (corners[3].y - o.y) * unit.x + (corners[1].y - o.y) * unit.y};
}

}  // namespace

void CanvasRenderer::DrawImage(SDL_Renderer* renderer, const engine::Image& image, const Corners& corners) {
    FilledPart(image, polygon_);
    if (polygon_.size() < 3) {
        return;
    }
    Color color = image.DrawColor();
    SDL_Texture* texture = nullptr;
    engine::Rect uv{0, 0, 1, 1};
    if (const auto& sprite = image.GetSprite(); sprite && sprite->Texture()) {
        const auto& source = sprite->Texture();
        if (source->IsFill()) {
            // A fill texture is represented by its pixel (0, 0), which tints the shape, so no SDL
            // texture is needed.
            color = Times(color, source->GetPixel(0, 0));
        } else {
            texture = textures_.Get(source);
            const float w = static_cast<float>(source->Width());
            const float h = static_cast<float>(source->Height());
            const engine::Rect r = sprite->GetRect();
            // From pixels to the range 0 to 1: a 64-wide sprite at x = 32 in a 256-wide texture
            // gives u from 0.125 to 0.375.
            uv = {r.x / w, r.y / h, r.width / w, r.height / h};
        }
    }
    if (color.a <= 0.0f) {
        return;
    }
    const SDL_Color shade = ToSdl(color);
    outline_.clear();
    for (const Vec2 unit : polygon_) {
        // v is turned over, because SDL puts v = 0 at the image's top row: unit y = 1 with the
        // full rectangle gives v = 0.
        outline_.push_back(
            {At(corners, unit), shade, {uv.x + unit.x * uv.width, 1.0f - (uv.y + unit.y * uv.height)}});
    }
    vertices_.clear();
    AppendFan(vertices_, outline_.data(), static_cast<int>(outline_.size()));
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void CanvasRenderer::DrawMesh(SDL_Renderer* renderer, const engine::Graphic& graphic) {
    // Building the mesh changes nothing the scene holds: it fills the helper from the graphic and
    // its mesh effects.
    auto& built = const_cast<engine::Graphic&>(graphic);
    mesh_.Clear();
    built.RebuildMesh(mesh_);
    if (mesh_.CurrentIndexCount() < 3) {
        return;
    }
    // The mesh carries the graphic's own colour; what the canvas adds comes on top.
    const Color tint = graphic.Tint();
    Color over{tint.r, tint.g, tint.b,
               tint.a * graphic.CanvasAlpha() * engine::CanvasGroup::GroupAlpha(*graphic.GetObject())};
    SDL_Texture* texture = nullptr;
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        if (const auto& sprite = image->GetSprite(); sprite && sprite->Texture()) {
            if (sprite->Texture()->IsFill()) {
                over = Times(over, sprite->Texture()->GetPixel(0, 0));
            } else {
                texture = textures_.Get(sprite->Texture());
            }
        }
    }
    if (over.a <= 0.0f) {
        return;
    }
    const engine::Canvas* canvas = graphic.GetCanvas();
    const engine::Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
    const engine::Transform* transform = graphic.GetTransform();
    outline_.clear();
    for (const engine::UIVertex& v : mesh_.Vertices()) {
        const Vec2 screen =
            engine::RectTransform::WorldToScreenPoint(camera, transform->TransformPoint(v.position));
        outline_.push_back({{screen.x, static_cast<float>(screenHeight_) - screen.y},
                            ToSdl(Times(v.color.ToColor(), over)),
                            {v.uv0.x, 1.0f - v.uv0.y}});
    }
    vertices_.clear();
    // Written out per index, since no index list is passed to SDL: 4 vertices with 6 indices
    // become two triangles of 3 vertices each.
    for (const int index : mesh_.Indices()) {
        vertices_.push_back(outline_[static_cast<std::size_t>(index)]);
    }
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void CanvasRenderer::DrawRawImage(SDL_Renderer* renderer, const engine::RawImage& image,
                                  const Corners& corners) {
    Color color = image.DrawColor();
    SDL_Texture* texture = nullptr;
    if (const auto& source = image.GetTexture()) {
        if (source->IsFill()) {
            color = Times(color, source->GetPixel(0, 0));
        } else {
            texture = textures_.Get(source);
        }
    }
    if (color.a <= 0.0f) {
        return;
    }
    const SDL_Color shade = ToSdl(color);
    // Already in the range a texture coordinate uses, so unlike a sprite's rectangle it is not
    // divided by the texture size.
    const engine::Rect uv = image.UvRect();
    const Vec2 units[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {At(corners, units[i]),
                   shade,
                   {uv.x + units[i].x * uv.width, 1.0f - (uv.y + units[i].y * uv.height)}};
    }
    vertices_.clear();
    AppendFan(vertices_, quad, 4);
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void CanvasRenderer::DrawText(SDL_Renderer* renderer, const engine::Text& text, const Corners& corners) {
    const Color color = text.DrawColor();
    const std::string visible = text.VisibleText();
    if (visible.empty() || color.a <= 0.0f || text.FontSize() <= 0) {
        return;
    }
    std::string path;
    if (const auto& font = text.GetFont()) {
        path = TextRenderer::FindFontFile(font->File());
    }
    if (path.empty()) {
        path = TextRenderer::FindFontFile("");
    }
    const SDL_Rect box = Bounds(corners);
    const engine::Vec2 size = text.GetRectTransform()->Size();
    const float edge = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    // Screen pixels per layout unit, measured along the edge from corner 0 to corner 1 so that
    // rotation does not alter it: 90 pixels for a height of 60 gives 1.5, and font size 20 becomes
    // 30 pixels. A zero height falls back to 1.
    const float pixelsPerUnit = size.y > 0.0f ? edge / size.y : 1.0f;
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * pixelsPerUnit)));
    const int wrap = text.HorizontalOverflow() == engine::Text::HorizontalWrap::Wrap ? std::max(1, box.w) : 0;
    const auto anchor = static_cast<int>(text.Alignment());
    // Alignment values count row by row in threes: 5 is column 2 and row 1, so right and middle.
    const int column = anchor % 3;
    const int row = anchor / 3;
    const TextRenderer::Rendered rendered = texts_.Render(path, pixelSize, visible, wrap, column);
    if (rendered.texture == nullptr) {
        return;
    }
    SDL_Rect target{box.x, box.y, rendered.width, rendered.height};
    if (column == 1) {
        // Also holds for text wider than the box: 140 in 100 gives an offset of -20, an equal
        // overhang on both sides.
        target.x = box.x + (box.w - rendered.width) / 2;
    } else if (column == 2) {
        target.x = box.x + box.w - rendered.width;
    }
    if (row == 1) {
        target.y = box.y + (box.h - rendered.height) / 2;
    } else if (row == 2) {
        target.y = box.y + box.h - rendered.height;
    }
    const SDL_Color shade = ToSdl(color);
    // These are settings of the texture, not of the copy, so they are set before each
    // SDL_RenderCopy; otherwise the colour of an earlier draw would stay.
    SDL_SetTextureColorMod(rendered.texture, shade.r, shade.g, shade.b);
    SDL_SetTextureAlphaMod(rendered.texture, shade.a);
    SDL_RenderCopy(renderer, rendered.texture, nullptr, &target);
}

}  // namespace desktop
