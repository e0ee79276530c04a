#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

namespace detail {

inline constexpr std::uint8_t kFixedUpdateHook = 1;
inline constexpr std::uint8_t kUpdateHook = 2;
inline constexpr std::uint8_t kLateUpdateHook = 4;
inline constexpr std::uint8_t kGuiHook = 8;
inline constexpr std::uint8_t kAllFrameHooks = 15;
inline constexpr int kFrameHookCount = 4;
// Not a frame hook but read the same way: the type overrides Start. A component with neither
// waits for no start pass.
inline constexpr std::uint8_t kStartHook = 16;

// Which of the frame hooks T overrides, read from the class that declares each as found from T.
// Component befriends this, so a hook that T does not override names Component's own; one that
// cannot be named from here (T or a class between overrides it non-publicly) counts as overridden.
// Only T's declaration is needed, so the type registry can read it where it registers T, final
// types included.
template <class T>
struct FrameHooksOf {
    static constexpr std::uint8_t Value() {
        std::uint8_t mask = 0;
        if constexpr (requires { Overrides(&T::FixedUpdate); }) {
            mask |= Overrides(&T::FixedUpdate) ? kFixedUpdateHook : 0;
        } else {
            mask |= kFixedUpdateHook;
        }
        if constexpr (requires { Overrides(&T::Update); }) {
            mask |= Overrides(&T::Update) ? kUpdateHook : 0;
        } else {
            mask |= kUpdateHook;
        }
        if constexpr (requires { Overrides(&T::LateUpdate); }) {
            mask |= Overrides(&T::LateUpdate) ? kLateUpdateHook : 0;
        } else {
            mask |= kLateUpdateHook;
        }
        if constexpr (requires { Overrides(&T::OnGUI); }) {
            mask |= Overrides(&T::OnGUI) ? kGuiHook : 0;
        } else {
            mask |= kGuiHook;
        }
        return mask;
    }
    // What a component of T carries: its frame hooks, and kStartHook when T overrides Start.
    static constexpr std::uint8_t OfComponent() {
        if constexpr (requires { Overrides(&T::Start); }) {
            return Value() | (Overrides(&T::Start) ? kStartHook : 0);
        } else {
            return Value() | kStartHook;
        }
    }

private:
    template <class Declarer>
    static constexpr bool Overrides(void (Declarer::*)()) {
        return !std::is_same_v<Declarer, Component>;
    }
};

// Tells the loop which frame hooks a new component needs; set before it is added to its object.
void SetFrameHooks(Component& component, std::uint8_t hooks);

}  // namespace detail
}  // namespace engine
