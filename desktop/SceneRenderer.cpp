/*
 * Paints the scene with no depth buffer, relying on sorted faces drawn over one another. Draw
 * builds a View from the main camera, and Walk descends the object trees, carrying each object's
 * map into camera space. Emit turns a renderer into polygons, boxes or discs, which append
 * projected vertices to points_ and a Face naming its run of them to faces_. Only when all faces
 * are gathered does Draw sort them and send them to SDL in batches. The buffers are members
 * refilled on each Draw, so a Face's indices hold only until the next one.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/Fan.h"
#include "desktop/TextureCache.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Quat.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace desktop {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Towards the light, in the camera's space: above, to the right and behind the viewer, so that
// faces turned to the viewer are lit and the tops and sides of blocks read apart.
const Vec3 kLight = Vec3{0.35f, 0.55f, -0.76f}.Normalized();
// The light a face gets even when turned away; the other 0.55 depends on its direction.
constexpr float kAmbient = 0.45f;
// Sprites are this many texture pixels to a world unit.
constexpr float kPixelsPerUnit = 100.0f;
// Corners of the polygon that stands for a sphere's outline.
constexpr int kDiscSegments = 20;

Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Light scales the colour channels only; alpha stays, so a face is equally transparent in light
// and shade.
SDL_Color Shaded(Color color, float light) {
    return {Byte(color.r * light), Byte(color.g * light), Byte(color.b * light), Byte(color.a)};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Gives a factor from 0.45 to 1: a facing of 0.5 yields 0.45 + 0.55 * 0.5 = 0.725. Two-sided
// lighting ignores the normal's sign, for polygons whose winding is not known.
float Lighting(Vec3 normal, bool twoSided) {
    const float facing = Vec3::Dot(normal.Normalized(), kLight);
    return kAmbient + (1.0f - kAmbient) * std::max(0.0f, twoSided ? std::fabs(facing) : facing);
}

// The columns are the rotated axes, each stretched by its scale, so a point is scaled first, then
// rotated, then moved by the local position.
SceneRenderer::Affine LocalAffine(const engine::Transform& t) {
    SceneRenderer::Affine a;
    const engine::Quat q = t.LocalRotation();
    const Vec3 s = t.LocalScale();
    const Vec3 axes[3] = {q * Vec3::Right() * s.x, q * Vec3::Up() * s.y, q * Vec3::Forward() * s.z};
    for (int column = 0; column < 3; ++column) {
        a.m[0][column] = axes[column].x;
        a.m[1][column] = axes[column].y;
        a.m[2][column] = axes[column].z;
    }
    a.t = t.LocalPosition();
    return a;
}

// Where the map sends one unit axis; its length is the scale along that axis.
Vec3 Column(const SceneRenderer::Affine& a, int column) {
    return {a.m[0][column], a.m[1][column], a.m[2][column]};
}

}  // namespace

Vec3 SceneRenderer::Affine::Apply(Vec3 p) const {
    return Linear(p) + t;
}

// Leaves the translation out, as directions and offsets need.
Vec3 SceneRenderer::Affine::Linear(Vec3 d) const {
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

// The inner map is applied first: the result sends p to Apply(inner.Apply(p)). Swapping the two
// would put a child's transform outside its parent's.
SceneRenderer::Affine SceneRenderer::Affine::Then(const Affine& inner) const {
    Affine out;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            out.m[row][column] = m[row][0] * inner.m[0][column] + m[row][1] * inner.m[1][column] +
                                 m[row][2] * inner.m[2][column];
        }
    }
    out.t = Apply(inner.t);
    return out;
}

// The camera's values worked out once per Draw and passed down by reference, so that the whole
// frame uses the same ones.
struct SceneRenderer::View {
    const engine::Camera* camera = nullptr;
    // World to the camera's space: x right, y up, z forward.
    Affine fromWorld;
    bool orthographic = false;
    // Half the view's extents at a distance of 1 (perspective) or in world units (orthographic).
    float halfWidth = 1.0f;
    float halfHeight = 1.0f;
    // Draw keeps this above zero, which Project relies on when it divides by depth.
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    // The camera's viewport with y up, so Project has to flip it by screenHeight.
    engine::Rect pixels;
    int screenHeight = 0;
    // The viewport's edges in SDL's pixels (y down).
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;

    // Maps camera space to SDL pixels; in perspective c.z must be positive, which callers ensure
    // by clipping or testing against the near plane first. With halfWidth 1, a point at x 1, z 2
    // gives vx = (0.5 + 1) * 0.5 = 0.75, three quarters of the way across the viewport.
    SDL_FPoint Project(Vec3 c) const {
        const float scale = orthographic ? 1.0f : c.z;
        const float vx = (c.x / (halfWidth * scale) + 1.0f) * 0.5f;
        const float vy = (c.y / (halfHeight * scale) + 1.0f) * 0.5f;
        return {pixels.x + vx * pixels.width,
                static_cast<float>(screenHeight) - (pixels.y + vy * pixels.height)};
    }
};

void SceneRenderer::Draw(SDL_Renderer* renderer, int width, int height) {
    // Reset before the early return, so that a Draw without a camera reports no renderers.
    faces_.clear();
    points_.clear();
    drawnRenderers_ = 0;
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || width <= 0 || height <= 0) {
        return;
    }
    View view;
    view.camera = camera;
    const engine::Transform* eye = camera->GetTransform();
    // The inverse rotation turns world axes into camera axes; its images of the three unit axes
    // become the matrix columns.
    const engine::Quat inverse = eye->Rotation().Inverse();
    const Vec3 axes[3] = {inverse * Vec3::Right(), inverse * Vec3::Up(), inverse * Vec3::Forward()};
    for (int column = 0; column < 3; ++column) {
        view.fromWorld.m[0][column] = axes[column].x;
        view.fromWorld.m[1][column] = axes[column].y;
        view.fromWorld.m[2][column] = axes[column].z;
    }
    // Chosen so that the eye's own position maps to the origin. The linear part must be filled in
    // before this.
    view.fromWorld.t = view.fromWorld.Linear(eye->Position()) * -1.0f;
    view.orthographic = camera->Orthographic();
    // The field of view is a full vertical angle in degrees, so dividing by 360 instead of 180
    // halves it too: 60 gives tan(30 degrees), about 0.577.
    view.halfHeight = view.orthographic
                          ? camera->OrthographicSize()
                          : std::tan(camera->FieldOfView() * std::numbers::pi_v<float> / 360.0f);
    // Project divides by this, so it must not reach zero.
    view.halfHeight = std::max(std::fabs(view.halfHeight), 1e-6f);
    view.halfWidth = view.halfHeight * camera->Aspect();
    view.nearPlane = std::max(camera->NearClipPlane(), 1e-4f);
    view.farPlane = camera->FarClipPlane();
    view.pixels = camera->PixelRect();
    view.screenHeight = height;
    view.left = view.pixels.x;
    view.right = view.pixels.XMax();
    // Flipping y swaps the edges: on a screen 600 high, a viewport from y 0 to 400 has its top at
    // 200 and its bottom at 600.
    view.top = static_cast<float>(height) - view.pixels.YMax();
    view.bottom = static_cast<float>(height) - view.pixels.y;

    auto& world = engine::World::Get();
    std::vector<engine::Scene*> scenes = world.LoadedScenes();
    // Objects in the persistent scene are not under the loaded scenes' roots, so it is walked as
    // one more scene, after them.
    scenes.push_back(&world.PersistentScene());
    for (const engine::Scene* scene : scenes) {
        for (const engine::SceneObject* root : scene->RootObjects()) {
            Walk(*root, view.fromWorld, view);
        }
    }

    // A stable sort keeps faces with equal keys in the order they were walked, so they do not swap
    // places from frame to frame.
    std::stable_sort(faces_.begin(), faces_.end(), [](const Face& a, const Face& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.depth > b.depth;
    });

    const SDL_Rect clip{static_cast<int>(view.pixels.x), static_cast<int>(height - view.pixels.YMax()),
                        static_cast<int>(std::ceil(view.pixels.width)),
                        static_cast<int>(std::ceil(view.pixels.height))};
    SDL_RenderSetClipRect(renderer, &clip);
    batch_.clear();
    SDL_Texture* current = nullptr;
    bool opaque = true;
    // Draws the gathered triangles with the current texture and blend mode, so it must run before
    // either of those changes.
    auto flush = [&] {
        if (!batch_.empty()) {
            // Opaque faces of one colour are filled a line at a time; blending goes pixel by pixel.
            SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, current, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
            batch_.clear();
        }
    };
    for (const Face& face : faces_) {
        // A textured face counts as blended whatever its tint, since its texture may have
        // transparent pixels.
        const bool faceOpaque = face.texture == nullptr && face.opaque;
        // Only neighbours in the sorted order share a batch; grouping further would break the
        // back-to-front order.
        if (face.texture != current || faceOpaque != opaque) {
            flush();
            current = face.texture;
            opaque = faceOpaque;
        }
        AppendFan(batch_, &points_[static_cast<std::size_t>(face.first)], face.count);
    }
    // The last batch has no following change of state to send it.
    flush();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, nullptr);
}

// An inactive object hides its whole subtree. A layer the camera does not see hides only the
// object's own renderers, and its children are still visited.
void SceneRenderer::Walk(const engine::SceneObject& object, const Affine& parent, const View& view) {
    if (!object.ActiveSelf()) {
        return;
    }
    const engine::Transform& transform = *object.GetTransform();
    // Composed from the parent's map on the way down, so no world transform is looked up for each
    // object.
    const Affine toCamera = parent.Then(LocalAffine(transform));
    if (view.camera->SeesLayer(object.Layer())) {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            if (const auto* renderer = dynamic_cast<const engine::Renderer*>(object.GetComponentAt(i));
                renderer != nullptr && renderer->IsActiveAndEnabled()) {
                Emit(*renderer, toCamera, view);
            }
        }
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Walk(*transform.GetChild(i)->GetObject(), toCamera, view);
    }
}

// Picks the shape by the renderer's type. Sprites, boxes, discs and quads are added at once, while
// real meshes are left in mesh for the triangle loop at the end.
void SceneRenderer::Emit(const engine::Renderer& renderer, const Affine& toCamera, const View& view) {
    Color color = renderer.GetColor();
    if (const auto& material = renderer.SharedMaterial()) {
        color = Times(color, material->MainColor());
    }
    // Compared at the end, so a renderer whose polygons were all rejected does not count as drawn.
    const int before = static_cast<int>(faces_.size());
    const engine::Mesh* mesh = nullptr;
    const std::vector<Vec3>* vertices = nullptr;
    if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer)) {
        mesh = skinned->SharedMesh().get();
        if (mesh != nullptr) {
            // Points into shaped_, which the next skinned renderer overwrites; it is used up
            // before this call returns.
            vertices = &Shaped(*mesh, *skinned);
        }
    } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&renderer)) {
        const auto& image = sprite->GetSprite();
        if (!image || !image->Texture()) {
            return;
        }
        const auto& texture = image->Texture();
        const engine::Rect rect = image->GetRect();
        const Vec2 pivot = image->Pivot();
        const float w = rect.width / kPixelsPerUnit;
        const float h = rect.height / kPixelsPerUnit;
        // The pivot is a fraction of the sprite's size that lands on the object's origin: 200
        // pixels wide with pivot 0.5 spans x from -1 to 1.
        const float x0 = -pivot.x * w;
        const float y0 = -pivot.y * h;
        const Vec3 corners[4] = {toCamera.Apply({x0, y0, 0}), toCamera.Apply({x0, y0 + h, 0}),
                                 toCamera.Apply({x0 + w, y0 + h, 0}), toCamera.Apply({x0 + w, y0, 0})};
        SDL_Texture* drawn = nullptr;
        Vec2 uvs[4];
        // A fill texture is one colour, so its pixel goes into the tint and the sprite becomes a
        // plain polygon.
        if (texture->IsFill()) {
            color = Times(color, texture->GetPixel(0, 0));
        } else {
            drawn = textures_.Get(texture);
            const float tw = static_cast<float>(texture->Width());
            const float th = static_cast<float>(texture->Height());
            const float u0 = rect.x / tw;
            const float u1 = rect.XMax() / tw;
            // The sprite's rectangle counts y from the bottom but SDL's v runs down: y 0 and
            // height 25 in a texture 100 high give v0 = 1 and v1 = 0.75. The coordinates below
            // follow the order of corners.
            const float v0 = 1.0f - rect.y / th;
            const float v1 = 1.0f - rect.YMax() / th;
            uvs[0] = {u0, v0};
            uvs[1] = {u0, v1};
            uvs[2] = {u1, v1};
            uvs[3] = {u1, v0};
        }
        AddPolygon(renderer, corners, drawn ? uvs : nullptr, 4, color, drawn, view);
    } else if (const auto* meshRenderer = dynamic_cast<const engine::MeshRenderer*>(&renderer)) {
        const auto* filter = renderer.GetObject()->GetComponent<engine::MeshFilter>();
        // A mesh in the filter takes precedence over the built-in shape names.
        if (filter != nullptr && filter->SharedMesh()) {
            mesh = filter->SharedMesh().get();
        } else if (meshRenderer->Mesh() == "Cube") {
            AddBox(renderer, toCamera, color, view);
        } else if (meshRenderer->Mesh() == "Sphere") {
            AddDisc(renderer, toCamera, color, view);
        } else if (meshRenderer->Mesh() == "Quad") {
            const Vec3 corners[4] = {toCamera.Apply({-0.5f, -0.5f, 0}), toCamera.Apply({-0.5f, 0.5f, 0}),
                                     toCamera.Apply({0.5f, 0.5f, 0}), toCamera.Apply({0.5f, -0.5f, 0})};
            AddPolygon(renderer, corners, nullptr, 4, color, nullptr, view);
        }
    }
    if (mesh != nullptr) {
        const std::vector<Vec3>& points = vertices != nullptr ? *vertices : mesh->Vertices();
        const auto& triangles = mesh->Triangles();
        // Three indices make a triangle; one or two left over at the end are ignored.
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vec3 corners[3] = {toCamera.Apply(points[static_cast<std::size_t>(triangles[i])]),
                                     toCamera.Apply(points[static_cast<std::size_t>(triangles[i + 1])]),
                                     toCamera.Apply(points[static_cast<std::size_t>(triangles[i + 2])])};
            AddPolygon(renderer, corners, nullptr, 3, color, nullptr, view);
        }
    }
    if (static_cast<int>(faces_.size()) > before) {
        ++drawnRenderers_;
    }
}

// Starts from a copy of the mesh's vertices, so the shared mesh stays unchanged. Shapes add up: an
// offset of 2 at weight 50 moves a vertex by 1.
const std::vector<Vec3>& SceneRenderer::Shaped(const engine::Mesh& mesh,
                                               const engine::SkinnedMeshRenderer& skinned) {
    shaped_ = mesh.Vertices();
    for (int shape = 0; shape < mesh.BlendShapeCount(); ++shape) {
        const std::vector<Vec3>& deltas = mesh.BlendShapeDeltas(shape);
        // Offsets are given at full weight, 100.
        const float weight = skinned.GetBlendShapeWeight(shape) / 100.0f;
        // Offsets pair with vertices by index, so a shape of another length cannot be applied.
        if (deltas.size() != shaped_.size() || weight == 0.0f) {
            continue;
        }
        for (std::size_t i = 0; i < shaped_.size(); ++i) {
            shaped_[i] += deltas[i] * weight;
        }
    }
    return shaped_;
}

// Takes the points as a closed ring in order; uvs may be null. It adds one Face with its vertices,
// or nothing if the polygon is rejected, so callers must compare sizes to know.
void SceneRenderer::AddPolygon(const engine::Renderer& renderer, const Vec3* points, const Vec2* uvs,
                               int count, Color color, SDL_Texture* texture, const View& view) {
    // Clipped at the near plane: a polygon crossing it keeps its part in front.
    constexpr int kMax = 12;
    Vec3 clipped[kMax];
    Vec2 clippedUv[kMax];
    int n = 0;
    bool beyondFar = true;
    // An edge adds at most two points, so the bound on n keeps the writes within the arrays.
    for (int i = 0; i < count && n + 2 <= kMax; ++i) {
        const Vec3 a = points[i];
        const Vec3 b = points[(i + 1) % count];
        const Vec2 ua = uvs ? uvs[i] : Vec2{};
        const Vec2 ub = uvs ? uvs[(i + 1) % count] : Vec2{};
        const bool aIn = a.z >= view.nearPlane;
        const bool bIn = b.z >= view.nearPlane;
        // There is no cut at the far plane: a polygon is dropped only when all its corners lie
        // beyond it.
        beyondFar = beyondFar && a.z > view.farPlane;
        // Each edge gives its start if that is in front, then the crossing point if its ends lie
        // on different sides. A triangle with one corner behind the plane thus becomes a quad.
        if (aIn) {
            clipped[n] = a;
            clippedUv[n++] = ua;
        }
        if (aIn != bIn) {
            // The share of the edge before the plane: from z 0.1 to 0.5 with the plane at 0.3, f
            // is 0.5. The ends differ in side, so the divisor is not zero.
            const float f = (view.nearPlane - a.z) / (b.z - a.z);
            clipped[n] = a + (b - a) * f;
            clippedUv[n++] = {ua.x + (ub.x - ua.x) * f, ua.y + (ub.y - ua.y) * f};
        }
    }
    if (n < 3 || beyondFar) {
        return;
    }
    SDL_FPoint projected[kMax];
    // Each flag survives only if every point is past that same edge, so a polygon larger than the
    // view, with corners off different sides, is kept.
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < n; ++i) {
        projected[i] = view.Project(clipped[i]);
        left = left && projected[i].x < view.left;
        right = right && projected[i].x > view.right;
        above = above && projected[i].y < view.top;
        below = below && projected[i].y > view.bottom;
    }
    // Wholly outside the view: nothing of it would be drawn.
    if (left || right || above || below) {
        return;
    }
    const Vec3 normal = Vec3::Cross(clipped[1] - clipped[0], clipped[2] - clipped[0]);
    // Textured polygons keep their full colour; the rest are lit from both sides, since the
    // winding may be either way.
    const SDL_Color shade = texture ? Shaded(color, 1.0f) : Shaded(color, Lighting(normal, true));
    Face face;
    face.layer = renderer.SortingLayerValue();
    face.order = renderer.SortingOrder();
    face.texture = texture;
    face.opaque = shade.a == 255;
    // An index rather than a pointer, because points_ may move as it grows.
    face.first = static_cast<int>(points_.size());
    face.count = n;
    float depth = 0.0f;
    for (int i = 0; i < n; ++i) {
        depth += clipped[i].z;
        points_.push_back({projected[i], shade, {clippedUv[i].x, clippedUv[i].y}});
    }
    // The mean depth of the clipped corners stands for the whole face when sorting.
    face.depth = depth / static_cast<float>(n);
    faces_.push_back(face);
}

// Draws a unit cube under the map, leaving out faces turned away. The half axes come from the
// map's columns, so rotation and scale are already in them.
void SceneRenderer::AddBox(const engine::Renderer& renderer, const Affine& toCamera, Color color,
                           const View& view) {
    const Vec3 centre = toCamera.t;
    const Vec3 x = Column(toCamera, 0) * 0.5f;
    const Vec3 y = Column(toCamera, 1) * 0.5f;
    const Vec3 z = Column(toCamera, 2) * 0.5f;
    // Each face as its centre's offset and its two half edges.
    const Vec3 faces[6][3] = {{x, y, z},         {x * -1.0f, y, z}, {y, x, z},
                              {y * -1.0f, x, z}, {z, x, y},         {z * -1.0f, x, y}};
    for (const auto& [out, u, v] : faces) {
        const Vec3 middle = centre + out;
        // The eye is at the origin, so a face is seen when its outward direction points against
        // the line to its middle. For a cube at z 5, the near face gives -0.5 * 4.5, kept, and the
        // far one 0.5 * 5.5, skipped. Orthographic sight lines all run along z, so the sign of z
        // is enough.
        const bool towardsViewer = view.orthographic ? out.z < 0.0f : Vec3::Dot(out, middle) < 0.0f;
        if (!towardsViewer) {
            continue;
        }
        const Vec3 corners[4] = {middle - u - v, middle - u + v, middle + u + v, middle + u - v};
        // Remembered so that only the vertices this face adds are recoloured.
        const size_t first = points_.size();
        const size_t faceCount = faces_.size();
        AddPolygon(renderer, corners, nullptr, 4, color, nullptr, view);
        // Lit by the face's outward direction, whichever way its corners wind.
        if (faces_.size() > faceCount) {
            // Replaces the two-sided shade from AddPolygon. Alpha is the same in both, so the
            // face's opaque flag still holds.
            const SDL_Color shade = Shaded(color, Lighting(out, false));
            for (size_t i = first; i < points_.size(); ++i) {
                points_[i].color = shade;
            }
        }
    }
}

// A sphere looks much the same from every side, so a flat circle facing the viewer stands for it.
// Under uneven scale the largest axis sets the radius.
void SceneRenderer::AddDisc(const engine::Renderer& renderer, const Affine& toCamera, Color color,
                            const View& view) {
    const Vec3 centre = toCamera.t;
    const float radius = 0.5f * std::max({Column(toCamera, 0).Magnitude(), Column(toCamera, 1).Magnitude(),
                                          Column(toCamera, 2).Magnitude()});
    // A sphere is not cut at the near plane but dropped once its centre passes it, which also
    // keeps the depth positive for Project. At the far end it stays until all of it is beyond.
    if (centre.z < view.nearPlane || centre.z > view.farPlane + radius) {
        return;
    }
    const SDL_FPoint middle = view.Project(centre);
    // A point one radius up at the same depth gives the radius in pixels: radius 0.5 at z 10, with
    // halfHeight 0.5 and a viewport 400 high, comes to 20.
    const SDL_FPoint rim = view.Project(centre + Vec3{0, radius, 0});
    const float pixels = std::fabs(rim.y - middle.y);
    if (middle.x + pixels < view.left || middle.x - pixels > view.right || middle.y + pixels < view.top ||
        middle.y - pixels > view.bottom) {
        return;
    }
    Face face;
    face.layer = renderer.SortingLayerValue();
    face.order = renderer.SortingOrder();
    face.depth = centre.z;
    face.first = static_cast<int>(points_.size());
    face.count = kDiscSegments;
    // One shade for the whole disc, as for a surface looking straight at the viewer: a factor of
    // about 0.87.
    const SDL_Color shade = Shaded(color, Lighting(Vec3{0, 0, -1}, false));
    face.opaque = shade.a == 255;
    for (int i = 0; i < kDiscSegments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDiscSegments;
        points_.push_back({{middle.x + pixels * std::cos(angle), middle.y + pixels * std::sin(angle)},
                           shade,
                           {0.0f, 0.0f}});
    }
    faces_.push_back(face);
}

}  // namespace desktop
