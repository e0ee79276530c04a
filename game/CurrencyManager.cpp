/*
 * Keeps the coin count in one record, which UpdateDataCallBack fills from JSON text and OnSave
 * hands to SaveRecord.
 */
#include "game/CurrencyManager.h"

#include "engine/TypeRegistry.h"
#include "framework/resources/ModelRegister.h"

TOWER_REGISTER_TYPE(GameName::CurrencyData, type) {
    type.Field("coinNum", &GameName::CurrencyData::coinNum);
}
TOWER_REGISTER_TYPE(GameName::CurrencyManager, type) {
    type.Base<GameFramework::DataManagerBase>().Mark(GameFramework::ModelRegister::kMark,
                                                     GameFramework::ModelRegister{"Proj_vhmqa", true});
}

namespace GameName {

// Changes only the record in memory and does not save; the amount is added unchecked, so a
// negative one lowers the count.
void CurrencyManager::AddCoins(std::int32_t coins) {
    currencyData.coinNum += coins;
}

void CurrencyManager::OnInit() {
    UpdataData(true);
}

void CurrencyManager::UpdateDataCallBack(const std::string& json) {
    ReadRecord(json, currencyData);
}

void CurrencyManager::OnSave() {
    SaveRecord(currencyData);
}

}  // namespace GameName
