/*
 * Checks the pages for touch, acceleration, gyroscope, compass and location as drawn in the
 * running console. The tests feed the harness or the shared sensor state, draw a frame and read
 * the rows back by label. Pages with a switch also send data the other way: their buttons change
 * the sensor, and detail rows appear only while it is on.
 */
#include "debug/InputInformationWindows.h"

#include <gtest/gtest.h>

#include "engine/Sensors.h"
#include "tests/debug/ConsoleFixture.h"

namespace {

using InputPagesTest = debug_test::ConsoleTest;

TEST_F(InputPagesTest, TouchTextsForNoneAndTwoFingers) {
    StartConsole();
    ShowPage("Information/Input/Touch");
    EXPECT_EQ(Row("Touch Count"), "0");
    EXPECT_EQ(Row("Touches"), "");
    h.TouchBegin(0, {10, 20});
    h.TouchBegin(1, {30.5f, 40});
    h.Step();
    EXPECT_EQ(Row("Touch Count"), "2");
    // Both fingers have only just landed, so the middle pair is (0, 0) and the positions around it
    // are equal. Entries are joined by a semicolon.
    EXPECT_EQ(Row("Touches"),
              "(10, 20), (0, 0), (10, 20), 1, Began; (30.5, 40), (0, 0), (30.5, 40), 1, Began");
}

TEST_F(InputPagesTest, AccelerationEvents) {
    engine::Sensors::Accelerometer().events = {{{0, -1, 0}, 0.02f}, {{0.5f, -1, 0}, 0.01f}};
    StartConsole();
    ShowPage("Information/Input/Acceleration");
    EXPECT_EQ(Row("Acceleration Event Count"), "2");
    EXPECT_EQ(Row("Acceleration Events"), "(0, -1, 0), 0.02; (0.5, -1, 0), 0.01");
}

TEST_F(InputPagesTest, GyroscopeAndCompassRowsFollowTheirSwitch) {
    StartConsole();
    ShowPage("Information/Input/Gyroscope");
    EXPECT_EQ(Row("Enabled"), "False");
    // While the sensor is off its reading rows are left out completely, so the test looks for a
    // missing label and not for an empty value.
    EXPECT_FALSE(HasLabel("Gravity"));
    ASSERT_TRUE(rec.Click(Kind::Button, "Enable"));
    h.Step();
    EXPECT_EQ(Row("Enabled"), "True");
    EXPECT_EQ(Row("Gravity"), "(0, -1, 0)");
    // This is one sixtieth of a second, shortened to seven significant digits.
    EXPECT_EQ(Row("Update Interval"), "0.01666667");
    ASSERT_TRUE(rec.Click(Kind::Button, "Disable"));
    h.Step();
    EXPECT_FALSE(HasLabel("Gravity"));
    EXPECT_FALSE(HasLabel("Update Interval"));

    ShowPage("Information/Input/Compass");
    EXPECT_FALSE(HasLabel("True Heading"));
    engine::Sensors::Compass().trueHeading = 90.5f;
    ASSERT_TRUE(rec.Click(Kind::Button, "Enable"));
    h.Step();
    EXPECT_EQ(Row("True Heading"), "90.5");
    // A switched-on sensor stays on after its page is left.
    ShowPage("Information/Input/Summary");
    EXPECT_TRUE(engine::Sensors::Compass().enabled);
}

TEST_F(InputPagesTest, LocationRunsOnlyWhenTheUserAllowsIt) {
    StartConsole();
    ShowPage("Information/Input/Location");
    EXPECT_EQ(Row("Status"), "Stopped");
    // Enabling without the user's permission ends in Failed, and no position rows are drawn. Once
    // permission is given, the same button can start the service from that failed state.
    ASSERT_TRUE(rec.Click(Kind::Button, "Enable"));
    h.Step();
    EXPECT_EQ(Row("Is Enabled By User"), "False");
    EXPECT_EQ(Row("Status"), "Failed");
    EXPECT_FALSE(HasLabel("Longitude"));

    engine::Sensors::Location().enabledByUser = true;
    engine::Sensors::Location().lastFix.longitude = 116.25f;
    ASSERT_TRUE(rec.Click(Kind::Button, "Enable"));
    h.Step();
    EXPECT_EQ(Row("Status"), "Running");
    EXPECT_EQ(Row("Longitude"), "116.25");
    ASSERT_TRUE(rec.Click(Kind::Button, "Disable"));
    h.Step();
    EXPECT_EQ(Row("Status"), "Stopped");
    EXPECT_FALSE(HasLabel("Longitude"));
}

}  // namespace
