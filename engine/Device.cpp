/*
 * Keeps the values behind Device and Screen in one process-wide record, which the setters
 * overwrite as given and the getters read back. The reset hook at the end puts the whole record
 * back to its defaults in the engine phase, so folders and platform set by a host have to be set
 * again after a reset.
 */
#include "engine/Device.h"

#include "engine/ResetRegistry.h"

namespace engine {
namespace {

struct DeviceState {
    std::string data;
    std::string persistent;
    std::string streaming;
    PlatformKind platform = PlatformKind::Android;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    int sleepTimeout = Screen::kSystemSetting;
};

// Built on the first call, so static initialisers elsewhere can use it in whatever order they run.
DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

const std::string& Device::DataFolder() {
    return State().data;
}

const std::string& Device::PersistentFolder() {
    return State().persistent;
}

const std::string& Device::StreamingFolder() {
    return State().streaming;
}

void Device::SetFolders(std::string data, std::string persistent, std::string streaming) {
    DeviceState& s = State();
    s.data = std::move(data);
    s.persistent = std::move(persistent);
    s.streaming = std::move(streaming);
}

PlatformKind Device::Platform() {
    return State().platform;
}

void Device::SetPlatform(PlatformKind kind) {
    State().platform = kind;
}

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

float Screen::Dpi() {
    return State().dpi;
}

void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}

int Screen::SleepTimeout() {
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(int seconds) {
    State().sleepTimeout = seconds;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

// Assigns into the existing record, so references handed out by the folder getters stay valid and
// then read as empty strings.
TOWER_REGISTER_RESET(
    EngineDevice, [] { State() = DeviceState{}; }, ResetRegistry::kEnginePhase)

}  // namespace engine
