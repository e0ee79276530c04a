#pragma once

#include <memory>
#include <typeinfo>

#include "engine/ResetRegistry.h"

namespace GameFramework {

// Gives a controller class its one instance, made with its constructor without arguments on
// first use and kept for the process (a controller may drop it; the next use makes a new one).
// Registration with the game logic module is separate:
//
//   class LevelControl : public ControlBase<LevelControl>, public IControl { ... };
//   logic->RegisterLogicCtr(ControlBase<LevelControl>::I());
template <class T>
class ControlBase {
public:
    static const std::shared_ptr<T>& I() {
        if (!instance) {
            RegisterReset();
            instance = std::make_shared<T>();
        }
        return instance;
    }

protected:
    static inline std::shared_ptr<T> instance;

private:
    static void RegisterReset() {
        [[maybe_unused]] static const bool registered =
            (engine::ResetRegistry::Add(typeid(T).name(), [] { instance.reset(); }), true);
    }
};

}  // namespace GameFramework
