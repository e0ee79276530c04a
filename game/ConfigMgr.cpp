/*
 * Holds the single configuration object, fills it from the bundle and checks it. The bundle has to
 * be handed over before Initialize, which reads the tables once and then sets `IsInitialize`.
 * CheckConfigs runs FindFault on the result, so calling it before Initialize reports the record as
 * missing.
 */
#include "game/ConfigMgr.h"

#include <algorithm>
#include <utility>

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "framework/resources/ConfigRead.h"
#include "framework/resources/ResourcesInfo.h"

namespace GameName {
namespace {

std::unique_ptr<ConfigMgr>& InstanceSlot() {
    static std::unique_ptr<ConfigMgr> instance;
    return instance;
}

// Stops at the first fault. The record's presence is tested first because the later tests read
// through it.
std::optional<std::string> FindFault(const ConfigMgr& config) {
    if (!config.gameGlobalSettingConfig) {
        return "Config GameGlobalSettingConfig: the record is missing or does not parse";
    }
    const GameGlobalSettingConfig& record = *config.gameGlobalSettingConfig;
    const auto& members = GameGlobalSettingConfig::Members();
    // Runs ahead of the single-field tests: in an all-zero record the two power values are equal
    // too, and the message would name only that symptom.
    if (std::all_of(members.begin(), members.end(),
                    [&](const GameGlobalSettingConfig::Member& m) { return record.*m.field == 0; })) {
        return "Config GameGlobalSettingConfig: the record is empty (every field is 0)";
    }
    if (config.dicLevel.empty()) {
        return "Config LevelConfig: the table has no rows";
    }
    // With exactly six rows, a draw from the sixth to the last has one candidate; with five it has
    // none.
    if (config.dicLevel.size() < ConfigMgr::kMinLevelRows) {
        return "Config LevelConfig: " + std::to_string(config.dicLevel.size()) + " rows, at least " +
               std::to_string(ConfigMgr::kMinLevelRows) +
               " needed (levels past the last row are drawn from the sixth row on)";
    }
    if (record.superStateNeedPower == record.minPowerForDisplay) {
        return "Config GameGlobalSettingConfig.superStateNeedPower: equals minPowerForDisplay (" +
               std::to_string(record.minPowerForDisplay) + "); the body shape divides by their difference";
    }
    if (record.priceSpendPowerPerLayer == 0) {
        return std::string(
            "Config GameGlobalSettingConfig.priceSpendPowerPerLayer: 0; the bonus-tower depth divides by it");
    }
    return std::nullopt;
}

}  // namespace

// Destroys the instance, so references kept from before a reset dangle; the next Instance call
// builds an unread one.
TOWER_REGISTER_RESET(ConfigMgr, [] { InstanceSlot().reset(); })

ConfigMgr& ConfigMgr::Instance() {
    std::unique_ptr<ConfigMgr>& instance = InstanceSlot();
    if (!instance) {
        instance = std::make_unique<ConfigMgr>();
    }
    return *instance;
}

void ConfigMgr::SetConfigABRes(std::shared_ptr<GameFramework::ResourcesInfo> bundle) {
    // Once the tables are read, a later bundle is ignored.
    if (!IsInitialize) {
        GameFramework::ConfigRead::configRes = std::move(bundle);
    }
}

void ConfigMgr::Initialize() {
    using GameFramework::ConfigRead;
    // Set ahead of the guard, so a repeated call still switches the reader.
    ConfigRead::IsUserJsonUtility = true;
    if (IsInitialize) {
        return;
    }
    ConfigRead::readConfigByEngineJson(dicLevel);
    ConfigRead::readConfigByEngineJson(dicMLanguageImage);
    ConfigRead::readConfigByEngineJson(dicAudio);
    ConfigRead::readConfigByEngineJson(dicEffect);
    ConfigRead::readConfigByEngineJson(dicVideoBtn);
    ConfigRead::readConfigByEngineJson(dicLanguage);
    gameGlobalSettingConfig = ConfigRead::readConfigVByEngineJson<GameGlobalSettingConfig>();
    // Set even if the record came back absent; CheckConfigs is what reports that.
    IsInitialize = true;
}

std::optional<std::string> ConfigMgr::CheckConfigs() const {
    std::optional<std::string> fault = FindFault(*this);
    if (fault) {
        GameFramework::CLog::Error(*fault);
    }
    return fault;
}

}  // namespace GameName
