#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Material;

enum class StencilOp {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap
};
enum class CompareFunction {
    Disabled,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};
// Bits of the colour channels a material writes.
enum ColorWriteMask : std::uint8_t {
    kColorWriteAlpha = 1,
    kColorWriteBlue = 2,
    kColorWriteGreen = 4,
    kColorWriteRed = 8,
    kColorWriteAll = 15
};

// How a masked graphic tests and writes the 8-bit stencil.
struct StencilState {
    int reference = 0;
    StencilOp operation = StencilOp::Keep;
    CompareFunction compare = CompareFunction::Always;
    std::uint8_t colorWriteMask = kColorWriteAll;
    std::uint8_t readMask = 255;
    std::uint8_t writeMask = 255;

    friend constexpr bool operator==(const StencilState&, const StencilState&) = default;
};

// The shared cache of materials made from a base material with stencil settings: one material per
// base and settings, counted by its holders. A made material carries its settings as the floats
// "_Stencil", "_StencilOp", "_StencilComp", "_StencilReadMask", "_StencilWriteMask" and
// "_ColorMask", so that a renderer reads them like any other property.
class StencilMaterial {
public:
    // The cached material for `base` with `state`, one more holder; null base gives null.
    static std::shared_ptr<Material> Add(const std::shared_ptr<Material>& base, const StencilState& state);
    // One holder less; the entry goes when none is left. Null or an unknown material is ignored.
    static void Remove(const std::shared_ptr<Material>& material);
    // The settings a cached material was made with.
    static std::optional<StencilState> StateOf(const Material* material);
    static int Count() { return static_cast<int>(Entries().size()); }
    static void ClearAll() { Entries().clear(); }

private:
    struct Entry {
        std::shared_ptr<Material> base;
        StencilState state;
        std::shared_ptr<Material> material;
        int holders = 0;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace engine
