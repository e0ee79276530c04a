#include "framework/resources/ActivityManager.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

using GameFramework::Activity;
using GameFramework::ActivityManager;

TEST(ActivityManagerTest, ProgressChangesOnlyTheCurrentActivity) {
    testing_support::LogCapture log;
    ActivityManager manager;
    manager.ChangeProgress(1, 2);
    EXPECT_FALSE(manager.CurrentActivity().has_value());
    EXPECT_TRUE(log.Contains("Activity:请先进入某个活动"));

    const Activity first{"Spring", "climb", "reach floor 30", 0, 30};
    manager.EnterActivity(first);
    manager.ChangeProgress(12, 30);
    EXPECT_EQ(manager.CurrentActivity()->value1, 12);
    EXPECT_EQ(manager.CurrentActivity()->text3, "reach floor 30");

    manager.EnterActivity("Summer", "coins", "collect 500", 5, 500);
    manager.ChangeProgress(6, 500);
    EXPECT_EQ(manager.CurrentActivity()->text1, "Summer");
    EXPECT_EQ(manager.CurrentActivity()->value1, 6);
    EXPECT_EQ(first.value1, 0);  // the first keeps its values
}
