/*
 * Defines the four messages a download helper sends its agent: bytes received, length gained,
 * transfer complete and transfer failed. Create fills a record, the handlers read it, and Clear
 * returns it to its default values. A chunk is normally reported twice, once as bytes to write and
 * once as a length to count, and the agent compares the two sums at completion.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "framework/core/GameFrameworkEventArgs.h"

namespace GameFramework {

// A received chunk. It views the engine's buffer, valid only while the handlers run.
class DownloadAgentHelperUpdateBytesEventArgs final : public GameFrameworkEventArgs {
public:
    static std::shared_ptr<DownloadAgentHelperUpdateBytesEventArgs> Create(
        std::span<const std::uint8_t> bytes, std::int64_t offset, std::int64_t length);
    std::span<const std::uint8_t> GetBytes() const { return bytes_; }
    std::int64_t Offset() const { return offset_; }
    std::int64_t Length() const { return length_; }
    // Drops the view, not the bytes, which belong to the sender.
    void Clear() override {
        bytes_ = {};
        offset_ = 0;
        length_ = 0;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::int64_t offset_ = 0;
    std::int64_t length_ = 0;
};

// Carries the gain since the last report, not a running total; the agent adds it up.
class DownloadAgentHelperUpdateLengthEventArgs final : public GameFrameworkEventArgs {
public:
    static std::shared_ptr<DownloadAgentHelperUpdateLengthEventArgs> Create(std::int64_t deltaLength);
    std::int64_t DeltaLength() const { return deltaLength_; }
    void Clear() override { deltaLength_ = 0; }

private:
    std::int64_t deltaLength_ = 0;
};

// Carries the length of the whole body, which replaces the agent's running sum before the check
// against the bytes written.
class DownloadAgentHelperCompleteEventArgs final : public GameFrameworkEventArgs {
public:
    static std::shared_ptr<DownloadAgentHelperCompleteEventArgs> Create(std::int64_t length);
    std::int64_t Length() const { return length_; }
    void Clear() override { length_ = 0; }

private:
    std::int64_t length_ = 0;
};

class DownloadAgentHelperErrorEventArgs final : public GameFrameworkEventArgs {
public:
    static std::shared_ptr<DownloadAgentHelperErrorEventArgs> Create(bool deleteDownloading,
                                                                     std::string errorMessage) {
        // Nothing is checked here: an empty message is accepted and passed on.
        auto args = std::make_shared<DownloadAgentHelperErrorEventArgs>();
        args->DeleteDownloading = deleteDownloading;
        args->ErrorMessage = std::move(errorMessage);
        return args;
    }
    void Clear() override {
        DeleteDownloading = false;
        ErrorMessage.clear();
    }

    bool DeleteDownloading = false;
    std::string ErrorMessage;
};

}  // namespace GameFramework
