/*
 * Feeds byte counts and frame times to a counter by hand, so that each expected speed can be
 * worked out exactly. Bytes are recorded first, and a following Update supplies the time they are
 * divided by. The constructor takes the refresh interval and then the length of the window, 1 s
 * and 10 s for the counters measured here.
 */
#include "framework/resources/DownloadCounter.h"

#include <gtest/gtest.h>

#include "framework/core/GameFrameworkException.h"

using GameFramework::DownloadCounter;
using GameFramework::GameFrameworkException;

namespace {

TEST(DownloadCounterTest, TheSpeedIsTheWindowsBytesOverItsTimeRefreshedEachInterval) {
    DownloadCounter counter(1.0f, 10.0f);
    counter.RecordDownloadedLength(1000);
    counter.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(counter.CurrentSpeed(), 2000.0f);
    counter.RecordDownloadedLength(1000);  // 0.5 s after the first: the same bucket
    // Were the speed worked out again here, it would be 2,000 / 0.8 s = 2,500.
    counter.Update(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(counter.CurrentSpeed(), 2000.0f);  // the next refresh is due at 1.0 s
    counter.Update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(counter.CurrentSpeed(), 2000.0f);  // 2,000 bytes over 1 s
    counter.Update(0.2f, 0.2f);
    counter.RecordDownloadedLength(600);  // 1.2 s: a new bucket
    counter.Update(0.8f, 0.8f);
    EXPECT_FLOAT_EQ(counter.CurrentSpeed(), 2600.0f / 2.0f);
}

TEST(DownloadCounterTest, RealTimeDrivesItAndOldBucketsExpire) {
    DownloadCounter counter(1.0f, 10.0f);
    counter.RecordDownloadedLength(5000);
    counter.Update(0.0f, 1.0f);  // a time scale of 0: real time still counts
    EXPECT_FLOAT_EQ(counter.CurrentSpeed(), 5000.0f);
    // Neither a zero nor a negative length may wipe out the 5,000 bytes already in the window.
    counter.RecordDownloadedLength(0);
    counter.RecordDownloadedLength(-4);
    for (int i = 0; i < 8; ++i) {
        counter.Update(0.0f, 1.0f);
    }
    EXPECT_GT(counter.CurrentSpeed(), 0.0f);
    counter.Update(0.0f, 1.0f);  // ten seconds old
    EXPECT_EQ(counter.CurrentSpeed(), 0.0f);
}

TEST(DownloadCounterTest, NonPositiveIntervalsAreRefusedAndChangeNothing) {
    EXPECT_THROW(DownloadCounter(0.0f, 10.0f), GameFrameworkException);
    EXPECT_THROW(DownloadCounter(1.0f, -1.0f), GameFrameworkException);
    DownloadCounter counter(1.0f, 10.0f);
    counter.RecordDownloadedLength(1000);
    counter.Update(0.5f, 0.5f);
    try {
        // The refused value must leave both the measured speed and the old 10 s window in place,
        // as checked below.
        counter.SetRecordInterval(0.0f);
        FAIL();
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Record interval is invalid.");
    }
    EXPECT_FLOAT_EQ(counter.CurrentSpeed(), 2000.0f);
    EXPECT_EQ(counter.RecordInterval(), 10.0f);
    counter.SetUpdateInterval(2.0f);  // a valid change resets
    EXPECT_EQ(counter.CurrentSpeed(), 0.0f);
}

}  // namespace
