#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Color.h"

namespace engine {

// A 2D texture of 8-bit RGBA pixels, addressed from the bottom-left corner, rows bottom to top.
// Colours are stored at 8 bits a channel, so a colour read back is the nearest such value. A
// texture made with one fill colour keeps only that colour until a pixel is set.
//
// Setting pixels changes the copy the game reads at once; Apply stands for handing the pixels to
// the renderer, which the stand-in engine has no need to do, so it only clears the pending mark.
class Texture2D final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Texture2D;
    // Larger textures are refused by the readers of content.
    static constexpr int kMaxSize = 8192;

    // Width and height of at least 1.
    Texture2D(int width, int height, Color fill = Color::Clear(), std::string name = {});

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Coordinates outside are clamped to the nearest edge pixel.
    Color GetPixel(int x, int y) const;
    // Every pixel, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    // A block, row by row from its bottom; empty (error line) when it does not lie inside.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;

    // Outside the texture: nothing happens.
    void SetPixel(int x, int y, Color color);
    // The colours must cover the texture (or the block) exactly; else an error line and false.
    bool SetPixels(std::span<const Color> colors);
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);

    // True while no pixel has been set since the texture was made with one colour.
    bool IsFill() const { return pixels_.empty(); }
    void Apply() { pendingChanges_ = false; }
    bool HasPendingChanges() const { return pendingChanges_; }

    // {"width", "height", "fill": colour} or {"width", "height", "pixels": [colour, ...]}.
    nlohmann::json ContentToJson() const override;
    static std::shared_ptr<Texture2D> FromJson(std::string name, const nlohmann::json& content,
                                               std::string* error = nullptr);

private:
    void ReleaseContent() override;
    void Materialise();
    bool Inside(int x, int y, int blockWidth, int blockHeight) const;
    std::size_t Index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }
    Color At(std::size_t index) const;
    void Put(std::size_t index, Color color);

    int width_;
    int height_;
    std::uint32_t fill_;
    // RGBA bytes; empty while the texture is one fill colour.
    std::vector<std::uint8_t> pixels_;
    bool pendingChanges_ = false;
};

}  // namespace engine
