#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace GameFramework {

// Copies of ended world effects, kept by template path for the next showing of the same template:
// a burst of flashes and rewards then places kept objects rather than building and destroying
// new ones every time. A copy is kept only while it is as its template made it (transforms and
// enabled renderers only, every object below its root active): its effect sets all the rest (its
// root's scale and flag as made, parent, place, turn, sorting) again when it is shown next. Kept
// copies wait, inactive, under one persistent holder.
//
// Put leaves the copy where it is until the end of the frame, where a destroyed copy would go, so
// that an ended effect shows for exactly as long as before. Main thread only.
class EffectCopyShelf {
public:
    struct Copy {
        engine::Ref<engine::SceneObject> object;
        // The copy's root as the template made it.
        engine::Vec3 scale;
        bool active = true;
    };

    EffectCopyShelf();
    ~EffectCopyShelf();
    EffectCopyShelf(const EffectCopyShelf&) = delete;
    EffectCopyShelf& operator=(const EffectCopyShelf&) = delete;

    // A kept copy of `path`, still inactive on the shelf; none when none is kept.
    std::optional<Copy> Take(const std::string& path);
    // Shelved at the end of the frame, or destroyed then when it is no longer as made.
    void Put(const std::string& path, Copy copy);
    // Destroys every kept copy, those waiting for the end of the frame too, and the holder.
    void Clear();

    // Whether nothing in the tree keeps a state of its own that a showing would not set again.
    static bool AsMade(const engine::SceneObject& root);

private:
    struct State;
    static engine::Routine ShelveAtEndOfFrame(std::weak_ptr<State> weak);

    std::shared_ptr<State> state_;
};

}  // namespace GameFramework
