/*
 * Stores a texture as one packed fill colour until the first write, and from then on as a buffer
 * of four bytes per pixel. An empty pixels_ is the sign that the fill colour stands for the whole
 * texture, and the readers here test for it. Writers check their coordinates, call Materialise and
 * then Put. Colours go in and out as floats but are kept as bytes, so they are rounded to steps of
 * 1/255.
 */
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/AssetJson.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    // NaN is replaced first because clamp would pass it through and lround has no defined result
    // for it. Values outside 0 to 1 are cut off; 0.5 becomes 127.5 and rounds to 128.
    const float clamped = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

// Red lies in the lowest byte and alpha in the highest, so opaque red packs to 0xFF0000FF. Unpack,
// At and Materialise rely on the same order.
std::uint32_t Pack(Color c) {
    return static_cast<std::uint32_t>(ToByte(c.r)) | static_cast<std::uint32_t>(ToByte(c.g)) << 8 |
           static_cast<std::uint32_t>(ToByte(c.b)) << 16 | static_cast<std::uint32_t>(ToByte(c.a)) << 24;
}

// Byte 128 reads as about 0.502, which ToByte turns into 128 again, so copying pixels from texture
// to texture does not drift.
Color Unpack(std::uint32_t v) {
    return {static_cast<float>(v & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 24) & 0xFF) / 255.0f};
}

}  // namespace

Texture2D::Texture2D(int width, int height, Color fill, std::string name)
    : Asset(kKind, std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      fill_(Pack(fill)) {}

// The index is the offset of the pixel's red byte, not a pixel number, and pixels_ must not be
// empty.
Color Texture2D::At(std::size_t index) const {
    return Unpack(static_cast<std::uint32_t>(pixels_[index]) |
                  static_cast<std::uint32_t>(pixels_[index + 1]) << 8 |
                  static_cast<std::uint32_t>(pixels_[index + 2]) << 16 |
                  static_cast<std::uint32_t>(pixels_[index + 3]) << 24);
}

void Texture2D::Put(std::size_t index, Color color) {
    pixels_[index] = ToByte(color.r);
    pixels_[index + 1] = ToByte(color.g);
    pixels_[index + 2] = ToByte(color.b);
    pixels_[index + 3] = ToByte(color.a);
}

// Has to run before any Put. The new buffer is filled with the fill colour, so pixels not yet
// written keep reading as before.
void Texture2D::Materialise() {
    if (!pixels_.empty()) {
        return;
    }
    // The factors are widened before multiplying so that the product is not formed in int; a 4 x 2
    // texture takes 32 bytes.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = static_cast<std::uint8_t>(fill_);
        pixels_[i + 1] = static_cast<std::uint8_t>(fill_ >> 8);
        pixels_[i + 2] = static_cast<std::uint8_t>(fill_ >> 16);
        pixels_[i + 3] = static_cast<std::uint8_t>(fill_ >> 24);
    }
}

bool Texture2D::Inside(int x, int y, int blockWidth, int blockHeight) const {
    // The block size is subtracted from the texture size, since x + blockWidth could overflow for
    // a large x. With a width of 8, a block 4 wide fits at x = 4 but not at 5. A block of size 0
    // counts as inside, even at x = 8.
    return x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && x <= width_ - blockWidth &&
           y <= height_ - blockHeight;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (pixels_.empty()) {
        return Unpack(fill_);
    }
    // Coordinates outside are moved to the nearest edge: (-1, 5) on a 4 x 4 texture reads (0, 3).
    return At(Index(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)));
}

std::vector<Color> Texture2D::GetPixels() const {
    return GetPixels(0, 0, width_, height_);
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    // A refused block and a block of size 0 both give an empty vector; the error line is what
    // tells them apart.
    if (!Inside(x, y, blockWidth, blockHeight)) {
        Log::Error("Texture2D '" + Name() + "': GetPixels of a block outside the texture");
        return {};
    }
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int row = y; row < y + blockHeight; ++row) {
        for (int column = x; column < x + blockWidth; ++column) {
            out.push_back(pixels_.empty() ? Unpack(fill_) : At(Index(column, row)));
        }
    }
    return out;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // A single pixel outside is ignored without an error line, unlike a block in SetPixels. The
    // test comes before Materialise, so a miss does not allocate the buffer.
    if (!Inside(x, y, 1, 1)) {
        return;
    }
    Materialise();
    Put(Index(x, y), color);
    pendingChanges_ = true;
}

