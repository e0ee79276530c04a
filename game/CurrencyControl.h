#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/ControlBase.h"
#include "framework/core/IControl.h"
#include "game/CurrencyManager.h"

namespace GameName {

// The face of the coin wallet for game code. Coins earned in a level arrive here only when the
// level succeeds.
class CurrencyControl final : public GameFramework::ControlBase<CurrencyControl>,
                              public GameFramework::IControl {
public:
    std::shared_ptr<CurrencyManager> currencyManager;

    bool ActiveUpdate() const override { return activeUpdate_; }
    void ActiveUpdate(bool active) override { activeUpdate_ = active; }
    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override {}

    // 0 while there is no wallet manager.
    std::int32_t GetCoins() const;
    void AddCoins(std::int32_t coinsNum);

private:
    bool activeUpdate_ = false;
};

}  // namespace GameName
