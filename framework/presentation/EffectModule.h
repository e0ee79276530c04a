#pragma once

#include "framework/core/GameFrameModule.h"

namespace GameFramework {

// UI, fly, line and scene effects made from the effect table and their templates.
class EffectModule final : public GameFrameModule {
public:
    int Priority() const override { return 20; }

protected:
    // Ready at once: the effect table arrives after start-up.
    void OnInit() override { CompleteInitialize(); }
    void OnStart() override {}
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    void OnShutdown() override {}
};

}  // namespace GameFramework
