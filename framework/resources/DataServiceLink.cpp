#include "framework/resources/DataServiceLink.h"

#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

DataServiceLink& Idle() {
    static DataServiceLink idle;
    return idle;
}

DataServiceLink*& Installed() {
    static DataServiceLink* installed = nullptr;
    return installed;
}

}  // namespace

TOWER_REGISTER_RESET(DataServiceLink, [] { Installed() = nullptr; })

DataServiceLink& DataServiceLink::Instance() {
    DataServiceLink* installed = Installed();
    return installed != nullptr ? *installed : Idle();
}

DataServiceLink* DataServiceLink::Install(DataServiceLink* link) {
    DataServiceLink* replaced = Installed();
    Installed() = link;
    return replaced;
}

void DataServiceLink::AddGameVer(const std::string& /*key*/) {}

void DataServiceLink::RequestUploadGameData(const std::string& /*key*/, const std::string& /*json*/) {}

void DataServiceLink::RequestGameDataByKeys(const std::vector<std::string>& /*keys*/) {}

}  // namespace GameFramework
