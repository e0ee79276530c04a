#pragma once

#include "engine/Component.h"
#include "framework/resources/IWebRequestAgentHelper.h"

namespace GameFramework {

// The engine component behind a web request agent; its object survives scene loads.
class WebRequestAgentHelperBase : public engine::Component, public IWebRequestAgentHelper {
protected:
    void Awake() override;
};

}  // namespace GameFramework
