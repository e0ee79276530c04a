/*
 * Keeps the settings in one static object that a reset assigns over, so references to it stay
 * valid.
 */
#include "engine/QualitySettings.h"

#include "engine/ResetRegistry.h"

namespace engine {

QualitySettings& QualitySettings::Current() {
    static QualitySettings settings;
    return settings;
}

TOWER_REGISTER_RESET(
    QualitySettings, [] { QualitySettings::Current() = QualitySettings{}; }, ResetRegistry::kEnginePhase)

}  // namespace engine
