/*
 * Measures download speed over a sliding window of real time. RecordDownloadedLength puts bytes
 * into the newest bucket, and Update ages the buckets, drops the expired ones and works out the
 * speed from the rest. Changing an interval discards what was measured, as old buckets would not
 * fit the new lengths.
 */
#include "framework/resources/DownloadCounter.h"

#include <algorithm>

#include "framework/core/GameFrameworkException.h"

namespace GameFramework {
namespace {

void CheckUpdateInterval(float seconds) {
    if (seconds <= 0.0f) {
        throw GameFrameworkException("Update interval is invalid.");
    }
}

void CheckRecordInterval(float seconds) {
    if (seconds <= 0.0f) {
        throw GameFrameworkException("Record interval is invalid.");
    }
}

}  // namespace

DownloadCounter::DownloadCounter(float updateInterval, float recordInterval)
    : updateInterval_(updateInterval), recordInterval_(recordInterval) {
    CheckUpdateInterval(updateInterval);
    CheckRecordInterval(recordInterval);
    Reset();
}

void DownloadCounter::SetUpdateInterval(float seconds) {
    CheckUpdateInterval(seconds);
    updateInterval_ = seconds;
    Reset();
}

void DownloadCounter::SetRecordInterval(float seconds) {
    CheckRecordInterval(seconds);
    recordInterval_ = seconds;
    Reset();
}

void DownloadCounter::RecordDownloadedLength(std::int64_t bytes) {
    if (bytes <= 0) {
        return;
    }
    // The newest bucket takes bytes until its age reaches the update interval; with 1 second,
    // bytes at age 0.9 join it and bytes at 1.0 open a new one.
    if (!records_.empty() && records_.back().ElapseSeconds() < updateInterval_) {
        records_.back().AddDownloadedLength(bytes);
        return;
    }
    records_.push_back(DownloadCounterRecord::Create(bytes));
}

void DownloadCounter::Update(float elapseSeconds, float realElapseSeconds) {
    if (records_.empty()) {
        return;
    }
    windowTime_ = std::min(windowTime_ + realElapseSeconds, recordInterval_);
    timeToRefresh_ -= realElapseSeconds;
    for (DownloadCounterRecord& record : records_) {
        record.Update(elapseSeconds, realElapseSeconds);
    }
    // Buckets are in order of age, oldest in front, so the loop can stop at the first one still
    // inside the window.
    while (!records_.empty() && records_.front().ElapseSeconds() >= recordInterval_) {
        records_.front().Clear();
        records_.pop_front();
    }
    if (records_.empty()) {
        Reset();
        return;
    }
    if (timeToRefresh_ <= 0.0f) {
        std::int64_t bytes = 0;
        for (const DownloadCounterRecord& record : records_) {
            bytes += record.DownloadedLength();
        }
        // With 600 bytes held and 2 seconds covered the speed is 300, even if the full window is
        // 10 seconds.
        currentSpeed_ =
            windowTime_ > 0.0f ? static_cast<float>(static_cast<double>(bytes) / windowTime_) : 0.0f;
        // Adding rather than assigning carries the overshoot: at -0.2 with an interval of 1 the
        // next refresh is due in 0.8 seconds.
        timeToRefresh_ += updateInterval_;
    }
}

void DownloadCounter::Reset() {
    records_.clear();
    currentSpeed_ = 0.0f;
    windowTime_ = 0.0f;
    timeToRefresh_ = 0.0f;
}

}  // namespace GameFramework
