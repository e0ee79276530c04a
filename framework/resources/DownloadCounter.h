#pragma once

#include <cstdint>
#include <deque>

namespace GameFramework {

// One bucket of received bytes and its age in real seconds.
class DownloadCounterRecord {
public:
    static DownloadCounterRecord Create(std::int64_t downloadedLength) {
        DownloadCounterRecord record;
        record.downloadedLength_ = downloadedLength;
        return record;
    }
    std::int64_t DownloadedLength() const { return downloadedLength_; }
    float ElapseSeconds() const { return elapseSeconds_; }
    void AddDownloadedLength(std::int64_t bytes) { downloadedLength_ += bytes; }
    void Update(float /*elapseSeconds*/, float realElapseSeconds) { elapseSeconds_ += realElapseSeconds; }
    void Clear() {
        downloadedLength_ = 0;
        elapseSeconds_ = 0.0f;
    }

private:
    std::int64_t downloadedLength_ = 0;
    float elapseSeconds_ = 0.0f;
};

// The speed of all downloads together in bytes per second: the bytes of the last RecordInterval
// real seconds, in buckets of UpdateInterval, over the time those buckets cover, refreshed about
// once per UpdateInterval. Real time only, so a time scale of 0 does not stop it.
class DownloadCounter {
public:
    // Non-positive intervals throw GameFrameworkException.
    DownloadCounter(float updateInterval, float recordInterval);

    float UpdateInterval() const { return updateInterval_; }
    void SetUpdateInterval(float seconds);
    float RecordInterval() const { return recordInterval_; }
    void SetRecordInterval(float seconds);
    float CurrentSpeed() const { return currentSpeed_; }

    void RecordDownloadedLength(std::int64_t bytes);
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown() { Reset(); }

private:
    void Reset();

    std::deque<DownloadCounterRecord> records_;
    float updateInterval_;
    float recordInterval_;
    float currentSpeed_ = 0.0f;
    float windowTime_ = 0.0f;
    float timeToRefresh_ = 0.0f;
};

}  // namespace GameFramework
