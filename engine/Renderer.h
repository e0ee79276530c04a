#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/SortingLayer.h"

namespace engine {

class Material;
class Sprite;

// What a renderer draws and where it sorts, as data: the stand-in engine draws nothing itself, and
// a renderer attached to the loop only reads these. The component's enabled flag is the renderer's:
// a disabled renderer, or one on an inactive object, is not drawn.
//
// Drawing order, back to front: the sorting layer's place in the layer list, then the order in
// the layer, then the renderer's own order of drawing.
class Renderer : public Component {
public:
    int SortingLayerID() const { return sortingLayerId_; }
    // An id no layer has puts the renderer on "Default".
    void SetSortingLayerID(int id);
    // The name of the renderer's layer.
    std::string SortingLayerName() const { return SortingLayer::IdToName(sortingLayerId_); }
    // A name no layer has (the empty name too) puts the renderer on "Default".
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The comparison value of the layer, for sorting with SortingOrder.
    int SortingLayerValue() const { return SortingLayer::LayerValue(sortingLayerId_); }

    // The box around what is drawn, in the object's own space.
    const Bounds& LocalBounds() const { return localBounds_; }
    void SetLocalBounds(Bounds bounds) { localBounds_ = bounds; }
    // The world box around the local box's corners as the object's transform places them.
    Bounds WorldBounds() const;

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Shared with whoever else holds it; null draws with the renderer's default.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

protected:
    Renderer() = default;

private:
    friend struct RendererFields;

    int sortingLayerId_ = SortingLayer::kDefaultId;
    int sortingOrder_ = 0;
    Bounds localBounds_{Vec3::Zero(), Vec3::One()};
    Color color_ = Color::White();
    std::shared_ptr<Material> material_;
};

// A renderer of a shape or a mesh, named: "Cube", "Sphere", "Quad", or a mesh of the content.
class MeshRenderer final : public Renderer {
public:
    const std::string& Mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }

private:
    friend struct RendererFields;

    std::string mesh_;
};

// A renderer of one sprite on a flat quad.
class SpriteRenderer final : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

private:
    friend struct RendererFields;

    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
