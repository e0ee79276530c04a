/*
 * Turns strings into SDL textures and remembers them. Render looks in the text map first; on a
 * miss it gets a font through Font, draws the text in white and stores the result stamped with the
 * frame counter, and a hit renews that stamp. EndFrame moves the counter on and destroys what has
 * gone unused too long, so it belongs at the end of each frame. The class owns its textures and
 * fonts; callers borrow them.
 */
#include "desktop/TextRenderer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Device.h"
#include "engine/Log.h"

namespace desktop {
namespace {

bool IsFile(const std::filesystem::path& path) {
    // With an error_code the check answers false for a missing or unreadable path where the plain
    // overload would throw.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Must run while the SDL renderer and SDL_ttf are still up: destroying the renderer frees its
// textures too, and closing a font needs the library.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.rendered.texture);
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
}

std::string TextRenderer::FindFontFile(std::string_view file) {
    if (file.empty()) {
        return IsFile(kDefaultFontFile) ? kDefaultFontFile : std::string();
    }
    const std::filesystem::path named(file);
    if (named.is_absolute()) {
        return IsFile(named) ? named.string() : std::string();
    }
    // A content font names a file only, never a path into other folders.
    const std::filesystem::path name = named.filename();
    const std::filesystem::path places[] = {
        std::filesystem::path(engine::Device::DataFolder()) / name,
        std::filesystem::path("/usr/share/fonts/truetype/wqy") / name,
        std::filesystem::path("/usr/share/fonts/truetype") / name,
    };
    // The first hit wins, so a font beside the data hides a system font of the same name.
    for (const auto& place : places) {
        if (!place.empty() && IsFile(place)) {
            return place.string();
        }
    }
    return {};
}

TTF_Font* TextRenderer::Font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    if (failedFonts_.contains(path)) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        engine::Log::Error("desktop: the font " + path + " cannot be opened: " + TTF_GetError());
        // Remembered by path alone, so one failure also answers for the sizes not yet open, with
        // no further try or log line.
        failedFonts_[path] = true;
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

TextRenderer::Rendered TextRenderer::Render(const std::string& fontPath, int pixelSize,
                                            const std::string& text, int wrapWidth, int align) {
    if (text.empty() || fontPath.empty() || pixelSize <= 0) {
        return {};
    }
    // Negative widths become 0, so -5 and 0 share one entry.
    TextKey key{fontPath, pixelSize, text, std::max(wrapWidth, 0), align};
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.rendered;
    }
    TTF_Font* font = Font(fontPath, pixelSize);
    if (font == nullptr) {
        return {};
    }
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    Rendered rendered;
    if (surface != nullptr) {
        rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        rendered.width = surface->w;
        rendered.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (rendered.texture != nullptr) {
        SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    }
    // Stored even when no texture came out, so a failing text is not tried anew each frame; its
    // null entry ages out like the others.
    texts_[std::move(key)] = Entry{rendered, frame_};
    return rendered;
}

void TextRenderer::EndFrame() {
    ++frame_;
    std::erase_if(texts_, [this](auto& item) {
        // A text last used in frame 10 stays while the counter is at most 70 and goes when it
        // reaches 71.
        if (frame_ - item.second.lastUsed <= kKeepFrames) {
            return false;
        }
        SDL_DestroyTexture(item.second.rendered.texture);
        return true;
    });
}

}  // namespace desktop
