/*
 * Replays the GUI's draw commands onto an SDL renderer in list order, so a later command covers an
 * earlier one. Each command sets its own clip, then either fills its box or has its text runs
 * rendered by the shared TextRenderer, measured as one line and copied left to right. The clip is
 * lifted at the end so that it does not cut what is drawn next.
 */
#include "desktop/GuiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/TextRenderer.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/Gui.h"

namespace desktop {
namespace {

Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Rounds outwards so that no partly covered pixel is lost: x 1.5 with width 2 ends at 3.5 and
// becomes left 1, width 3.
SDL_Rect ToSdl(const engine::Rect& rect) {
    const int left = static_cast<int>(std::floor(rect.x));
    const int top = static_cast<int>(std::floor(rect.y));
    return {left, top, static_cast<int>(std::ceil(rect.XMax())) - left,
            static_cast<int>(std::ceil(rect.YMax())) - top};
}

}  // namespace

void GuiRenderer::Draw(SDL_Renderer* renderer) {
    drawn_ = 0;
    const std::string font = TextRenderer::FindFontFile("");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<TextRenderer::Rendered> runs;
    for (const engine::gui::DrawCommand& command : engine::gui::Gui::Draws()) {
        const SDL_Rect clip = ToSdl(command.clip);
        // An empty clip shows nothing, so the command is skipped and not counted.
        if (clip.w <= 0 || clip.h <= 0) {
            continue;
        }
        SDL_RenderSetClipRect(renderer, &clip);
        const SDL_Rect box = ToSdl(command.rect);
        if (command.kind == engine::gui::DrawCommand::Kind::FilledRect) {
            SDL_SetRenderDrawColor(renderer, Byte(command.color.r), Byte(command.color.g),
                                   Byte(command.color.b), Byte(command.color.a));
            SDL_RenderFillRect(renderer, &box);
            ++drawn_;
            continue;
        }
        if (command.kind != engine::gui::DrawCommand::Kind::Text || font.empty()) {
            continue;
        }
        // The runs side by side on the text's line, placed together by the alignment.
        const int size = std::max(1, static_cast<int>(std::lround(command.fontSize)));
        // The alignment's number counts in rows of three: 5 gives column 2 and row 1, which is
        // right-aligned and vertically centred.
        const auto anchor = static_cast<int>(command.alignment);
        const int column = anchor % 3;
        const int row = anchor / 3;
        // Only a single run can wrap, because the widths of several runs are added up along one
        // line.
        const bool wraps = command.wordWrap && command.runs.size() == 1;
        runs.clear();
        int width = 0;
        int height = 0;
        for (const engine::gui::TextRun& run : command.runs) {
            runs.push_back(texts_.Render(font, size, run.text, wraps ? std::max(1, box.w) : 0, column));
            width += runs.back().width;
            height = std::max(height, runs.back().height);
        }
        // Placing needs the total width measured above: in a box 100 wide, runs totalling 60 start
        // 20 in when centred.
        int x = box.x + (column == 1 ? (box.w - width) / 2 : column == 2 ? box.w - width : 0);
        const int y = box.y + (row == 1 ? (box.h - height) / 2 : row == 2 ? box.h - height : 0);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].texture == nullptr) {
                continue;
            }
            const engine::Color& c = command.runs[i].color;
            SDL_SetTextureColorMod(runs[i].texture, Byte(c.r), Byte(c.g), Byte(c.b));
            SDL_SetTextureAlphaMod(runs[i].texture, Byte(c.a));
            const SDL_Rect target{x, y, runs[i].width, runs[i].height};
            SDL_RenderCopy(renderer, runs[i].texture, nullptr, &target);
            x += runs[i].width;
        }
        ++drawn_;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace desktop
