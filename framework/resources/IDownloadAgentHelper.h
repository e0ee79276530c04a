/*
 * Declares the contract between a download agent and whatever carries out its transfer. The agent
 * attaches handlers for four events and starts a transfer with one of the Download overloads;
 * these return nothing, so data, progress and outcome come back through the events.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "engine/Delegate.h"
#include "framework/resources/DownloadAgentHelperEventArgs.h"

namespace GameFramework {

using DownloadAgentHelperUpdateBytesHandler =
    engine::Delegate<void(DownloadAgentHelperUpdateBytesEventArgs&)>;
using DownloadAgentHelperUpdateLengthHandler =
    engine::Delegate<void(DownloadAgentHelperUpdateLengthEventArgs&)>;
using DownloadAgentHelperCompleteHandler = engine::Delegate<void(DownloadAgentHelperCompleteEventArgs&)>;
using DownloadAgentHelperErrorHandler = engine::Delegate<void(DownloadAgentHelperErrorEventArgs&)>;

// Runs one engine request at a time for a download agent: it reports every received chunk (its
// bytes, then its length) and the end once, as complete or error.
class IDownloadAgentHelper {
public:
    virtual ~IDownloadAgentHelper() = default;

    // Handlers are added by value, so an implementation can move them into its storage, and
    // removed by const reference.
    virtual void AddDownloadAgentHelperUpdateBytes(DownloadAgentHelperUpdateBytesHandler handler) = 0;
    virtual void RemoveDownloadAgentHelperUpdateBytes(
        const DownloadAgentHelperUpdateBytesHandler& handler) = 0;
    virtual void AddDownloadAgentHelperUpdateLength(DownloadAgentHelperUpdateLengthHandler handler) = 0;
    virtual void RemoveDownloadAgentHelperUpdateLength(
        const DownloadAgentHelperUpdateLengthHandler& handler) = 0;
    virtual void AddDownloadAgentHelperComplete(DownloadAgentHelperCompleteHandler handler) = 0;
    virtual void RemoveDownloadAgentHelperComplete(const DownloadAgentHelperCompleteHandler& handler) = 0;
    virtual void AddDownloadAgentHelperError(DownloadAgentHelperErrorHandler handler) = 0;
    virtual void RemoveDownloadAgentHelperError(const DownloadAgentHelperErrorHandler& handler) = 0;
    // std::any accepts nearly any copyable value, so a number passed as the only extra argument
    // becomes userData, not a position: Download(uri, 100) picks this overload.
    virtual void Download(const std::string& downloadUri, const std::any& userData) = 0;
    virtual void Download(const std::string& downloadUri, std::int64_t fromPosition,
                          const std::any& userData) = 0;
    // A range needs all four arguments. Download(uri, 100, 200) picks the overload above, with 100
    // as fromPosition and 200 as userData.
    virtual void Download(const std::string& downloadUri, std::int64_t fromPosition, std::int64_t toPosition,
                          const std::any& userData) = 0;
    virtual void Reset() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace GameFramework
