/*
 * Hands save jobs from the caller to one worker thread and brings the failures back. Queue appends
 * a job under mutex_ and wakes Run, which writes the file and then records the outcome. Flush
 * waits until pending_ reaches zero. Failure lines wait in failures_, with failed_ as a flag that
 * can be read without the lock, until LogFailures empties the list.
 */
#include "framework/core/SaveWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/ResetRegistry.h"
#include "engine/SafeFile.h"
#include "framework/core/CLog.h"

namespace GameFramework {
namespace {

// The reason a write failed; empty when it was written.
std::string Write(const std::string& path, const Bytes& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) {
        return ec.message();
    }
    std::string error;
    if (!engine::SafeFile::WriteAtomically(path, bytes, &error)) {
        return error;
    }
    return {};
}

}  // namespace

TOWER_REGISTER_RESET(SaveWriter, [] { SaveWriter::Instance().Flush(); })

SaveWriter& SaveWriter::Instance() {
    static SaveWriter instance;
    return instance;
}

SaveWriter::~SaveWriter() {
    {
        // Setting stop_ under the lock keeps the worker from missing the wake between testing its
        // condition and going to sleep.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
    // The log may be gone by now.
    for (const std::string& line : failures_) {
        std::fprintf(stderr, "[error] %s\n", line.c_str());
    }
}

void SaveWriter::Queue(std::string path, Bytes bytes, std::string failureLine) {
    LogFailures();
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
        jobs_.push_back({std::move(path), std::move(bytes), std::move(failureLine)});
        // Counted under the same lock as the push, so the worker cannot count a job down before it
        // was counted up.
        pending_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_one();
}

void SaveWriter::Flush() {
    if (!Idle()) {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [this] { return pending_.load(std::memory_order_acquire) == 0; });
    }
    LogFailures();
}

void SaveWriter::LogFailures() {
    if (!failed_.load(std::memory_order_acquire)) {
        return;
    }
    std::vector<std::string> lines;
    {
        const std::lock_guard lock(mutex_);
        lines.swap(failures_);
        failed_.store(false, std::memory_order_release);
    }
    // Logged after the lock is released, so a slow log does not hold up the worker.
    for (const std::string& line : lines) {
        CLog::Error(line);
    }
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // The test is on the queue and not on stop_, so jobs left at shutdown are still written
        // before the thread ends.
        if (jobs_.empty()) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked during the disk work, so Queue can add jobs meanwhile.
        lock.unlock();
        std::string why = Write(job.path, job.bytes);
        lock.lock();
        if (!why.empty()) {
            failures_.push_back(job.failureLine + why);
            failed_.store(true, std::memory_order_release);
        }
        // Counted down only once the failure is on the list, so Flush sees it.
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            written_.notify_all();
        }
    }
}

}  // namespace GameFramework
