// The main object's own rules: the layer collision file, the project settings and the modules it
// registers on waking, focus changes, and the module cache.
#include "game/MineGameMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Loop.h"
#include "engine/Physics.h"
#include "engine/QualitySettings.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/TimeModule.h"
#include "framework/presentation/UIModule.h"
#include "game/ModuleHelp.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using GameFramework::GameFrameEntry;
using GameFramework::GlobalData;
using GameFramework::MsgDispatcher;
using GameName::MineGameMain;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Pair = std::pair<int, int>;

// The layer pairs switched off, each once as (lower, higher).
std::set<Pair> IgnoredPairs() {
    // The inner loop starts at `a`, so each pair is looked at once, as (lower, higher), and a
    // layer paired with itself is included.
    std::set<Pair> pairs;
    for (int a = 0; a < engine::Physics::kLayerCount; ++a) {
        for (int b = a; b < engine::Physics::kLayerCount; ++b) {
            if (engine::Physics::GetIgnoreLayerCollision(a, b)) {
                pairs.emplace(a, b);
            }
        }
    }
    return pairs;
}

// The text holds pairs split by "_", with "," between the two layers. Empty parts and a part with
// a single number are passed over without an error.
TEST(LayerCollisionFileTest, EachPairOfTheFileStopsCollidingAndNothingElse) {
    struct Case {
        const char* text;
        std::set<Pair> ignored;
        int errors;
    };
    const std::vector<Case> cases = {
        {"", {}, 0},
        {"3,4__", {{3, 4}}, 0},
        {"7", {}, 0},
        {"5,8_5,9_9,9", {{5, 8}, {5, 9}, {9, 9}}, 0},
        // Not a number: layer 0. Blanks around a number are read past.
        {"x,5_ 6 ,7", {{0, 5}, {6, 7}}, 0},
        // A third field is not read.
        {"1,2,3", {{1, 2}}, 0},
        // Outside the 32 layers: skipped with an error line, the rest still read.
        {"40,2_-1,3_2,32_4,5", {{4, 5}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A pair that none of the cases expects is switched off first. It must be gone afterwards,
        // which shows that applying the text clears earlier settings, even when the text is empty.
        engine::Physics::IgnoreLayerCollision(10, 11);
        // A new capture per case, so the error count starts from zero each time.
        testing_support::LogCapture log;
        MineGameMain::ApplyLayerCollisionMatrix(c.text);
        EXPECT_EQ(IgnoredPairs(), c.ignored);
        // Only layers out of range are reported. In the last case 40, -1 and 32 give three lines,
        // and the pair (4, 5) is still applied.
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), static_cast<std::size_t>(c.errors));
    }
}

// Gives each test a fresh harness and log, and records pause events in the order they arrive.
class MineGameMainTest : public ::testing::Test {
protected:
    // The main object woken on a new root object, as the main scene makes it; no frame runs, so its
    // module initialisation has not begun.
    MineGameMain& Wake() {
        // The component belongs to the new scene object, so callers get a reference and need not
        // delete it.
        return *engine::SceneObject::Create("MineGameMain")->AddComponent<MineGameMain>();
    }

    // Has to be called before the focus changes a test wants to see. The first argument of the
    // event says whether focus was lost; an event without it is recorded as false.
    void ListenForPause() {
        MsgDispatcher::AddEventListener(GameFramework::GlobalEventType::GamePause,
                                        [this](const GameFramework::MsgArgs* args) {
                                            const bool* lost = GameFramework::MsgArg<bool>(args, 0);
                                            pauses.push_back(lost != nullptr && *lost);
                                        });
    }

    testing_support::Harness h;
    testing_support::LogCapture log;
    // One entry per pause event: true when the game lost focus, false when it came back.
    std::vector<bool> pauses;
};

