#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/PlatformCall.h"

namespace platform {

// The SDK object and the start-game callback, as the phone side names them when it sends.
inline constexpr std::string_view kSdkObjectName = "QRXSDKManager";
inline constexpr std::string_view kStartGameCallback = "startGameCallback";

// One call that reached the phone, with its arguments' texts (ArgText).
struct PhoneCall {
    std::string className;
    std::string method;
    std::vector<std::pair<std::string, std::string>> args;

    // "class.method(name=value,...)".
    std::string Text() const;
};

// The one stand-in phone side. It answers the bridge's static calls from its device profile and
// sends the platform's messages to the SDK object (through engine::PlatformMessages, so they
// arrive at step 3 of a later frame):
// - a query answers from the profile: its feature states and device values by method name, the
//   online parameters ("getOnlineConfigParams", "getOnlineConfigParamsByAppVer"; absent ones are
//   null), the channel ("getAppChannel", "getAppChannelId"), the first-install and build times
//   ("getFirstInstallTime", "getAppBuildTime"); a query the profile does not answer gets the
//   neutral value (false, 0, 0.0, null text);
// - "setAppDebugStatic" and "setAppChannelId" change what the matching query answers;
// - a call that the profile's ads, videos, purchases or dialogs name sends their replies, each
//   after its delay in real time;
// - each time the bridge says that its start-game action is stored, the hub sends its next
//   start-game request from the profile, if one is left.
// It notes every call in its call log for tests and writes no log line itself. The cooperative
// profile is in use until another is put in place; the reset between tests returns to it, and
// drops the call log, the scripted answers and the replies not yet sent. Main thread only.
class Phone {
public:
    static const DeviceProfile& Profile();
    // Puts a profile in place; the hub starts again from its first request.
    static void UseProfile(DeviceProfile profile);
    // The same from a JSON text; a text that is not a profile is refused (one error line, false)
    // and the profile stays.
    static bool UseProfile(std::string_view json);

    // A static call of the bridge.
    static PlatformResult CallStatic(const PlatformCall& call);
    // Answers the method with `answer` from now on, whatever the profile says (tests).
    static void Script(std::string method, PlatformResult answer);

    // The calls that reached the phone, oldest first.
    static const std::vector<PhoneCall>& Calls();
    static std::vector<std::string> CallTexts();
    static void ClearCalls();

    // Sends the platform's message to the SDK object now.
    static void Send(std::string_view method, std::string text);
    // The bridge has stored its start-game action.
    static void StartGameActionStored();
    // Every message sent, as "object.method(text)", oldest first.
    static const std::vector<std::string>& SentMessages();
    // Replies waiting for their delay.
    static std::size_t PendingReplies();
};

// The phone as the bridge's platform side.
class PhoneSide final : public IPlatformSide {
public:
    PlatformResult CallStatic(const PlatformCall& call) override { return Phone::CallStatic(call); }
};

}  // namespace platform
