#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "framework/core/BaseConfig.h"
#include "sdk/VideFlag.h"

namespace QRXSDK {

// When a video button shows: on request only, or by itself (again after every video).
enum class BtnShowType : std::int32_t {
    Condition = 0,
    SingleShow = 1,
    MultipleShow = 2,
};

// How far a video button has reported its creation and readiness.
enum class BtnReportState : std::int32_t {
    None = 0,
    Create = 1,
    Ready = 2,
};

// One row of the video-button table, read from the asset "VideoBtnConfig" by these field names.
// The game's own record of that asset spells three members differently; a member that matches
// no field here leaves the field at its default.
struct VideoBtnData final : GameFramework::BaseConfig {
    std::int32_t id = 0;
    VideFlag videFlag = VideFlag::Flag1;
    BtnShowType showType = BtnShowType::Condition;
    std::int32_t AudioId = 0;
    std::string Video_param1;
    std::string Video_param2;
    std::string ReportLable;

    GameFramework::ConfigKey UniqueID() const override { return id; }
};

// The video-button table, loaded from the configuration bundle on first lookup. Static state,
// reset between runs; main thread only.
class VideoBtnManager {
public:
    // The row of `id`, loading the table first; none (and a line) for an id it does not hold.
    static std::optional<VideoBtnData> GetVideoBtnData(std::int32_t id);
    // Replaces the table and marks it loaded.
    static void SetVideoBtnData(std::map<std::int32_t, VideoBtnData> table);
    static bool IsLoaded();

private:
    static void LoadVideoBtnData();
};

}  // namespace QRXSDK
