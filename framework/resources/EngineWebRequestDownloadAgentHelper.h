#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/WebRequest.h"
#include "framework/resources/DownloadAgentHelperBase.h"

namespace GameFramework {

// Runs one engine GET at a time whose body arrives in chunks of at most kBufferSize bytes, each
// reported as it arrives (step 4); the end is seen by the per-frame update, which raises complete
// with the received byte count or error (deleting the partial file only for a 416 answer).
class EngineWebRequestDownloadAgentHelper final : public DownloadAgentHelperBase {
public:
    static constexpr std::size_t kBufferSize = 4096;

    void AddDownloadAgentHelperUpdateBytes(DownloadAgentHelperUpdateBytesHandler handler) override;
    void RemoveDownloadAgentHelperUpdateBytes(const DownloadAgentHelperUpdateBytesHandler& handler) override;
    void AddDownloadAgentHelperUpdateLength(DownloadAgentHelperUpdateLengthHandler handler) override;
    void RemoveDownloadAgentHelperUpdateLength(
        const DownloadAgentHelperUpdateLengthHandler& handler) override;
    void AddDownloadAgentHelperComplete(DownloadAgentHelperCompleteHandler handler) override;
    void RemoveDownloadAgentHelperComplete(const DownloadAgentHelperCompleteHandler& handler) override;
    void AddDownloadAgentHelperError(DownloadAgentHelperErrorHandler handler) override;
    void RemoveDownloadAgentHelperError(const DownloadAgentHelperErrorHandler& handler) override;
    void Download(const std::string& downloadUri, const std::any& userData) override;
    void Download(const std::string& downloadUri, std::int64_t fromPosition,
                  const std::any& userData) override;
    void Download(const std::string& downloadUri, std::int64_t fromPosition, std::int64_t toPosition,
                  const std::any& userData) override;
    void Reset() override;
    void Shutdown() override;

    const std::shared_ptr<engine::WebRequest>& CurrentRequest() const { return request_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool HasHandlers() const;
    void Send(const std::string& downloadUri, const std::string& range);
    void Receive(const engine::WebRequest* request, std::span<const std::uint8_t> chunk);
    void Dispose();

    std::shared_ptr<engine::WebRequest> request_;
    bool disposed_ = false;
    std::vector<DownloadAgentHelperUpdateBytesHandler> updateBytesHandlers_;
    std::vector<DownloadAgentHelperUpdateLengthHandler> updateLengthHandlers_;
    std::vector<DownloadAgentHelperCompleteHandler> completeHandlers_;
    std::vector<DownloadAgentHelperErrorHandler> errorHandlers_;
};

}  // namespace GameFramework
