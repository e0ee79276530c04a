#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {
class Camera;
class Mesh;
class Renderer;
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace engine

namespace desktop {

class TextureCache;

// Draws the scene through the main camera: every enabled renderer on an active object that the
// camera's culling mask sees, as filled polygons, back to front (sorting layer, order in the
// layer, then distance, far first). Cubes and quads draw their faces with a light from the
// viewer's upper right, spheres as discs, sprites as textured quads, a mesh filter's mesh as its
// triangles, and a skinned renderer's mesh shaped by its blend-shape weights. Reads the scene only.
class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}

    // Into `renderer`, whose output is the engine's screen (`width` x `height` pixels). Nothing
    // without a main camera.
    void Draw(SDL_Renderer* renderer, int width, int height);
    // The renderers drawn by the last Draw.
    int DrawnRenderers() const { return drawnRenderers_; }

    // The colour the screen is cleared to before the scene.
    static constexpr engine::Color kBackground{0.11f, 0.13f, 0.18f, 1.0f};

    // An affine map of points: a 3x3 linear part and a translation.
    struct Affine {
        float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        engine::Vec3 t;

        engine::Vec3 Apply(engine::Vec3 p) const;
        engine::Vec3 Linear(engine::Vec3 d) const;
        Affine Then(const Affine& inner) const;
    };

private:
    struct View;
    struct Face {
        int layer = 0;
        int order = 0;
        float depth = 0.0f;
        SDL_Texture* texture = nullptr;
        bool opaque = true;
        int first = 0;
        int count = 0;
    };

    void Walk(const engine::SceneObject& object, const Affine& parent, const View& view);
    void Emit(const engine::Renderer& renderer, const Affine& toCamera, const View& view);
    // A polygon in camera space, clipped at the near plane, shaded and projected.
    void AddPolygon(const engine::Renderer& renderer, const engine::Vec3* points, const engine::Vec2* uvs,
                    int count, engine::Color color, SDL_Texture* texture, const View& view);
    void AddBox(const engine::Renderer& renderer, const Affine& toCamera, engine::Color color,
                const View& view);
    void AddDisc(const engine::Renderer& renderer, const Affine& toCamera, engine::Color color,
                 const View& view);
    // The mesh's vertices with the renderer's blend-shape weights applied.
    const std::vector<engine::Vec3>& Shaped(const engine::Mesh& mesh,
                                            const engine::SkinnedMeshRenderer& skinned);

    TextureCache& textures_;
    std::vector<Face> faces_;
    std::vector<SDL_Vertex> points_;
    std::vector<SDL_Vertex> batch_;
    std::vector<engine::Vec3> shaped_;
    int drawnRenderers_ = 0;
};

}  // namespace desktop
