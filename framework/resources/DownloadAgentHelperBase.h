#pragma once

#include "engine/Component.h"
#include "framework/resources/IDownloadAgentHelper.h"

namespace GameFramework {

// The engine component behind a download agent; its object survives scene loads.
class DownloadAgentHelperBase : public engine::Component, public IDownloadAgentHelper {
public:
    // The answer that also deletes a partial temporary file.
    static constexpr long RangeNotSatisfiableErrorCode = 416;

protected:
    void Awake() override;
};

}  // namespace GameFramework
