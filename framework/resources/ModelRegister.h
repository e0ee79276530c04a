#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace GameFramework {

// The mark that makes a data-manager class known to the data-manager pool, attached where the
// class registers with the type registry:
//   TOWER_REGISTER_TYPE(Proj_vhmqa::LevelManger, type) {
//       type.Base<GameFramework::DataManagerBase>().Mark(GameFramework::ModelRegister::kMark,
//                                                        GameFramework::ModelRegister{"Proj_vhmqa", true});
//   }
struct ModelRegister {
    static constexpr std::string_view kMark = "GameFramework.ModelRegister";

    // The game the manager belongs to, compared with the running game's name as exact text.
    std::string GameName;
    // Whether the manager's record follows the data service automatically.
    bool AutoSyn = true;

    // Nothing when the mark's value is not a {GameName, AutoSyn} object.
    static std::optional<ModelRegister> FromMark(const nlohmann::json& value);
};

void to_json(nlohmann::json& json, const ModelRegister& mark);

}  // namespace GameFramework
