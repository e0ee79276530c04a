#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Delegate.h"
#include "engine/SpriteAtlas.h"

namespace engine {

// The sprite-atlas request event. Atlases are not loaded by the engine itself: when something
// needs the atlas of a tag that is not loaded, the engine raises a request (tag, deliver) to the
// handlers that content code registers, and a handler loads the atlas its own way and calls
// `deliver` with it (or with null when it cannot).
//
// An atlas counts as loaded while something keeps it and it is not destroyed; the manager itself
// only remembers it weakly.
class SpriteAtlasManager {
public:
    using Delivery = std::function<void(std::shared_ptr<SpriteAtlas> atlas)>;
    using RequestHandler = Delegate<void(const std::string& tag, Delivery deliver)>;

    // A handler added twice is asked twice; handlers whose owner is gone are skipped.
    static void AddAtlasRequested(RequestHandler handler);
    static void RemoveAtlasRequested(const RequestHandler& handler);
    static int HandlerCount();

    // Something needs the atlas of `tag`; `onReady` (optional) gets it. A loaded atlas of the tag
    // answers at once. Otherwise, unless a request for the tag is already open, the handlers are
    // asked in the order they were added, until one has delivered; the first delivery answers
    // every waiter of the tag (null when the handler could not load it) and closes the request;
    // later deliveries are ignored. With no handler there is a warning line and `onReady` gets
    // null at once.
    static void RequestAtlas(const std::string& tag, Delivery onReady = {});
    // The loaded atlas delivered for `tag`, or null.
    static std::shared_ptr<SpriteAtlas> FindLoaded(std::string_view tag);
    static bool IsRequestOpen(std::string_view tag);
};

}  // namespace engine
