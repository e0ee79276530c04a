#pragma once

#include <cstdint>
#include <string>

#include "framework/core/BaseConfig.h"

namespace GameName {

// One text of the language table, by text key, in every language of the game.
struct LanguageConfig final : GameFramework::BaseConfig {
    std::string id;
    std::string zh_cn;
    std::string zh_tw;
    std::string en;
    std::string ja;
    std::string ko;
    std::string ru;
    std::string sp;
    std::string fr;
    std::string po;
    std::string ge;

    GameFramework::ConfigKey UniqueID() const override { return id; }
};

}  // namespace GameName
