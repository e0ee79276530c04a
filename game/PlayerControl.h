#pragma once

#include "framework/core/ControlBase.h"
#include "framework/core/IControl.h"

namespace GameName {

// The character's power, state and revive point, driven by the level.
class PlayerControl final : public GameFramework::ControlBase<PlayerControl>, public GameFramework::IControl {
public:
    bool ActiveUpdate() const override { return activeUpdate_; }
    void ActiveUpdate(bool active) override { activeUpdate_ = active; }
    void OnInit() override {}
    void Updata(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    void OnDispose() override {}

private:
    bool activeUpdate_ = false;
};

}  // namespace GameName
