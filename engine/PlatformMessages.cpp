/*
 * Holds messages in one shared queue and hands them out as a batch when the loop reaches its
 * platform step. Sending only appends; the target is looked up by name at delivery, so an object
 * made in between can still receive. A static initializer hooks the delivery into the loop, and a
 * reset empties the queue.
 */
#include "engine/PlatformMessages.h"

#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string text;
};

// A function-local static is built at first use, so the queue is ready however early the first
// call comes.
std::vector<Message>& Pending() {
    static std::vector<Message> pending;
    return pending;
}

SceneObject* FindPersistentRoot(const std::string& name) {
    for (SceneObject* object : SceneManager::PersistentScene().RootObjects()) {
        if (object->Name() == name && object->ActiveInHierarchy() && !object->IsDestroyed()) {
            return object;
        }
    }
    return nullptr;
}

void Deliver(const Message& message) {
    SceneObject* object = FindPersistentRoot(message.objectName);
    if (object == nullptr) {
        Log::Warning("PlatformMessages: no object \"" + message.objectName + "\" for " + message.method);
        return;
    }
    // Taken first, as a receiver may add or destroy components.
    std::vector<Ref<Component>> receivers;
    for (int i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        if (dynamic_cast<MessageReceiver*>(component) != nullptr) {
            receivers.emplace_back(component);
        }
    }
    // Tested before each receiver, so the remaining ones are skipped once an earlier one has
    // destroyed the object.
    const Ref<SceneObject> target(object);
    bool taken = false;
    for (const Ref<Component>& ref : receivers) {
        Component* component = ref.Get();
        if (!target || component == nullptr || component->IsDestroyed()) {
            continue;
        }
        // The call stands left of the ||, so later receivers still get the message after one has
        // taken it; swapped, the short circuit would stop at the first taker.
        taken =
            dynamic_cast<MessageReceiver*>(component)->ReceiveMessage(message.method, message.text) || taken;
    }
    if (!taken) {
        Log::Warning("PlatformMessages: \"" + message.objectName + "\" has no receiver for " +
                     message.method);
    }
}

[[maybe_unused]] const bool kPump =
    (Loop::AddSystem(FrameStep::Platform, "platform messages", [] { PlatformMessages::DeliverPending(); }),
     true);

}  // namespace

TOWER_REGISTER_RESET(
    PlatformMessages, [] { Pending().clear(); }, ResetRegistry::kEnginePhase)

void PlatformMessages::Send(std::string objectName, std::string method, std::string text) {
    Pending().push_back({std::move(objectName), std::move(method), std::move(text)});
}

std::size_t PlatformMessages::PendingCount() {
    return Pending().size();
}

void PlatformMessages::DeliverPending() {
    // Emptied before the loop: a receiver that sends appends to a new list, not to the vector
    // being walked, whose iterators a push could invalidate.
    const std::vector<Message> batch = std::exchange(Pending(), {});
    for (const Message& message : batch) {
        Deliver(message);
    }
}

}  // namespace engine
