/*
 * Turns the JSON mark of a trigger class into a RedDotTrigger and back; both directions have to
 * agree on the two key names.
 */
#include "framework/resources/RedDotTrigger.h"

#include <utility>

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameFramework::RedDotTriggerBase, type) {}

namespace GameFramework {

std::optional<RedDotTrigger> RedDotTrigger::FromMark(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto name = value.find("GameName");
    const auto type = value.find("RedDotType");
    // The order matters: each iterator is tested against end before it is read. A type number such
    // as 2147483648, one past the 32-bit range, gives nothing instead of being cut down.
    if (name == value.end() || !name->is_string() || type == value.end() || !type->is_number_integer() ||
        !std::in_range<std::int32_t>(type->get<std::int64_t>())) {
        return std::nullopt;
    }
    return RedDotTrigger{name->get<std::string>(), type->get<std::int32_t>()};
}

void to_json(nlohmann::json& json, const RedDotTrigger& mark) {
    json = {{"GameName", mark.GameName}, {"RedDotType", mark.RedDotType}};
}

}  // namespace GameFramework
