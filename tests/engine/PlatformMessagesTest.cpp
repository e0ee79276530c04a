/*
 * Checks how messages sent to scene objects by name are queued, delivered and dropped. A test
 * builds objects with receivers, calls Send, which leaves the message pending, and then runs a
 * frame with h.Step() so that the queue is worked off in the platform step. The receivers write
 * what they get into the running test's vector through a shared pointer, together with the frame
 * and step, so that the expectations can check both order and time.
 */
#include "engine/PlatformMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::PlatformMessages;
using ::testing::ElementsAre;

// Points at the running test's vector from SetUp to TearDown. Components are created by the engine
// and have no other way to reach the fixture; a ping outside that span would dereference null.
std::vector<std::string>* g_received = nullptr;

// Takes "ping" (and "selfDestroy", which removes its object) and notes when it got it.
class Pinged : public engine::Component, public engine::MessageReceiver {
public:
    std::string label = "a";
    std::vector<std::string> sendOnPing;

    bool ReceiveMessage(std::string_view method, const std::string& text) override {
        if (method == "selfDestroy") {
            // This destroys the component whose method is running, so nothing may touch a member
            // afterwards; hence the return straight away.
            engine::DestroyImmediate(GetObject());
            return true;
        }
        if (method != "ping") {
            return false;
        }
        // Builds for example "a:1@2/N": label a, text 1, frame 2, N the number of the current
        // step.
        g_received->push_back(label + ":" + text + "@" + std::to_string(engine::Time::FrameCount()) + "/" +
                              std::to_string(static_cast<int>(engine::Loop::CurrentStep())));
        for (const std::string& again : sendOnPing) {
            PlatformMessages::Send(GetObject()->Name(), "ping", again);
        }
        return true;
    }
};

class Plain : public engine::Component {};

class PlatformMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { g_received = &received; }
    void TearDown() override { g_received = nullptr; }

    // A persistent object with receivers labelled as given.
    static engine::SceneObject* Receiver(const std::string& name, std::vector<std::string> labels) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        engine::MarkPersistent(object);
        for (const std::string& label : labels) {
            // A component that is no receiver sits before each Pinged, so delivery has to skip it
            // and go on to the next one.
            object->AddComponent<Plain>();
            object->AddComponent<Pinged>()->label = label;
        }
        return object;
    }

    testing_support::Harness h;
    std::vector<std::string> received;
};

constexpr int kPlatformStep = static_cast<int>(engine::FrameStep::Platform);

TEST_F(PlatformMessagesTest, WaitsForTheNextPlatformStepAndReachesEveryReceiverInOrder) {
    Receiver("SDK", {"a", "b"});
    // Moves the frame counter to 1 first, so the messages sent below are delivered in frame 2.
    h.Step();
    PlatformMessages::Send("SDK", "ping", "1");
    PlatformMessages::Send("SDK", "ping", "2");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(PlatformMessages::PendingCount(), 2u);
    h.Step();
    const std::string at = "@2/" + std::to_string(kPlatformStep);
    // The first message reaches both receivers before the second one reaches any.
    EXPECT_THAT(received, ElementsAre("a:1" + at, "b:1" + at, "a:2" + at, "b:2" + at));
    EXPECT_EQ(PlatformMessages::PendingCount(), 0u);
}

TEST_F(PlatformMessagesTest, AMessageSentWhileDeliveringWaitsForTheNextFrame) {
    Receiver("SDK", {"a"})->GetComponent<Pinged>()->sendOnPing = {"again"};
    PlatformMessages::Send("SDK", "ping", "first");
    h.Step();
    ASSERT_EQ(received.size(), 1u);
    // The ping sent from inside the delivery is pending, not delivered in the same pass.
    EXPECT_EQ(PlatformMessages::PendingCount(), 1u);
    h.Step();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].substr(0, 8), "a:again@");
}

TEST_F(PlatformMessagesTest, UndeliverableMessagesAreDroppedWithAWarning) {
    Receiver("SDK", {"a"});
    // Only objects that survive scene loads take platform messages.
    engine::SceneObject::Create("InScene")->AddComponent<Pinged>();
    engine::SceneObject* inactive = Receiver("Sleeping", {"s"});
    inactive->SetActive(false);
    testing_support::LogCapture log;
    PlatformMessages::Send("Nobody", "ping", "x");
    PlatformMessages::Send("InScene", "ping", "x");
    PlatformMessages::Send("Sleeping", "ping", "x");
    PlatformMessages::Send("SDK", "unknownMethod", "x");
    h.Step();
    EXPECT_TRUE(received.empty());
    // One warning for each send: unknown name, object not persistent, object inactive, method
    // refused by its receiver.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 4u);
    EXPECT_TRUE(log.Contains("\"SDK\" has no receiver for unknownMethod"));
    EXPECT_EQ(PlatformMessages::PendingCount(), 0u);
}

TEST_F(PlatformMessagesTest, AReceiverThatRemovesItsObjectEndsTheDelivery) {
    engine::SceneObject* object = Receiver("SDK", {"a"});
    // A second receiver stands behind the one that destroys the object, so the delivery still has
    // a component ahead of it when the object goes.
    object->AddComponent<Pinged>()->label = "b";
    PlatformMessages::Send("SDK", "selfDestroy", "");
    h.Step();
    EXPECT_EQ(engine::SceneObject::Find("SDK"), nullptr);
    EXPECT_TRUE(received.empty());
}

TEST_F(PlatformMessagesTest, TheResetDropsWhatWaits) {
    PlatformMessages::Send("SDK", "ping", "x");
    // No frame runs between the send and the check, so a delivery cannot be what empties the
    // queue.
    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(PlatformMessages::PendingCount(), 0u);
}

}  // namespace
