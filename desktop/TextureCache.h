#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace desktop {

// The SDL textures of the engine's textures, made the first time one is drawn and kept while the
// engine texture lives (a texture gone is dropped at the next Sweep). Rows are turned over on the
// way: the engine's start at the bottom, SDL's at the top.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when SDL cannot make it (the reason is logged once).
    SDL_Texture* Get(const std::shared_ptr<engine::Texture2D>& texture);
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<engine::Texture2D> source;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Texture2D*, Entry> entries_;
    bool reported_ = false;
};

}  // namespace desktop
