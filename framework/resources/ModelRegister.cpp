/*
 * Converts the mark to JSON and back, under the same two member names in both directions.
 */
#include "framework/resources/ModelRegister.h"

namespace GameFramework {

std::optional<ModelRegister> ModelRegister::FromMark(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto name = value.find("GameName");
    const auto autoSyn = value.find("AutoSyn");
    // Types are tested first because get throws on a mismatch: an AutoSyn of 1 instead of true
    // gives nothing. Further members are ignored.
    if (name == value.end() || !name->is_string() || autoSyn == value.end() || !autoSyn->is_boolean()) {
        return std::nullopt;
    }
    return ModelRegister{name->get<std::string>(), autoSyn->get<bool>()};
}

void to_json(nlohmann::json& json, const ModelRegister& mark) {
    json = {{"GameName", mark.GameName}, {"AutoSyn", mark.AutoSyn}};
}

}  // namespace GameFramework
