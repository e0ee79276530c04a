#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"
#include "engine/gui/Gui.h"

namespace engine::gui {

// The test back end: reads the transcript of the last finished GUI pass and scripts the pointer
// and typed text through the engine's input queue, in GUI units. `step` runs one frame (the
// harness's Step); input queued before it is seen in that frame's pass.
class GuiRecorder {
public:
    using StepFrame = std::function<void()>;
    explicit GuiRecorder(StepFrame step) : step_(std::move(step)) {}

    const std::vector<ControlRecord>& Transcript() const { return Gui::Controls(); }
    // The first control of that kind and exact text in the last pass; null when none.
    const ControlRecord* Find(ControlRecord::Kind kind, std::string_view text) const;
    // The first toolbar or grid that has an entry of that text; null when none.
    const ControlRecord* FindWithItem(std::string_view item) const;
    std::vector<std::string> Texts(ControlRecord::Kind kind) const;
    // One line per control: kind, text (or entries) and rectangle.
    std::string Dump() const;

    // Down in one frame, up in the next, at the centre of the control; false, running no frame,
    // when it is not in the last pass.
    bool Click(ControlRecord::Kind kind, std::string_view text);
    // The entry of a toolbar or grid.
    bool ClickItem(std::string_view item);
    // Points are in GUI units at `scale` (a control's record has the scale it was drawn at).
    void ClickAt(Vec2 guiPoint, float scale = 1);
    // Down at the point for `frames` frames, then up.
    void Hold(Vec2 guiPoint, int frames, float scale = 1);
    // Down at `from`, `frames` equal moves, up at `to`.
    void Drag(Vec2 from, Vec2 to, int frames, float scale = 1);
    // The characters reach the focused text field in the next frame.
    void Type(std::string_view utf8);
    void Step() { step_(); }

    // GUI units (top left, before scaling) to input pixels (bottom left).
    static Vec2 ToScreen(Vec2 guiPoint, float scale);

private:
    StepFrame step_;
};

}  // namespace engine::gui
