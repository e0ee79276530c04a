#pragma once

#include <cstdint>
#include <string>

#include "framework/resources/DataManagerBase.h"

namespace GameName {

// The saved coin record: {"coinNum": n}.
struct CurrencyData {
    std::int32_t coinNum = 0;
};

// Holds the player's coin record in the local file "CurrencyManager.txt". Coins change in memory
// only; the record is written when the data managers save.
class CurrencyManager final : public GameFramework::DataManagerBase {
public:
    CurrencyData currencyData;

    CurrencyData& Data() { return currencyData; }
    void AddCoins(std::int32_t coins);

    void OnInit() override;
    void UpdateDataCallBack(const std::string& json) override;
    void OnSave() override;
    void OnRelease() override {}
};

}  // namespace GameName
