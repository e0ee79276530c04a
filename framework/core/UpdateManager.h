#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"

namespace GameFramework {

// A per-frame or fixed-step handler without arguments.
using UpdateHandle = engine::Delegate<void()>;

// Descriptive names a caller may attach to a handler id.
struct UpdateData {
    std::string actionName;
    std::string handle;
};

// The framework's persistent per-frame host, on the scene object "UpdateManager" that survives
// scene loads. It calls the handlers of objects that are not components themselves, and it hosts
// the timed routines of framework code that is not an engine object:
//   UpdateManager::Instance()->StartRoutine(LoadSettings(...));
// Such routines survive scene loads and end with the object.
//
// Handlers are kept by id. Additions take effect at once; removals wait for the start of the next
// frame, so no pass sees its list shrink. Each pass calls the handlers that its list held when
// the pass began, in order of addition; handlers whose engine owner is gone are skipped.
// Main thread only.
class UpdateManager final : public engine::Component {
public:
    UpdateManager() = default;
    ~UpdateManager() override;

    // The component, made on first use: the object "UpdateManager" is found or created, given the
    // component if it has none, and marked to survive scene loads.
    static UpdateManager* Instance();

    // Appends to the ordinary per-frame handlers; returns the handler's id.
    static int AddHandle(UpdateHandle handler);
    // Appends to the per-frame handlers that run before the ordinary ones.
    static int AddForceHandle(UpdateHandle handler);
    // Appends to the fixed-step handlers.
    static int AddFixedHandle(UpdateHandle handler);
    // Notes the handler (or the handler registered under the id) for removal at the start of the
    // next frame. Ids are handled before handlers; unknown ones are ignored.
    static void RemoveHandle(const UpdateHandle& handler);
    static void RemoveHandleById(int id);
    // Names an id; an id that already has names keeps them (error line).
    static void AddUpdateData(int id, std::string actionName, std::string handle);

    // While set, neither the per-frame nor the fixed-step handlers run.
    bool isPause = false;
    // A frame-time setting that nothing reads.
    int TimePreFrame = 16;

    // The last issued id (0 before the first and after a wrap); the setter is for tools and tests.
    int LastId() const { return lastId_; }
    void SetLastId(int id) { lastId_ = id; }
    // The names of an id, or null.
    const UpdateData* FindUpdateData(int id) const;
    // Ids in use.
    std::size_t HandlerCount() const { return IndexDict.size(); }

    // Ids are issued from the last one up; at this value the counter starts again from 0.
    static constexpr int kIdWrap = 2147483646;

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    struct IndexEntry {
        UpdateHandle handler;
        std::uint64_t order;  // the table's order: first registered first
    };
    // A pass runs over the list it began with, held by a shared pointer: a change made while a
    // pass holds it goes to a fresh copy (copy on write), so the pass never sees its list move,
    // also when a handler destroys the manager.
    using HandlerList = std::shared_ptr<std::vector<UpdateHandle>>;

    int Register(HandlerList& list, UpdateHandle handler);
    int NextId();
    void RemoveHandler(const UpdateHandle& handler);
    static std::vector<UpdateHandle>& Writable(HandlerList& list);
    // False when the manager went during the pass.
    bool Run(const HandlerList& list);

    HandlerList HandleList = std::make_shared<std::vector<UpdateHandle>>();
    HandlerList ForceHandleList = std::make_shared<std::vector<UpdateHandle>>();
    HandlerList FixedUpdateHandle = std::make_shared<std::vector<UpdateHandle>>();
    // Set when the manager is destroyed; a running pass holds it to see that and stop.
    std::shared_ptr<bool> gone_ = std::make_shared<bool>(false);
    std::unordered_map<int, IndexEntry> IndexDict;
    std::uint64_t nextOrder_ = 0;
    int lastId_ = 0;
    std::vector<int> pendingIds_;
    std::vector<UpdateHandle> pendingHandlers_;
    std::map<int, UpdateData> updateData_;
};

}  // namespace GameFramework
