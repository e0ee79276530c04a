#pragma once

#include <memory>
#include <string>

namespace desktop {

// SDL's video, its font library and its PNG writer, started for as long as the session lives.
// Off-screen it runs on SDL's dummy video driver, which needs no display.
class SdlSession {
public:
    // Null, with SDL's reason in `error`, when a part cannot start.
    static std::unique_ptr<SdlSession> Start(bool offScreen, std::string& error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool OffScreen() const { return offScreen_; }

private:
    explicit SdlSession(bool offScreen) : offScreen_(offScreen) {}
    bool offScreen_;
};

}  // namespace desktop