bool Texture2D::SetPixels(std::span<const Color> colors) {
    return SetPixels(0, 0, width_, height_, colors);
}

bool Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    // Inside runs first, so negative sizes do not reach the casts. A wrong number of colours is
    // refused before any pixel changes.
    if (!Inside(x, y, blockWidth, blockHeight) ||
        colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
        Log::Error("Texture2D '" + Name() +
                   "': SetPixels needs as many colours as the block inside the texture has");
        return false;
    }
    Materialise();
    std::size_t next = 0;
    for (int row = y; row < y + blockHeight; ++row) {
        // Colours are taken row by row starting at row y, the order in which GetPixels returns
        // them.
        for (int column = x; column < x + blockWidth; ++column) {
            Put(Index(column, row), colors[next++]);
        }
    }
    pendingChanges_ = true;
    return true;
}

void Texture2D::ReleaseContent() {
    // Swapping with an empty vector gives the memory back, which clear() need not do. With pixels_
    // empty, reads answer the fill colour again.
    std::vector<std::uint8_t>().swap(pixels_);
}

nlohmann::json Texture2D::ContentToJson() const {
    nlohmann::json out{{"width", width_}, {"height", height_}};
    // A texture that was never written is saved as its size and one colour. After a write all
    // pixels are listed, even if they are equal.
    if (pixels_.empty()) {
        out["fill"] = asset_json::FromColor(Unpack(fill_));
        return out;
    }
    nlohmann::json pixels = nlohmann::json::array();
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels.push_back(asset_json::FromColor(At(i)));
    }
    out["pixels"] = std::move(pixels);
    return out;
}

std::shared_ptr<Texture2D> Texture2D::FromJson(std::string name, const nlohmann::json& content,
                                               std::string* error) {
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    const nlohmann::json* width = asset_json::Member(content, "width");
    const nlohmann::json* height = asset_json::Member(content, "height");
    // The range is tested on the JSON numbers before they are narrowed to int; 4294967297 could
    // otherwise turn into 1. A size written as 4.0 is refused, as it is not an integer in JSON
    // terms.
    if (!width || !height || !width->is_number_integer() || !height->is_number_integer() || *width < 1 ||
        *height < 1 || *width > kMaxSize || *height > kMaxSize) {
        return fail("a texture needs a whole \"width\" and \"height\" from 1 to " + std::to_string(kMaxSize));
    }
    const int w = width->get<int>();
    const int h = height->get<int>();
    const nlohmann::json* fill = asset_json::Member(content, "fill");
    const nlohmann::json* pixels = asset_json::Member(content, "pixels");
    // "pixels" takes precedence, and a "fill" beside it is not even parsed.
    if (pixels) {
        if (!pixels->is_array() ||
            pixels->size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
            return fail("the texture's \"pixels\" must hold width x height colours");
        }
        std::vector<Color> colors;
        colors.reserve(pixels->size());
        for (const nlohmann::json& item : *pixels) {
            const auto color = asset_json::ToColor(item);
            if (!color) {
                return fail("the texture's pixel " + item.dump() +
                            " is not a colour \"RRGGBB\" or \"RRGGBBAA\"");
            }
            colors.push_back(*color);
        }
        auto texture = std::make_shared<Texture2D>(w, h, Color::Clear(), std::move(name));
        // The size and the colour count were checked above, so this call cannot be refused, and it
        // overwrites the whole starting fill.
        texture->SetPixels(colors);
        texture->Apply();
        return texture;
    }
    // Without "pixels" no buffer is allocated; the texture stays a plain fill, Color::Clear() when
    // "fill" is missing too.
    Color color = Color::Clear();
    if (fill) {
        const auto parsed = asset_json::ToColor(*fill);
        if (!parsed) {
            return fail("the texture's \"fill\" is not a colour \"RRGGBB\" or \"RRGGBBAA\"");
        }
        color = *parsed;
    }
    return std::make_shared<Texture2D>(w, h, color, std::move(name));
}

}  // namespace engine
