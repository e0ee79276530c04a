/*
 * Gives the type registry the field tables of the three renderer types and keeps a renderer on a
 * sorting layer that exists. Values from JSON are taken strictly: a layer name, box or colour that
 * cannot be read returns false and leaves the renderer as it was. The setters that code calls are
 * lenient instead and fall back to the default layer. Both ways write the same private members,
 * from which the world box is worked out afresh on request.
 */
#include "engine/Renderer.h"

#include "engine/AssetJson.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

// The renderer classes name this struct as a friend, which is what lets the tables below point at
// private members. Code put straight into the registration bodies would not have that access.
struct RendererFields {
    static void Describe(TypeBuilder<Renderer>& type) {
        type.Base<Component>()
            .Field(
                "sortingLayer", typeid(std::string),
                [](const Renderer& r) -> nlohmann::json { return r.SortingLayerName(); },
                [](Renderer& r, const nlohmann::json& value) {
                    // Content names a layer that exists; the fallback to "Default" is for code.
                    const auto id =
                        value.is_string() ? SortingLayer::NameToId(value.get<std::string>()) : std::nullopt;
                    if (id) {
                        r.sortingLayerId_ = *id;
                    }
                    return id.has_value();
                })
            .Field("sortingOrder", &Renderer::sortingOrder_)
            .Field("material", &Renderer::material_)
            .Field(
                "bounds", typeid(Bounds),
                [](const Renderer& r) -> nlohmann::json {
                    return {{"center", asset_json::FromVec3(r.localBounds_.center)},
                            {"size", asset_json::FromVec3(r.localBounds_.size)}};
                },
                [](Renderer& r, const nlohmann::json& value) {
                    const nlohmann::json* center = asset_json::Member(value, "center");
                    const nlohmann::json* size = asset_json::Member(value, "size");
                    // A missing half takes the value a new renderer starts with, a zero centre or
                    // a size of one. A half that is present but malformed leaves its optional
                    // empty instead, and so refuses the whole value.
                    const auto c = center ? asset_json::ToVec3(*center) : std::optional<Vec3>(Vec3::Zero());
                    const auto s = size ? asset_json::ToVec3(*size) : std::optional<Vec3>(Vec3::One());
                    // An empty object passes and gives the unit box about the origin. The box is
                    // written only once both halves are good, so a refusal never leaves half a
                    // change.
                    if (!value.is_object() || !c || !s) {
                        return false;
                    }
                    r.localBounds_ = Bounds(*c, *s);
                    return true;
                })
            .Field(
                "color", typeid(Color), [](const Renderer& r) { return asset_json::FromColor(r.color_); },
                [](Renderer& r, const nlohmann::json& value) {
                    const auto color = asset_json::ToColor(value);
                    if (color) {
                        r.color_ = *color;
                    }
                    return color.has_value();
                });
    }
    static void DescribeMesh(TypeBuilder<MeshRenderer>& type) {
        type.Base<Renderer>().Field("mesh", &MeshRenderer::mesh_);
    }
    static void DescribeSprite(TypeBuilder<SpriteRenderer>& type) {
        type.Base<Renderer>().Field("sprite", &SpriteRenderer::sprite_);
    }
};

TOWER_REGISTER_TYPE(engine::Renderer, type) {
    RendererFields::Describe(type);
}

TOWER_REGISTER_TYPE(engine::MeshRenderer, type) {
    RendererFields::DescribeMesh(type);
}

TOWER_REGISTER_TYPE(engine::SpriteRenderer, type) {
    RendererFields::DescribeSprite(type);
}

void Renderer::SetSortingLayerID(int id) {
    sortingLayerId_ = SortingLayer::IsValid(id) ? id : SortingLayer::kDefaultId;
}

void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayerId_ = SortingLayer::NameToId(name).value_or(SortingLayer::kDefaultId);
}

// A rotation can make any corner the outermost one, so transforming only the minimum and maximum
// would not do. The result may be roomier than the shape: a unit cube turned 45 degrees about y
// gets a box about 1.41 wide in x and z.
Bounds Renderer::WorldBounds() const {
    const Transform* transform = GetTransform();
    const Vec3 lo = localBounds_.Min();
    const Vec3 hi = localBounds_.Max();
    // Starts as a box of no size at the first corner; starting at the origin would wrongly keep
    // the origin inside the result.
    Bounds world(transform->TransformPoint(lo), Vec3::Zero());
    for (int corner = 1; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the counter pick the high side in x, y and z: corner 5 (binary 101)
        // is hi.x, lo.y, hi.z. Corner 0 is the starting point above.
        world.Encapsulate(transform->TransformPoint(
            {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
    }
    return world;
}

}  // namespace engine
