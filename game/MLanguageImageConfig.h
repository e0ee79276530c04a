#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/BaseConfig.h"

namespace GameName {

// One entry of the language-image table, by text key: the image names per language.
struct MLanguageImageConfig final : GameFramework::BaseConfig {
    std::string id;
    std::vector<std::string> zh_cn;
    std::vector<std::string> zh_tw;
    std::vector<std::string> en;
    std::vector<std::string> ja;
    std::vector<std::string> ko;

    GameFramework::ConfigKey UniqueID() const override { return id; }
};

}  // namespace GameName
