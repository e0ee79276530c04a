#include "platform/Phone.h"

#include <utility>

#include "engine/Log.h"
#include "engine/PlatformMessages.h"
#include "engine/ResetRegistry.h"

namespace platform {
namespace {

struct PhoneState {
    DeviceProfile profile = DeviceProfile::Cooperative();
    std::size_t nextStartGameRequest = 0;
    std::vector<std::string> sent;
};

PhoneState& State() {
    static PhoneState state;
    return state;
}

void Send(std::string_view method, const std::string& text) {
    State().sent.push_back(std::string(kSdkObjectName) + "." + std::string(method) + "(" + text + ")");
    engine::PlatformMessages::Send(std::string(kSdkObjectName), std::string(method), text);
}

}  // namespace

TOWER_REGISTER_RESET(Phone, [] { State() = PhoneState{}; })

const DeviceProfile& Phone::Profile() {
    return State().profile;
}

void Phone::UseProfile(DeviceProfile profile) {
    PhoneState& state = State();
    state.profile = std::move(profile);
    state.nextStartGameRequest = 0;
}

bool Phone::UseProfile(std::string_view json) {
    std::string error;
    std::optional<DeviceProfile> profile = DeviceProfile::Parse(json, error);
    if (!profile) {
        engine::Log::Error("Phone: the device profile is not used: " + error);
        return false;
    }
    UseProfile(std::move(*profile));
    return true;
}

void Phone::StartGameActionStored() {
    PhoneState& state = State();
    if (state.nextStartGameRequest >= state.profile.startGameRequests.size()) {
        return;
    }
    Send(kStartGameCallback, state.profile.startGameRequests[state.nextStartGameRequest++]);
}

const std::vector<std::string>& Phone::SentMessages() {
    return State().sent;
}

}  // namespace platform
