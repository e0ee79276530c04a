#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DeviceProfile.h"

namespace platform {

// The SDK object and the start-game callback, as the phone side names them when it sends.
inline constexpr std::string_view kSdkObjectName = "QRXSDKManager";
inline constexpr std::string_view kStartGameCallback = "startGameCallback";

// The stand-in phone side: it sends the platform's messages to the SDK object (through
// engine::PlatformMessages, so they arrive at step 3 of a later frame) as its device profile
// says. For now that is the game hub's start-game request: each time the bridge tells the phone
// that its start-game action is stored, the hub sends its next request from the profile, if one
// is left. The cooperative profile is in use until another is put in place; the reset between
// tests returns to it. Main thread only.
class Phone {
public:
    static const DeviceProfile& Profile();
    // Puts a profile in place; the hub starts again from its first request.
    static void UseProfile(DeviceProfile profile);
    // The same from a JSON text; a text that is not a profile is refused (error line, false) and
    // the profile stays.
    static bool UseProfile(std::string_view json);

    // The bridge has stored its start-game action.
    static void StartGameActionStored();

    // Every message sent, as "object.method(text)", oldest first.
    static const std::vector<std::string>& SentMessages();
};

}  // namespace platform
