/*
 * Finds controls in the transcript of the last finished pass and plays pointer and key input at
 * them. A click runs from a lookup through ClickAt and Hold to ToScreen, which turns the point
 * into input pixels. Input is queued first and step_ is called after it, so the frame that runs
 * sees it. Type only queues, so the caller has to run a step before the text arrives.
 */
#include "engine/gui/GuiRecorder.h"

#include <sstream>

#include "engine/Device.h"
#include "engine/Input.h"

namespace engine::gui {

const ControlRecord* GuiRecorder::Find(ControlRecord::Kind kind, std::string_view text) const {
    for (const ControlRecord& r : Transcript()) {
        if (r.kind == kind && r.text == text) {
            return &r;
        }
    }
    return nullptr;
}

const ControlRecord* GuiRecorder::FindWithItem(std::string_view item) const {
    for (const ControlRecord& r : Transcript()) {
        for (const std::string& entry : r.items) {
            // An entry without any rectangles cannot be clicked, so such a record is passed over
            // and the search goes on.
            if (entry == item && !r.itemRects.empty()) {
                return &r;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> GuiRecorder::Texts(ControlRecord::Kind kind) const {
    std::vector<std::string> texts;
    for (const ControlRecord& r : Transcript()) {
        if (r.kind == kind) {
            texts.push_back(r.text);
        }
    }
    return texts;
}

std::string GuiRecorder::Dump() const {
    std::ostringstream out;
    for (const ControlRecord& r : Transcript()) {
        out << ToString(r.kind) << " \"" << r.text << "\"";
        for (const std::string& item : r.items) {
            out << " [" << item << "]";
        }
        out << " (" << r.rect.x << ", " << r.rect.y << ", " << r.rect.width << ", " << r.rect.height << ")\n";
    }
    return out.str();
}

Vec2 GuiRecorder::ToScreen(Vec2 guiPoint, float scale) {
    const float k = scale;
    // Scaling comes before the flip because the screen height is already in pixels: (100, 50) at
    // scale 2 on a 1080 high screen gives (200, 980).
    return {guiPoint.x * k, static_cast<float>(Screen::Height()) - guiPoint.y * k};
}

bool GuiRecorder::Click(ControlRecord::Kind kind, std::string_view text) {
    const ControlRecord* r = Find(kind, text);
    if (r == nullptr) {
        return false;
    }
    // Centre and scale are passed by value, so the record is not touched again once the frames run
    // and the transcript changes.
    ClickAt(r->rect.Center(), r->scale);
    return true;
}

bool GuiRecorder::ClickItem(std::string_view item) {
    const ControlRecord* r = FindWithItem(item);
    if (r == nullptr) {
        return false;
    }
    // Bounded by both lists, so a matching entry beyond the last rectangle ends in false without
    // running a frame.
    for (std::size_t i = 0; i < r->items.size() && i < r->itemRects.size(); ++i) {
        if (r->items[i] == item) {
            ClickAt(r->itemRects[i].Center(), r->scale);
            return true;
        }
    }
    return false;
}

void GuiRecorder::ClickAt(Vec2 guiPoint, float scale) {
    Hold(guiPoint, 1, scale);
}

// Runs frames + 1 steps: the release takes a frame of its own. With 0 frames, press and release
// are both queued before the single step.
void GuiRecorder::Hold(Vec2 guiPoint, int frames, float scale) {
    const Vec2 at = ToScreen(guiPoint, scale);
    Input::QueueMousePosition(at);
    Input::QueueMouseButton(0, true);
    for (int i = 0; i < frames; ++i) {
        step_();
    }
    Input::QueueMousePosition(at);
    Input::QueueMouseButton(0, false);
    step_();
}

void GuiRecorder::Drag(Vec2 from, Vec2 to, int frames, float scale) {
    Input::QueueMousePosition(ToScreen(from, scale));
    Input::QueueMouseButton(0, true);
    step_();
    for (int i = 1; i <= frames; ++i) {
        // Starts at 1 because the press frame already covered `from`; 4 frames give t = 0.25, 0.5,
        // 0.75, 1. With 0 frames the loop, and so the division, is skipped.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Input::QueueMousePosition(ToScreen(from + (to - from) * t, scale));
        step_();
    }
    Input::QueueMouseButton(0, false);
    step_();
}

void GuiRecorder::Type(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = lead;
        std::size_t n = 1;
        // The lead byte's high bits give the sequence length and its low bits the first part of
        // the character. For C3 A9, c starts as 3, then (3 << 6) | 0x29 gives E9.
        if ((lead >> 5) == 0x6) {
            c = lead & 0x1F;
            n = 2;
        } else if ((lead >> 4) == 0xE) {
            c = lead & 0x0F;
            n = 3;
        } else if ((lead >> 3) == 0x1E) {
            c = lead & 0x07;
            n = 4;
        }
        // The size check keeps reads inside the text when it ends in the middle of a character.
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        Input::QueueGuiKeyEvent({true, KeyCode::None, c});
        i += n;
    }
}

}  // namespace engine::gui
