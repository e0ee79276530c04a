#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/TextEncoding.h"

namespace GameFramework {

// Writes saved files whole on a thread of its own, in the order they were queued, so that a
// save's flushes to the disk do not hold up the frame. Each file still goes through a temporary
// copy, its flush, the rename and the folder's flush. The framework's file operations call Flush
// first, so a read after a queued save sees it and a later write of the same file lands after it.
//
//   SaveWriter::Instance().Queue(path, bytes, "存储本地文件发生异常：");
//   SaveWriter::Instance().Flush();   // written; failures logged as failureLine + why
//
// Queue and Flush are for the main thread; failures reach the log only there, at the next
// Queue or Flush. Reset and quit flush, so no queued save is lost.
class SaveWriter {
public:
    static SaveWriter& Instance();

    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    // Writes what is still queued and stops the thread.
    ~SaveWriter();

    // The folder of `path` is made when missing.
    void Queue(std::string path, Bytes bytes, std::string failureLine);
    // Waits until every queued file is written, then logs the failures. Costs one atomic read
    // when nothing is queued.
    void Flush();
    // True when nothing is queued or being written.
    bool Idle() const { return pending_.load(std::memory_order_acquire) == 0; }

private:
    struct Job {
        std::string path;
        Bytes bytes;
        std::string failureLine;
    };
    void Run();
    void LogFailures();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<Job> jobs_;
    std::vector<std::string> failures_;
    // Queued and not yet written, the one being written included.
    std::atomic<int> pending_{0};
    std::atomic<bool> failed_{false};
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace GameFramework
