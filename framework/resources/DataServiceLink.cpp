#include "framework/resources/DataServiceLink.h"

#include "engine/ResetRegistry.h"
#include "framework/core/ServiceSlot.h"

namespace GameFramework {
namespace {

DataServiceLink& Idle() {
    static DataServiceLink idle;
    return idle;
}

// Nothing is installed at start-up, so the reset returns to the idle link.
constinit ServiceSlot<DataServiceLink> g_slot;

}  // namespace

TOWER_REGISTER_RESET(DataServiceLink, [] { g_slot.Reset(); })

DataServiceLink& DataServiceLink::Instance() {
    return g_slot.Get(Idle());
}

DataServiceLink* DataServiceLink::Install(DataServiceLink* link) {
    return g_slot.Install(link);
}

void DataServiceLink::AddGameVer(const std::string& /*key*/) {}

void DataServiceLink::RequestUploadGameData(const std::string& /*key*/, const std::string& /*json*/) {}

void DataServiceLink::RequestGameDataByKeys(const std::vector<std::string>& /*keys*/) {}

}  // namespace GameFramework
