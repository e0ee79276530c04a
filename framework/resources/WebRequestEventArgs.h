/*
 * Holds the records that a request's callback receives at start, success and failure. The shared
 * base keeps the serial number, the address and the user data. Each Create sets these through Fill
 * and then adds its own payload, if it has one; a class with a payload extends Clear so that the
 * payload goes together with the base fields.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameFrameworkEventArgs.h"

namespace GameFramework {

// What a request's result callback receives: kind 0 with a WebRequestStartEventArgs, 1 with a
// WebRequestSuccessEventArgs, 2 with a WebRequestFailureEventArgs. The record is cleared when the
// callback returns, so a callback copies what it keeps.
class WebRequestBaseEventArgs : public GameFrameworkEventArgs {
public:
    // Returns the base fields to their just-built state. Resetting the any also destroys the value
    // it holds, so a shared pointer stored there gives up its share.
    void Clear() override {
        SerialId = 0;
        WebRequestUri.clear();
        UserData.reset();
    }

    int SerialId = 0;
    std::string WebRequestUri;
    // Read it with any_cast to the exact type stored; the pointer form gives null on another type
    // or when no user data was passed.
    std::any UserData;

protected:
    void Fill(int serialId, std::string webRequestUri, std::any userData) {
        SerialId = serialId;
        WebRequestUri = std::move(webRequestUri);
        UserData = std::move(userData);
    }
};

// Adds no payload, so the base Clear is enough.
class WebRequestStartEventArgs final : public WebRequestBaseEventArgs {
public:
    static std::shared_ptr<WebRequestStartEventArgs> Create(int serialId, std::string webRequestUri,
                                                            std::any userData) {
        auto args = std::make_shared<WebRequestStartEventArgs>();
        args->Fill(serialId, std::move(webRequestUri), std::move(userData));
        return args;
    }
};

class WebRequestSuccessEventArgs final : public WebRequestBaseEventArgs {
public:
    static std::shared_ptr<WebRequestSuccessEventArgs> Create(int serialId, std::string webRequestUri,
                                                              std::vector<std::uint8_t> bytes,
                                                              std::any userData) {
        auto args = std::make_shared<WebRequestSuccessEventArgs>();
        args->Fill(serialId, std::move(webRequestUri), std::move(userData));
        args->bytes_ = std::move(bytes);
        return args;
    }
    // The bytes are emptied by Clear, so keep a copy of the vector, not this reference.
    const std::vector<std::uint8_t>& GetWebResponseBytes() const { return bytes_; }
    void Clear() override {
        WebRequestBaseEventArgs::Clear();
        bytes_.clear();
    }

private:
    std::vector<std::uint8_t> bytes_;
};

class WebRequestFailureEventArgs final : public WebRequestBaseEventArgs {
public:
    static std::shared_ptr<WebRequestFailureEventArgs> Create(int serialId, std::string webRequestUri,
                                                              std::string errorMessage, std::any userData) {
        auto args = std::make_shared<WebRequestFailureEventArgs>();
        args->Fill(serialId, std::move(webRequestUri), std::move(userData));
        args->ErrorMessage = std::move(errorMessage);
        return args;
    }
    void Clear() override {
        WebRequestBaseEventArgs::Clear();
        ErrorMessage.clear();
    }

    // The text passed on by the agent, which is "Timeout" when the task's time ran out.
    std::string ErrorMessage;
};

}  // namespace GameFramework
