/*
 * Builds the records a download helper hands to its agent, checking the numbers first so that a
 * handler can use them without testing again. A bad value throws before a record is made.
 */
#include "framework/resources/DownloadAgentHelperEventArgs.h"

#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

std::shared_ptr<DownloadAgentHelperUpdateBytesEventArgs> DownloadAgentHelperUpdateBytesEventArgs::Create(
    std::span<const std::uint8_t> bytes, std::int64_t offset, std::int64_t length) {
    if (bytes.data() == nullptr) {
        throw GameFrameworkException("Create DownloadAgentHelperUpdateBytesEventArgs: Bytes is invalid.");
    }
    const auto size = static_cast<std::int64_t>(bytes.size());
    // An empty span with a non-null pointer is refused here too, since offset 0 is not below size
    // 0.
    if (offset < 0 || offset >= size) {
        throw GameFrameworkException("Create DownloadAgentHelperUpdateBytesEventArgs: Offset is invalid.");
    }
    // Subtracting avoids the overflow that offset + length could have. With 10 bytes and offset 6,
    // length 4 passes and 5 throws.
    if (length <= 0 || length > size - offset) {
        throw GameFrameworkException("Create DownloadAgentHelperUpdateBytesEventArgs: Length is invalid.");
    }
    auto args = std::make_shared<DownloadAgentHelperUpdateBytesEventArgs>();
    args->bytes_ = bytes;
    args->offset_ = offset;
    args->length_ = length;
    return args;
}

std::shared_ptr<DownloadAgentHelperUpdateLengthEventArgs> DownloadAgentHelperUpdateLengthEventArgs::Create(
    std::int64_t deltaLength) {
    if (deltaLength <= 0) {
        throw GameFrameworkException(
            "Create DownloadAgentHelperUpdateLengthEventArgs: Delta length is invalid.");
    }
    auto args = std::make_shared<DownloadAgentHelperUpdateLengthEventArgs>();
    args->deltaLength_ = deltaLength;
    return args;
}

std::shared_ptr<DownloadAgentHelperCompleteEventArgs> DownloadAgentHelperCompleteEventArgs::Create(
    std::int64_t length) {
    // Zero is allowed here, unlike in the length update: an empty file completes with 0 bytes.
    if (length < 0) {
        throw GameFrameworkException("DownloadAgentHelperCompleteEventArgs下载的长度是无效的");
    }
    auto args = std::make_shared<DownloadAgentHelperCompleteEventArgs>();
    args->length_ = length;
    return args;
}

}  // namespace GameFramework