TEST_F(MineGameMainTest, WakingSetsTheProjectUpAndRegistersTheTwelveModulesInPriorityOrder) {
    // Set to a different value first, so that finding 0.02 afterwards proves that waking wrote it.
    engine::Time::SetFixedDeltaTime(0.05f);
    Wake();
    EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -9.81f);
    EXPECT_FLOAT_EQ(engine::Physics::SleepThreshold(), 0.005f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    const engine::QualitySettings& quality = engine::QualitySettings::Current();
    EXPECT_EQ(quality.qualityLevel, 0);
    EXPECT_EQ(quality.pixelLightCount, 0);
    EXPECT_EQ(quality.shadowmaskMode, engine::ShadowmaskMode::Shadowmask);
    EXPECT_EQ(quality.shadows, engine::ShadowQuality::HardOnly);
    EXPECT_EQ(quality.shadowResolution, engine::ShadowResolution::Low);
    EXPECT_FLOAT_EQ(quality.shadowDistance, 50.0f);
    EXPECT_FLOAT_EQ(quality.shadowNearPlaneOffset, 3.0f);
    EXPECT_EQ(quality.vSyncCount, 0);

    std::vector<std::pair<std::string, int>> modules;
    // `queue` is a copy, so popping it leaves the entry's own modules alone.
    for (auto queue = GameFrameEntry::GetAllModule(); !queue.empty(); queue.pop()) {
        // typeid on the dereferenced pointer gives the concrete module class, whose registered
        // full name is then looked up. This needs each module's type to be in the registry.
        modules.emplace_back(engine::TypeRegistry::Find(typeid(*queue.front()))->FullName(),
                             queue.front()->Priority());
        // Waking only registers the modules. No frame has run, so none of them may be initialised
        // yet.
        EXPECT_FALSE(queue.front()->IsInitialized);
    }
    const std::vector<std::pair<std::string, int>> byPriority = {
        {"GameFramework.VersionMondule", 130},  {"GameFramework.AssetbundleModule", 120},
        {"GameFramework.ResourcesModule", 119}, {"GameFramework.ProcedureManager", 90},
        {"GameFramework.FsmManager", 80},       {"GameFramework.ObjectPoolManager", 70},
        {"GameFramework.TimeModule", 60},       {"GameFramework.UIModule", 40},
        {"GameFramework.LangModule", 30},       {"GameFramework.RedDotModule", 25},
        {"GameFramework.EffectModule", 20},     {"GameFramework.MineGameLogicModule", 12}};
    // The order is compared along with the numbers: the highest priority comes first, from 130
    // down to 12. A missing or additional module fails as well.
    EXPECT_EQ(modules, byPriority);
    EXPECT_TRUE(log.Contains("模块注册完成"));
}

TEST_F(MineGameMainTest, FocusChangesPauseAndSaveOnlyOnceTheGameHasBeenEntered) {
    Wake();
    ListenForPause();

    // Before the game is entered a loss of focus is logged, but it neither announces a pause nor
    // saves.
    engine::Loop::SendFocus(false);
    EXPECT_TRUE(log.Contains("OnApplicationFocus：False"));
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(log.Contains("数据存储完成"));

    // From here on a loss announces a pause and saves, while a return announces the end of the
    // pause without saving. Two changes therefore give two events but one save line.
    MineGameMain::EnterGame = true;
    engine::Loop::SendFocus(false);
    engine::Loop::SendFocus(true);
    EXPECT_THAT(pauses, ElementsAre(true, false));
    EXPECT_TRUE(log.Contains("OnApplicationFocus：True"));
    const std::vector<std::string> saved = log.Texts();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "数据存储完成"), 1);

    // A rewarded video on screen: saved, but no pause is announced.
    GlobalData::IsLookVideo = true;
    pauses.clear();
    engine::Loop::SendFocus(false);
    EXPECT_TRUE(pauses.empty());
    const std::vector<std::string> texts = log.Texts();
    // The log is not cleared in between, so the 2 is the earlier save plus the one made during the
    // video.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "数据存储完成"), 2);
}

// Repeated calls must give the same module, and it must be the one GameFrameEntry holds. A cached
// pointer would dangle once the entry has shut the module down, so the next call has to fetch the
// module again.
TEST(ModuleHelpTest, ModulesAreCachedAndFetchedAgainOnceTheEntryDroppedThem) {
    testing_support::Harness h;
    GameFramework::TimeModule* time = GameName::ModuleHelp::TimeModule();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(GameName::ModuleHelp::TimeModule(), time);
    EXPECT_EQ(GameFrameEntry::HaveModule<GameFramework::TimeModule>(), time);

    GameFrameEntry::ShutdownModule<GameFramework::TimeModule>();
    GameFramework::TimeModule* again = GameName::ModuleHelp::TimeModule();
    // Compared with the entry's current module and not with the old pointer, because a new object
    // may be given the old address.
    EXPECT_EQ(GameFrameEntry::HaveModule<GameFramework::TimeModule>(), again);
    EXPECT_NE(GameName::ModuleHelp::UIModule(), nullptr);
}

}  // namespace
