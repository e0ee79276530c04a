#pragma once

namespace GameFramework {

// Where code reaches the services of another layer: those that the layer installs once from its
// own .cpp at start-up, or others put in place (tests); with none, the caller's defaults answer.
// Define one constinit at namespace scope, so that an install from another library's start-up
// code finds it ready, and reset it between tests, which returns to the start-up services.
template <class Services>
class ServiceSlot {
public:
    constexpr ServiceSlot() = default;

    Services& Get(Services& defaults) const { return installed_ != nullptr ? *installed_ : defaults; }

    void InstallAtStartUp(Services& services) {
        startUp_ = &services;
        installed_ = &services;
    }

    // Null puts none in place. Returns those replaced.
    Services* Install(Services* services) {
        Services* replaced = installed_;
        installed_ = services;
        return replaced;
    }

    void Reset() { installed_ = startUp_; }

private:
    Services* installed_ = nullptr;
    Services* startUp_ = nullptr;
};

}  // namespace GameFramework
