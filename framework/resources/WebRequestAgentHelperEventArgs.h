/*
 * Carries a helper's outcome to its agent, either as response bytes or as an error text. Create
 * builds a shared record and moves the payload into it, so a caller that passes a temporary pays
 * for no copy. Clear empties the payload in place.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameFrameworkEventArgs.h"

namespace GameFramework {

// A web request helper's answer: the response bytes.
class WebRequestAgentHelperCompleteEventArgs final : public GameFrameworkEventArgs {
public:
    static std::shared_ptr<WebRequestAgentHelperCompleteEventArgs> Create(std::vector<std::uint8_t> bytes) {
        auto args = std::make_shared<WebRequestAgentHelperCompleteEventArgs>();
        args->bytes_ = std::move(bytes);
        return args;
    }
    // Refers into the record: it must not outlive the record, and after Clear it shows an empty
    // vector.
    const std::vector<std::uint8_t>& GetWebResponseBytes() const { return bytes_; }
    void Clear() override { bytes_.clear(); }

private:
    std::vector<std::uint8_t> bytes_;
};

// A web request helper's failure: the engine's error text.
class WebRequestAgentHelperErrorEventArgs final : public GameFrameworkEventArgs {
public:
    static std::shared_ptr<WebRequestAgentHelperErrorEventArgs> Create(std::string errorMessage) {
        auto args = std::make_shared<WebRequestAgentHelperErrorEventArgs>();
        args->ErrorMessage = std::move(errorMessage);
        return args;
    }
    void Clear() override { ErrorMessage.clear(); }

    std::string ErrorMessage;
};

}  // namespace GameFramework
