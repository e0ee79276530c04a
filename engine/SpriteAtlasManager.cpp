/*
 * Passes requests for atlases to registered handlers and hands the result to the callers waiting
 * for it. RequestAtlas first tries FindLoaded, then joins an open request for the tag, and
 * otherwise opens one and asks the handlers. Their answer comes back through Deliver, during the
 * call or later. All of this shares one unlocked state.
 */
#include "engine/SpriteAtlasManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {

struct AtlasState {
    std::vector<SpriteAtlasManager::RequestHandler> handlers;
    std::map<std::string, std::weak_ptr<SpriteAtlas>, std::less<>> loaded;
    // A tag has an entry here exactly while its request is open; the entry holds the callers still
    // waiting.
    std::map<std::string, std::vector<SpriteAtlasManager::Delivery>, std::less<>> open;
};

AtlasState& State() {
    static AtlasState state;
    return state;
}

void Deliver(const std::string& tag, const std::shared_ptr<SpriteAtlas>& atlas) {
    AtlasState& state = State();
    const auto it = state.open.find(tag);
    // The request is already answered or was reset, so this atlas is neither passed on nor
    // remembered.
    if (it == state.open.end()) {
        return;
    }
    // The waiters are taken out and the entry erased before any callback runs, so that a callback
    // may request the same tag again without changing the list being walked.
    std::vector<SpriteAtlasManager::Delivery> waiting = std::move(it->second);
    state.open.erase(it);
    if (atlas && !atlas->IsDestroyed()) {
        state.loaded[tag] = atlas;
    }
    for (const auto& onReady : waiting) {
        if (onReady) {
            onReady(atlas);
        }
    }
}

}  // namespace

void SpriteAtlasManager::AddAtlasRequested(RequestHandler handler) {
    if (handler) {
        State().handlers.push_back(std::move(handler));
    }
}

void SpriteAtlasManager::RemoveAtlasRequested(const RequestHandler& handler) {
    auto& handlers = State().handlers;
    // One match is removed, so a handler added twice stays registered once.
    const auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it != handlers.end()) {
        handlers.erase(it);
    }
}

int SpriteAtlasManager::HandlerCount() {
    return static_cast<int>(State().handlers.size());
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::FindLoaded(std::string_view tag) {
    AtlasState& state = State();
    const auto it = state.loaded.find(tag);
    if (it == state.loaded.end()) {
        return nullptr;
    }
    std::shared_ptr<SpriteAtlas> atlas = it->second.lock();
    if (!atlas || atlas->IsDestroyed()) {
        // A dead entry is cleared on lookup, which lets the next RequestAtlas ask the handlers
        // anew.
        state.loaded.erase(it);
        return nullptr;
    }
    return atlas;
}

bool SpriteAtlasManager::IsRequestOpen(std::string_view tag) {
    return State().open.contains(tag);
}

void SpriteAtlasManager::RequestAtlas(const std::string& tag, Delivery onReady) {
    if (std::shared_ptr<SpriteAtlas> atlas = FindLoaded(tag)) {
        if (onReady) {
            onReady(std::move(atlas));
        }
        return;
    }
    AtlasState& state = State();
    if (const auto it = state.open.find(tag); it != state.open.end()) {
        it->second.push_back(std::move(onReady));
        return;
    }
    // The handlers are called from a copy, because one may add or remove handlers and so
    // invalidate iterators into state.handlers.
    std::vector<RequestHandler> handlers;
    for (const RequestHandler& handler : state.handlers) {
        if (handler.IsOwnerAlive()) {
            handlers.push_back(handler);
        }
    }
    if (handlers.empty()) {
        Log::Warning("SpriteAtlasManager: nothing answers the request for the atlas '" + tag + "'");
        if (onReady) {
            onReady(nullptr);
        }
        return;
    }
    // The request must be open before the first handler runs, as a handler may deliver within its
    // call. An empty onReady is stored too, and Deliver skips it.
    state.open[tag].push_back(std::move(onReady));
    for (const RequestHandler& handler : handlers) {
        if (!IsRequestOpen(tag)) {
            break;
        }
        // An earlier handler may have ended the life of this one's owner.
        if (!handler.IsOwnerAlive()) {
            continue;
        }
        // The tag is captured by value because the delivery can outlive this call.
        handler(tag, [tag](std::shared_ptr<SpriteAtlas> atlas) { Deliver(tag, atlas); });
    }
}

// Callers waiting on open requests are dropped here without being called.
TOWER_REGISTER_RESET(
    EngineSpriteAtlasManager, [] { State() = AtlasState(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
