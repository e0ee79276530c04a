#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "framework/presentation/EUINode.h"

namespace GameFramework {

// Static UI operations: the list refresh and the window animation routine.
class UIUtils {
public:
    // Refreshes and activates as many items as there are datas and deactivates the rest; calls
    // onCreate for each data beyond the items, in order, so that the caller makes them.
    template <class T, class T1>
    static void RefreshList(const std::vector<T>& items, const std::vector<T1>& datas,
                            const std::function<void(const T&, const T1&)>& onRefresh,
                            const std::function<void(const T1&)>& onCreate) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            engine::SceneObject* object = ObjectOf(items[i]);
            if (i < datas.size()) {
                if (onRefresh) {
                    onRefresh(items[i], datas[i]);
                }
                if (object != nullptr) {
                    object->SetActive(true);
                }
            } else if (object != nullptr) {
                object->SetActive(false);
            }
        }
        for (std::size_t i = items.size(); i < datas.size(); ++i) {
            if (onCreate) {
                onCreate(datas[i]);
            }
        }
    }

    // Starts the animation's tweens on the target, then waits `time` seconds of game time. None,
    // Customize or a missing target end at once. A new fade or scale on a graphic or transform
    // stops the one still running there.
    static engine::Routine ObjectAnim(engine::Ref<engine::SceneObject> target, EUIAnim anim, float time);

private:
    template <class T>
    static engine::SceneObject* ObjectOf(const T& item) {
        return item ? item->gameObject.Get() : nullptr;
    }
};

}  // namespace GameFramework
