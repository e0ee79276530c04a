#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/BaseConfig.h"
#include "game/AudioConfig.h"
#include "game/EffectConfig.h"
#include "game/GameGlobalSettingConfig.h"
#include "game/LanguageConfig.h"
#include "game/LevelConfig.h"
#include "game/MLanguageImageConfig.h"
#include "game/VideoBtnConfig.h"

namespace GameFramework {
class ResourcesInfo;
}

namespace GameName {

// The game's configuration: six keyed tables and the tuning record, read once from the
// configuration bundle and unchanged afterwards. Integer-keyed tables are looked up with integers,
// text-keyed ones with texts. Main thread only.
//
//   ConfigMgr::Instance().SetConfigABRes(bundle);   // once "data/config" has loaded
//   ConfigMgr::Instance().Initialize();
//   if (ConfigMgr::Instance().CheckConfigs()) { /* do not start */ }
class ConfigMgr {
public:
    static ConfigMgr& Instance();

    bool IsInitialize = false;
    GameFramework::ConfigDictionary<LevelConfig> dicLevel;
    GameFramework::ConfigDictionary<MLanguageImageConfig> dicMLanguageImage;
    GameFramework::ConfigDictionary<AudioConfig> dicAudio;
    GameFramework::ConfigDictionary<EffectConfig> dicEffect;
    GameFramework::ConfigDictionary<VideoBtnConfig> dicVideoBtn;
    GameFramework::ConfigDictionary<LanguageConfig> dicLanguage;
    // Absent when its asset is missing or does not parse.
    std::optional<GameGlobalSettingConfig> gameGlobalSettingConfig;

    // Hands the loaded bundle to the table reader, until the tables have been read.
    void SetConfigABRes(std::shared_ptr<GameFramework::ResourcesInfo> bundle);
    // Switches the reader to the object form, then reads every table unless they were read.
    void Initialize();

    // The first fault of the tables that the game cannot run with (a tuning record that is
    // missing or empty, a level table with too few rows, tuning values the game later divides by
    // the difference of), as one error line naming the table and field, which is also logged;
    // nothing when the tables are sound.
    std::optional<std::string> CheckConfigs() const;

    // The least number of level rows: once the table is played through, a row is drawn from the
    // sixth to the last.
    static constexpr std::size_t kMinLevelRows = 6;
};

}  // namespace GameName
