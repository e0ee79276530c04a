#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Asynchronous engine work (bundle reads, asset and scene loads, web requests) advances at step 4
// of every frame. An operation is started with Start and advanced once per frame until it
// finishes; routines await it and callbacks wait for it with OnCompleted.
//
// By default an operation takes FramesToTake frames (1 unless set) and then finishes; work that
// ends on an outside event (a transfer, say) overrides Advance and calls Finish itself. Tests hold
// an operation to keep it from advancing until they release it.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    explicit AsyncOperation(std::string name = {});
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // What the operation works on ("scene:Main", a bundle path), for logs and for tests to find it.
    const std::string& Name() const { return name_; }
    bool IsDone() const { return done_; }
    // From 0 to 1; 1 once done.
    float Progress() const { return progress_; }

    // Runs once the operation is done; at once when it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    int FramesToTake() const { return framesToTake_; }
    // At least 1.
    void SetFramesToTake(int frames);
    int FramesAdvanced() const { return framesAdvanced_; }

    void Hold() { held_ = true; }
    void Release() { held_ = false; }
    bool IsHeld() const { return held_; }

    // Puts the operation into the engine's asynchronous work; it advances from the next step 4 on.
    // Starting one twice, or a null one, does nothing.
    static void Start(std::shared_ptr<AsyncOperation> operation);
    // The operations started and not yet done, in start order.
    static std::vector<std::shared_ptr<AsyncOperation>> InFlight();
    // The first operation in flight with this name, or null.
    static std::shared_ptr<AsyncOperation> FindInFlight(const std::string& name);

protected:
    // One frame of work. The default counts the frame, updates the progress and finishes once
    // FramesToTake frames have passed.
    virtual void Advance();
    // The operation's own completion work, run by Finish before the callbacks.
    virtual void OnFinish() {}
    // Marks the operation done with progress 1, after OnFinish, and runs the callbacks. Once only.
    void Finish();
    void SetProgress(float progress) { progress_ = progress; }

private:
    friend class AsyncWork;

    std::string name_;
    bool started_ = false;
    bool done_ = false;
    bool held_ = false;
    float progress_ = 0.0f;
    int framesToTake_ = 1;
    int framesAdvanced_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

// The runner of step 4 (the loop calls it; nothing else should).
class AsyncWork {
public:
    static void AdvanceAll();
};

}  // namespace engine
