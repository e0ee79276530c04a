#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace GameFramework {

// Arguments that the caller of NotifyAll passes through to the triggers.
class RedDotArgsBase {
public:
    virtual ~RedDotArgsBase() = default;
};

// Decides whether one red-dot type's dot is shown.
class RedDotTriggerBase {
public:
    virtual ~RedDotTriggerBase() = default;
    // `args` may be null.
    virtual bool ShowRedDot(const RedDotArgsBase* /*args*/) { return false; }
};

// The mark that makes a trigger class known to the red-dot module, attached where the class
// registers with the type registry:
//   TOWER_REGISTER_TYPE(Game::MyTrigger, type) {
//       type.Base<GameFramework::RedDotTriggerBase>().Mark(GameFramework::RedDotTrigger::kMark,
//                                                          GameFramework::RedDotTrigger{"Proj_vhmqa", 1});
//   }
struct RedDotTrigger {
    static constexpr std::string_view kMark = "GameFramework.RedDotTrigger";
    std::string GameName;
    std::int32_t RedDotType = 0;
    // Nothing when the mark's value is not a {GameName, RedDotType} object.
    static std::optional<RedDotTrigger> FromMark(const nlohmann::json& value);
};
void to_json(nlohmann::json& json, const RedDotTrigger& mark);

}  // namespace GameFramework
