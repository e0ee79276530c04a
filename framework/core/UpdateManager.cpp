/*
 * Runs registered handlers from one persistent component: Update calls the force list and then the
 * ordinary list, FixedUpdate the fixed list. Additions enter their list at once, while removals
 * are queued and applied at the start of the next unpaused Update. A list being run is never
 * altered, because writers replace it with a copy, and a shared flag tells the running pass that a
 * handler has destroyed the manager.
 */
#include "framework/core/UpdateManager.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/PersistentObject.h"
#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"

namespace GameFramework {
namespace {

engine::Ref<UpdateManager>& InstanceRef() {
    static engine::Ref<UpdateManager> instance;
    return instance;
}

// Removes one occurrence, so a handler added twice stays registered once.
template <class List>
bool EraseFirst(List& list, const UpdateHandle& handler) {
    const auto it = std::find(list.begin(), list.end(), handler);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

}  // namespace

TOWER_REGISTER_RESET(UpdateManager, [] { InstanceRef() = nullptr; })

UpdateManager* UpdateManager::Instance() {
    engine::Ref<UpdateManager>& instance = InstanceRef();
    if (UpdateManager* live = instance.Get()) {
        return live;
    }
    UpdateManager* manager = engine::FindOrAddPersistent<UpdateManager>("UpdateManager");
    instance = manager;
    return manager;
}

int UpdateManager::AddHandle(UpdateHandle handler) {
    UpdateManager* self = Instance();
    return self->Register(self->HandleList, std::move(handler));
}

int UpdateManager::AddForceHandle(UpdateHandle handler) {
    UpdateManager* self = Instance();
    return self->Register(self->ForceHandleList, std::move(handler));
}

int UpdateManager::AddFixedHandle(UpdateHandle handler) {
    UpdateManager* self = Instance();
    return self->Register(self->FixedUpdateHandle, std::move(handler));
}

void UpdateManager::RemoveHandle(const UpdateHandle& handler) {
    // Without a live component nothing is registered, so there is nothing to remove.
    UpdateManager* self = InstanceRef().Get();
    // Queued without duplicates: two requests for one handler before the next Update take away a
    // single registration.
    if (self != nullptr && std::find(self->pendingHandlers_.begin(), self->pendingHandlers_.end(), handler) ==
                               self->pendingHandlers_.end()) {
        self->pendingHandlers_.push_back(handler);
    }
}

void UpdateManager::RemoveHandleById(int id) {
    UpdateManager* self = InstanceRef().Get();
    if (self != nullptr &&
        std::find(self->pendingIds_.begin(), self->pendingIds_.end(), id) == self->pendingIds_.end()) {
        self->pendingIds_.push_back(id);
    }
}

void UpdateManager::AddUpdateData(int id, std::string actionName, std::string handle) {
    UpdateManager* self = Instance();
    // An id already present keeps its first data; the new strings are discarded and the clash is
    // logged.
    const auto [it, added] =
        self->updateData_.try_emplace(id, UpdateData{std::move(actionName), std::move(handle)});
    if (!added) {
        CLog::Error("重复添加：" + std::to_string(id));
    }
}

// The pointer leads into updateData_, so don't keep it across an Update, which may erase the id.
const UpdateData* UpdateManager::FindUpdateData(int id) const {
    const auto it = updateData_.find(id);
    return it == updateData_.end() ? nullptr : &it->second;
}

// A pass under way holds its own reference to this flag and can read it after the manager is gone.
UpdateManager::~UpdateManager() {
    *gone_ = true;
}

// A use count above 1 means that a pass holds the list, so the change goes to a fresh copy and the
// pass keeps walking the old one.
std::vector<UpdateHandle>& UpdateManager::Writable(HandlerList& list) {
    if (list.use_count() > 1) {
        list = std::make_shared<std::vector<UpdateHandle>>(*list);
    }
    return *list;
}

int UpdateManager::Register(HandlerList& list, UpdateHandle handler) {
    const int id = NextId();
    // Ids wrap and so cannot show age; the rising order number does. The handler is copied here
    // before the next step moves it away.
    IndexDict.emplace(id, IndexEntry{handler, nextOrder_++});
    Writable(list).push_back(std::move(handler));
    return id;
}

int UpdateManager::NextId() {
    // A freed id is not reused until the counter wraps. The step past the largest int goes to 1
    // rather than overflowing; it is only reached with two billion ids in use.
    int candidate = lastId_ >= INT_MAX || lastId_ < 0 ? 1 : lastId_ + 1;
    // Steps over ids still in use: after a wrap with 1 and 2 taken, the result is 3.
    while (IndexDict.contains(candidate)) {
        candidate = candidate == INT_MAX ? 1 : candidate + 1;
    }
    lastId_ = candidate >= kIdWrap ? 0 : candidate;
    return candidate;
}

void UpdateManager::RemoveHandler(const UpdateHandle& handler) {
    // Looks before asking for a writable list, so a list without the handler is not copied
    // needlessly.
    const auto erase = [&handler](HandlerList& list) {
        return std::find(list->begin(), list->end(), handler) != list->end() &&
               EraseFirst(Writable(list), handler);
    };
    if (!erase(HandleList)) {
        erase(ForceHandleList);
    }
    erase(FixedUpdateHandle);
    auto first = IndexDict.end();
    for (auto it = IndexDict.begin(); it != IndexDict.end(); ++it) {
        // Picks the lowest order, the oldest entry, to match EraseFirst taking the earliest
        // occurrence. Of orders 4 and 9, 4 goes.
        if (it->second.handler == handler &&
            (first == IndexDict.end() || it->second.order < first->second.order)) {
            first = it;
        }
    }
    if (first != IndexDict.end()) {
        IndexDict.erase(first);
    }
}

bool UpdateManager::Run(const HandlerList& list) {
    // Most lists are empty most frames (fixed steps too): then nothing is held.
    if (list->empty()) {
        return true;
    }
    // Handlers appended during the pass go to a copy and wait for the next pass. A handler may
    // destroy the manager: the held list and flag outlive it, and nothing of it is read after.
    const HandlerList held = list;
    const std::shared_ptr<const bool> gone = gone_;
    for (const UpdateHandle& handler : *held) {
        // Tested just before the call, since an earlier handler in the pass may have ended this
        // one's owner.
        if (handler && handler.IsOwnerAlive()) {
            handler();
            if (*gone) {
                return false;
            }
        }
    }
    return true;
}

void UpdateManager::Update() {
    // A pause also holds back the queued removals until updates resume.
    if (isPause) {
        return;
    }
    if (!pendingIds_.empty()) {
        // Taken out first, so an id queued during this loop waits for the next Update instead of
        // changing the list being walked.
        const std::vector<int> ids = std::exchange(pendingIds_, {});
        for (const int id : ids) {
            const auto it = IndexDict.find(id);
            if (it != IndexDict.end()) {
                // A copy, because RemoveHandler erases index entries while still using the handler
                // it was given.
                const UpdateHandle handler = it->second.handler;
                RemoveHandler(handler);
                updateData_.erase(id);
            }
        }
    }
    if (!pendingHandlers_.empty()) {
        const std::vector<UpdateHandle> handlers = std::exchange(pendingHandlers_, {});
        for (const UpdateHandle& handler : handlers) {
            RemoveHandler(handler);
        }
    }
    // False means the manager no longer exists, so HandleList must not be read.
    if (Run(ForceHandleList)) {
        Run(HandleList);
    }
}

// Does not apply queued removals: a removed handler still gets fixed steps until the next unpaused
// Update.
void UpdateManager::FixedUpdate() {
    if (!isPause) {
        Run(FixedUpdateHandle);
    }
}

}  // namespace GameFramework
