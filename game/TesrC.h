#pragma once

#include <cstdint>

#include "framework/core/ControlBase.h"
#include "framework/core/IControl.h"

namespace GameName {

// The game's test controller, for the badge test screen and timer experiments: the two counters
// that the badge test's triggers read and its demonstration component sets back to 0, and debug
// keys while it is registered with the game logic module: P pauses or resumes the engine's time,
// Q, W and E remove the time module's timers Timer1, Timer2 and Timer3. Nothing registers it in
// this game; it exists once something reaches ControlBase<TesrC>::I().
class TesrC final : public GameFramework::ControlBase<TesrC>, public GameFramework::IControl {
public:
    std::int32_t RedDotTest1Count = 0;
    std::int32_t RedDotTest2Count = 0;
    // Ids of timers that a test sets up; the keys remove them.
    std::int32_t Timer1 = 0;
    std::int32_t Timer2 = 0;
    std::int32_t Timer3 = 0;

    bool ActiveUpdate() const override { return activeUpdate_; }
    void ActiveUpdate(bool active) override { activeUpdate_ = active; }
    void OnInit() override;
    void Updata(float elapseSeconds, float realElapseSeconds) override;
    void OnDispose() override;

    // Callbacks for the timers a test sets up; each writes one engine log line.
    void Complete();
    void EverM();
    void EverySce();
    void EverSce();

private:
    bool activeUpdate_ = false;
};

}  // namespace GameName
