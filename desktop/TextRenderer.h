#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace desktop {

// Texts drawn with SDL_ttf: fonts opened once per file and pixel size, each text rendered once
// (white, tinted when drawn) and kept while it is drawn; one not drawn for a while is let go.
class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The path of a font file a content font names: as given when it exists, else beside the
    // build's data, else among the system's fonts; the CJK font of the system for an empty name.
    // Empty when there is no such file.
    static std::string FindFontFile(std::string_view file);
    // The system's CJK font, the one every text falls back on.
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // The text at `pixelSize`, wrapped at `wrapWidth` pixels (at line breaks only when 0), its
    // lines aligned left (0), centred (1) or right (2). Null texture for the empty text or when
    // the font cannot be had (said once per font file).
    Rendered Render(const std::string& fontPath, int pixelSize, const std::string& text, int wrapWidth,
                    int align);
    // Ends a frame: texts not drawn in the last frames go.
    void EndFrame();

private:
    TTF_Font* Font(const std::string& path, int pixelSize);

    using TextKey = std::tuple<std::string, int, std::string, int, int>;
    struct Entry {
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> failedFonts_;
    std::map<TextKey, Entry> texts_;
    std::uint64_t frame_ = 0;

    static constexpr std::uint64_t kKeepFrames = 60;
};

}  // namespace desktop
