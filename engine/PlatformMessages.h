#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A component that takes messages sent to its object by method name, each with one text: the
// way the platform side answers the SDK bridge. Mixed into a Component.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // True when the component has the method (it has then taken the message).
    virtual bool ReceiveMessage(std::string_view method, const std::string& text) = 0;
};

// Messages from the platform side to named objects. A message waits for the next step 3
// (FrameStep::Platform), where it goes to the active root object of its name in the persistent
// scene: to every component there that is a MessageReceiver, in component order, until the
// object is gone. A message for an object that is not there, or that no component takes, is
// dropped with a warning line. A message sent while messages are being delivered waits for the
// next frame. Main thread only.
class PlatformMessages {
public:
    static void Send(std::string objectName, std::string method, std::string text);
    // Messages waiting for delivery.
    static std::size_t PendingCount();
    // Step 3's work: delivers what was sent before it began.
    static void DeliverPending();
};

}  // namespace engine
