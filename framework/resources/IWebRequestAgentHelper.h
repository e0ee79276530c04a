#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "framework/resources/WebRequestAgentHelperEventArgs.h"

namespace GameFramework {

using WebRequestAgentHelperCompleteHandler = engine::Delegate<void(WebRequestAgentHelperCompleteEventArgs&)>;
using WebRequestAgentHelperErrorHandler = engine::Delegate<void(WebRequestAgentHelperErrorEventArgs&)>;

// Drives one engine web request at a time for a web request agent and reports its end once,
// through the complete or the error event.
class IWebRequestAgentHelper {
public:
    using Headers = std::map<std::string, std::string>;

    virtual ~IWebRequestAgentHelper() = default;

    virtual void AddWebRequestAgentHelperComplete(WebRequestAgentHelperCompleteHandler handler) = 0;
    virtual void RemoveWebRequestAgentHelperComplete(const WebRequestAgentHelperCompleteHandler& handler) = 0;
    virtual void AddWebRequestAgentHelperError(WebRequestAgentHelperErrorHandler handler) = 0;
    virtual void RemoveWebRequestAgentHelperError(const WebRequestAgentHelperErrorHandler& handler) = 0;
    // A GET; `headers` may be null.
    virtual void Request(const std::string& uri, const Headers* headers) = 0;
    // A POST of the raw bytes.
    virtual void Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                         const Headers* headers) = 0;
    virtual void Reset() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace GameFramework
