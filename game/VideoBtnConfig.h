#pragma once

#include <cstdint>
#include <string>

#include "framework/core/BaseConfig.h"

namespace GameName {

// One rewarded-video button of the video-button table, as the game's tables spell its members.
// The video buttons read the same asset with their own spellings (videFlag, Video_param1,
// Video_param2): an asset member matches only the reading whose field has exactly its name.
struct VideoBtnConfig final : GameFramework::BaseConfig {
    std::int32_t id = 0;
    std::int32_t VideFlag = 0;
    std::int32_t showType = 0;
    std::int32_t AudioId = 0;
    std::string ReportLable;
    std::string videoParam1;
    std::string videoParam2;

    GameFramework::ConfigKey UniqueID() const override { return id; }
};

}  // namespace GameName
