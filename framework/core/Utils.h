#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/SceneObject.h"
#include "framework/core/CLog.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

namespace GameFramework {

// Small operations on engine objects, random numbers and conversions that the framework and the
// game share. Main thread only. The tree operations accept missing objects and then do nothing,
// except Peer and Child, whose caller passes an object.
class Utils {
public:
    // The object of that name (or path) under the object's parent; nothing when there is none, or
    // when the object is a root.
    static engine::SceneObject* Peer(engine::SceneObject& object, std::string_view name);
    static engine::SceneObject* Peer(engine::Transform& transform, std::string_view name);
    // The direct or path child of that name; nothing when there is none.
    static engine::SceneObject* Child(engine::Transform& transform, std::string_view name);
    // The component T on the object, else on its nearest ancestor that has one (inactive ones
    // included); nothing for no object or none found.
    template <class T>
    static T* FindInParents(engine::SceneObject* object) {
        return object != nullptr ? object->GetComponentInParent<T>(true) : nullptr;
    }
    // Makes `child` a child of `parent` keeping its local placement; with `reset`, also zero local
    // position, no local rotation, unit local scale and the parent's layer. Nothing when either is
    // missing.
    static void SetParent(engine::SceneObject* parent, engine::SceneObject* child, bool reset);
    // A copy of the template (a live object or a loaded template), placed under `parent` with
    // SetParent and reset when both are there; the copy.
    static engine::SceneObject* AddChildByGUI(engine::SceneObject* parent, const engine::SceneObject* prefab);
    static engine::SceneObject* AddChildByGUI(engine::SceneObject* parent,
                                              const std::shared_ptr<engine::Prefab>& prefab);
    // A new empty object (named when the name is not empty) placed under `parent` with SetParent
    // and reset.
    static engine::SceneObject* NewEngineObject(engine::SceneObject* parent, std::string_view name);
    static engine::SceneObject* NewSceneObject(engine::SceneObject* parent, std::string_view name) {
        return NewEngineObject(parent, name);
    }
    // Destroys every child object at the end of the frame, last first.
    static void ClearChild(engine::Transform* transform);

    // Whether the first touch is over a UI element; false without a touch.
    static bool IsClickOnUI();

    // The part after the last "_", or the whole text without one.
    static std::string Uid(std::string_view text);

    // Standard conversions: a number (rounded to the nearest integer, a half to the even one) or
    // an integer text (white space around it and a sign allowed). Throw std::invalid_argument for
    // a text that is not one, std::out_of_range for a value outside the type.
    template <class N>
    requires std::is_arithmetic_v<N>
    static std::int32_t Int(N value) {
        return static_cast<std::int32_t>(ToInteger(value, INT32_MIN, INT32_MAX));
    }
    static std::int32_t Int(std::string_view text);
    template <class N>
    requires std::is_arithmetic_v<N>
    static std::int64_t Long(N value) { return ToInteger(value, INT64_MIN, INT64_MAX); }
    static std::int64_t Long(std::string_view text);
    // A number, or a number text, rounded to 2 decimal places (a half to the even neighbour).
    static float Float(double value);
    static float Float(std::string_view text);

    // Uniform in min to max - 1; min when the range is empty.
    static std::int32_t Random(std::int32_t min, std::int32_t max);
    // Uniform in min to max.
    static float Random(float min, float max);
    // A uniform value in min to max - 1 that is not excluded, drawn again until it is not. When
    // every value of the range is excluded (which would draw for ever) it logs an error and
    // answers min.
    static std::int32_t RandomId(std::int32_t min, std::int32_t max,
                                 std::span<const std::int32_t> excluded = {});

    // The formatted text ("{0}" placeholders) as an information line on the "Code" channel.
    template <class... Args>
    static void LogForMat(std::string_view format, const Args&... args) {
        std::vector<std::string> texts(sizeof...(Args));
        std::size_t i = 0;
        ((AppendObjectText(texts[i++], args)), ...);
        LogFormatted(format, texts);
    }

    // Nothing to do here: the engine's shaders need no reset after a scene load.
    static void ResetShader(engine::SceneObject* /*object*/) {}

private:
    static std::int64_t ToInteger(std::int64_t value, std::int64_t min, std::int64_t max);
    static std::int64_t ToInteger(std::uint64_t value, std::int64_t min, std::int64_t max);
    static std::int64_t ToInteger(double value, std::int64_t min, std::int64_t max);
    template <class N>
    static std::int64_t ToInteger(N value, std::int64_t min, std::int64_t max) {
        if constexpr (std::is_floating_point_v<N>) {
            return ToInteger(static_cast<double>(value), min, max);
        } else if constexpr (std::is_signed_v<N>) {
            return ToInteger(static_cast<std::int64_t>(value), min, max);
        } else {
            return ToInteger(static_cast<std::uint64_t>(value), min, max);
        }
    }
    static void LogFormatted(std::string_view format, std::span<const std::string> args);
};

}  // namespace GameFramework
