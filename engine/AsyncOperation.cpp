/*
 * Keeps the started operations in one shared list and moves them on by a frame each time
 * AdvanceAll runs. The list owns its entries, so an operation whose caller lets go of it still
 * runs to its end. Finished operations stay listed until the pass is over, which is why the
 * lookups check done_ as well.
 */
#include "engine/AsyncOperation.h"

#include <algorithm>

#include "engine/ResetRegistry.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<AsyncOperation>>& Running() {
    static std::vector<std::shared_ptr<AsyncOperation>> running;
    return running;
}

}  // namespace

AsyncOperation::AsyncOperation(std::string name) : name_(std::move(name)) {}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) {
        return;
    }
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::SetFramesToTake(int frames) {
    framesToTake_ = std::max(frames, 1);
}

void AsyncOperation::Start(std::shared_ptr<AsyncOperation> operation) {
    if (!operation || operation->started_ || operation->done_) {
        return;
    }
    operation->started_ = true;
    Running().push_back(std::move(operation));
}

std::vector<std::shared_ptr<AsyncOperation>> AsyncOperation::InFlight() {
    std::vector<std::shared_ptr<AsyncOperation>> out;
    for (const auto& op : Running()) {
        if (!op->done_) {
            out.push_back(op);
        }
    }
    return out;
}

std::shared_ptr<AsyncOperation> AsyncOperation::FindInFlight(const std::string& name) {
    for (const auto& op : Running()) {
        if (!op->done_ && op->name_ == name) {
            return op;
        }
    }
    return nullptr;
}

void AsyncOperation::Advance() {
    ++framesAdvanced_;
    // With 4 frames to take, the progress reads 0.25, 0.5 and 0.75, and the fourth call finishes.
    // Lowering the frame count below those already counted finishes on the next call.
    if (framesAdvanced_ >= framesToTake_) {
        Finish();
        return;
    }
    progress_ = static_cast<float>(framesAdvanced_) / static_cast<float>(framesToTake_);
}

void AsyncOperation::Finish() {
    if (done_) {
        return;
    }
    // Runs while done_ is still false, so that whatever it prepares is ready before IsDone reads
    // true or a callback runs.
    OnFinish();
    done_ = true;
    progress_ = 1.0f;
    // Keep the operation alive through its callbacks even if they drop the last outside owner.
    const auto self = weak_from_this().lock();
    // A callback that calls OnCompleted again finds done_ set and runs its new callback at once,
    // so this local list does not change during the loop.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

void AsyncWork::AdvanceAll() {
    auto& running = Running();
    // Operations started during this pass wait for the next frame.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: Advance may start another operation, and the growing vector
        // would move its elements.
        const std::shared_ptr<AsyncOperation> op = running[i];
        if (!op->done_ && !op->held_) {
            op->Advance();
        }
    }
    std::erase_if(running, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

TOWER_REGISTER_RESET(
    EngineAsyncWork, [] { Running().clear(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
