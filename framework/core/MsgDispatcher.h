#pragma once

#include <any>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Delegate.h"

namespace GameFramework {

// A message's arguments: bools, ints, 64-bit ints, std::string texts, records. Listeners get null
// when the message was sent without arguments.
using MsgArgs = std::vector<std::any>;
using EventHandler = engine::Delegate<void(const MsgArgs* args)>;

// The argument at `index` when it is there and holds a T; null otherwise.
template <class T>
const T* MsgArg(const MsgArgs* args, std::size_t index) {
    if (args == nullptr || index >= args->size()) {
        return nullptr;
    }
    return std::any_cast<T>(&(*args)[index]);
}

// Messages by name (exact, case-sensitive) to listeners in the order they were added. A send
// calls the listeners that the name had when the send began: one added meanwhile waits for the
// next send, one removed meanwhile is still called. Listeners whose engine owner is gone are
// skipped. Sends may nest. Main thread only.
class MsgDispatcher {
public:
    // Appends the listener, repeats included; an empty delegate is not added.
    static void AddEventListener(std::string_view name, EventHandler listener);
    // Removes the last occurrence of the listener; a name left without listeners leaves the table.
    static void RemoveEventListener(std::string_view name, const EventHandler& listener);
    static void SendMessage(std::string_view name);
    // Every listener gets the same array.
    static void SendMessage(std::string_view name, const MsgArgs& args);
    // Sends a copy of `args` with the name appended as a std::string.
    static void SendMessageGetKey(std::string_view name, const MsgArgs& args);
    static bool HasEventListener(std::string_view name);
    // Drops every listener of every name.
    static void ClearEvent();
};

}  // namespace GameFramework
