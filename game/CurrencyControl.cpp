/*
 * Passes coin reads and additions to the wallet model that OnInit fetches from the data pool;
 * while there is none, additions have no effect.
 */
#include "game/CurrencyControl.h"

#include "framework/resources/DataManagerPool.h"

namespace GameName {

void CurrencyControl::OnInit() {
    currencyManager = GameFramework::DataManagerPool::Instance().GetModel<CurrencyManager>();
}

std::int32_t CurrencyControl::GetCoins() const {
    return currencyManager ? currencyManager->Data().coinNum : 0;
}

void CurrencyControl::AddCoins(std::int32_t coinsNum) {
    if (currencyManager) {
        currencyManager->AddCoins(coinsNum);
    }
}

}  // namespace GameName
