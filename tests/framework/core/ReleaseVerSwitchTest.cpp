/*
 * Checks, for three pairs of platform answer and package flag, that a ReleaseVerSwitch leaves its
 * object active only outside release builds. Each case installs its own services, creates the
 * object, runs one frame and puts the former services back.
 */
#include "framework/core/ReleaseVerSwitch.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/SdkServices.h"
#include "tests/support/Harness.h"

using GameFramework::AppSetting;
using GameFramework::GlobalData;

namespace {

class DebugBuildAnswer final : public GameFramework::SdkServices {
public:
    bool debug = false;
    bool IsDebugVer() override { return debug; }
};

TEST(ReleaseVerSwitchTest, ShowsItsObjectOnlyOutsideReleaseBuilds) {
    struct Case {
        bool platformDebug;
        bool versionPackage;
        bool shown;
    };
    const Case cases[] = {
        {true, false, true},
        {false, false, false},
        {true, true, false},  // a version package counts as a release build
    };
    for (const Case& c : cases) {
        testing_support::Harness h;
        DebugBuildAnswer platform;
        platform.debug = c.platformDebug;
        GameFramework::SdkServices* previous = GameFramework::SdkServices::Install(&platform);
        AppSetting::IsVersionPackage = c.versionPackage;
        // A build counts as release without a debug answer or with a version package, so {true,
        // true} is one.
        EXPECT_EQ(GlobalData::IsReleaseVersion(), !c.shown);
        engine::SceneObject* object = engine::SceneObject::Create("DebugButton");
        object->AddComponent<GameFramework::ReleaseVerSwitch>();
        EXPECT_TRUE(object->ActiveSelf());  // decided when it starts
        h.Step();
        EXPECT_EQ(object->ActiveSelf(), c.shown);
        GameFramework::SdkServices::Install(previous);
    }
}

}  // namespace
