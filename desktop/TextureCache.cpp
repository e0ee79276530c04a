/*
 * Copies engine textures into SDL textures on first use and hands out the same copy afterwards.
 * Get looks an entry up by the engine texture's address, checks through a weak pointer that it is
 * still the same object, and otherwise converts the pixels, flipped and perhaps magnified. Sweep
 * frees the entries whose source is gone; the cache itself does not keep engine textures alive.
 */
#include "desktop/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace desktop {
namespace {

// Textures narrower than this go up magnified; no magnified side grows past the other bound.
constexpr int kMinTexels = 64;
constexpr int kMaxTexels = 2048;

// Clamps to 0..1, then rounds: 0.5 gives 127.5 and so 128. A NaN becomes 0, since fmax returns its
// other argument.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) {
        return nullptr;
    }
    if (auto found = entries_.find(texture.get()); found != entries_.end()) {
        // A new texture can get the address of one that died. The old weak pointer then locks to
        // null, and the stale copy is dropped before a new one is made.
        if (found->second.source.lock() == texture) {
            return found->second.texture;
        }
        SDL_DestroyTexture(found->second.texture);
        entries_.erase(found);
    }
    // SDL's software triangles sample a texture only a few texels across unevenly (a two-texel
    // texture drawn 80 pixels wide shows one texel nearly all over), so a small texture goes up
    // magnified by a whole factor, nearest texel, which draws the same.
    const int width = texture->Width();
    const int height = texture->Height();
    // Rounds 64 / shorter side up, then caps it by the longer side: 2x2 gets 32 and goes up as
    // 64x64, while 1000x2 also asks for 32 but is held to 2048 / 1000 = 2. A side above 2048 makes
    // that quotient 0, so the inner max keeps the cap at 1.
    const int factor = std::clamp((kMinTexels + std::min(width, height) - 1) / std::min(width, height), 1,
                                  std::max(1, kMaxTexels / std::max(width, height)));
    const int outWidth = width * factor;
    const int outHeight = height * factor;
    const std::vector<engine::Color> pixels = texture->GetPixels();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) *
                                    4);
    for (int y = 0; y < outHeight; ++y) {
        // With height 2 and factor 32, output rows 0 to 31 read source row 1 and rows 32 to 63
        // read row 0.
        const std::size_t sourceRow =
            static_cast<std::size_t>(height - 1 - y / factor) * static_cast<std::size_t>(width);
        for (int x = 0; x < outWidth; ++x) {
            const engine::Color& c = pixels[sourceRow + static_cast<std::size_t>(x / factor)];
            std::uint8_t* out = &bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) +
                                        static_cast<std::size_t>(x)) *
                                       4];
            out[0] = Byte(c.r);
            out[1] = Byte(c.g);
            out[2] = Byte(c.b);
            out[3] = Byte(c.a);
        }
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, outWidth, outHeight);
    if (made == nullptr || SDL_UpdateTexture(made, nullptr, bytes.data(), outWidth * 4) != 0) {
        // No entry is stored on failure, so a later Get tries again.
        if (!reported_) {
            engine::Log::Error("desktop: a texture could not be made: " + std::string(SDL_GetError()));
            reported_ = true;
        }
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    entries_[texture.get()] = Entry{texture, made};
    return made;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
