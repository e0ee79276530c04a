/*
 * Builds small levels with a LevelGenerate wired to hand-made templates and checks the tower that
 * results. A test fills `panels`, calls one of the build methods, then reads the finished
 * BlockPanel objects from `BlockPanelArray`. Both the immediate build and the one spread over
 * frames are covered, as are filling a single panel later and returning pooled objects on a
 * rebuild. The fixture has to start the pools and wire the templates before a build. The last test
 * needs none of this, since it only feeds text to the level parser.
 */
#include "game/LevelGenerate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/presentation/PoolControl.h"
#include "game/BlockBase.h"
#include "game/BlockPanel.h"
#include "game/CoinScript.h"
#include "game/HamburgerScript.h"
#include "game/PriceGroup.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using GameName::BlockPanel;
using GameName::LevelGenerate;
using LevelPanel = GameName::LevelGenerate::LevelPanel;

// The yaw of a transform in [0, 360).
float Yaw(const engine::Transform* t) {
    // fmod keeps the sign, so -20 stays -20 and becomes 340 in the last step. A value within 0.01
    // below zero is left as it is, so that rounding noise at slot 0 reads as about 0 and not as
    // almost 360, which would upset the near-equality checks on angles.
    float y = t->LocalEulerAngles().y;
    y = std::fmod(y, 360.0f);
    return y < -0.01f ? y + 360.0f : y;
}

// Holds one generator and the six templates it copies from. The templates are inactive scene
// objects, kept here as plain pointers so that tests can ask the pools about them by template.
class LevelGenerateTest : public ::testing::Test {
protected:
    // The pools are started first, then the templates are made, then the generator. Its object
    // stays inactive while the references are filled and is switched on last, so that nothing
    // which runs on activation meets an unset template.
    void SetUp() override {
        GameFramework::PoolControl::I()->OnInit();
        normal = Template<GameName::NormalBlockScript>("Normal", "Body");
        barrier = Template<GameName::BarrierBlockScript>("Barrier", "Body");
        barrier2 = Template<GameName::BarrierBlockScript>("Barrier2", "small");
        food = engine::SceneObject::Create("Food");
        food->SetActive(false);
        food->AddComponent<GameName::HamburgerScript>();
        coin = engine::SceneObject::Create("Coin");
        coin->SetActive(false);
        coin->AddComponent<GameName::CoinScript>();
        price = engine::SceneObject::Create("Price");
        price->SetActive(false);
        price->AddComponent<GameName::PriceGroup>();

        engine::SceneObject* object = engine::SceneObject::Create("LevelGenerate");
        object->SetActive(false);
        gen = object->AddComponent<LevelGenerate>();
        gen->panelRoot = engine::SceneObject::Create("PanelRoot", object->GetTransform())->GetTransform();
        gen->Ending = engine::SceneObject::Create("Ending", object->GetTransform())->GetTransform();
        gen->noramlBlock = normal;
        gen->barrierBolock = barrier;
        gen->barrierBolock_2 = barrier2;
        gen->hamburgerPrefab = food;
        gen->coinPrefab = coin;
        gen->PricePrefab = price;
        object->SetActive(true);
    }

    // Makes an inactive block template with one child and the given block component. The child has
    // to be child 0, because CountBlocks tells the two kinds of deadly block apart by that child's
    // name. The collider reference is left null, so builds in this fixture run on blocks that have
    // none.
    template <class Block>
    static engine::SceneObject* Template(const char* name, const char* child) {
        engine::SceneObject* t = engine::SceneObject::Create(name);
        t->SetActive(false);
        engine::SceneObject::Create(child, t->GetTransform());
        Block* block = t->AddComponent<Block>();
        block->m_collider = nullptr;
        return t;
    }

    // Panels with the first `gap` slots from slot 2 empty.
    static std::vector<LevelPanel> Panels(int count) {
        // `count` is the number of panels. The gap is fixed at slots 2, 3 and 4, which leaves 24 -
        // 3 = 21 slots for normal blocks when a test changes nothing else.
        std::vector<LevelPanel> panels(static_cast<std::size_t>(count));
        for (LevelPanel& p : panels) {
            p.empty[2] = p.empty[3] = p.empty[4] = true;
        }
        return panels;
    }

    // Blocks of one panel by kind. A deadly block counts once here although it takes up two slots.
    struct Counts {
        int normal = 0;
        int barrier = 0;
        int barrier2 = 0;
    };
    static Counts CountBlocks(const BlockPanel& panel) {
        Counts c;
        for (const auto& block : panel.blockBase_list) {
            // The tag separates normal from deadly blocks, and the fixture gives its templates no
            // tag of its own. Whatever is not tagged "normal" is then sorted by its first child:
            // "small" means it was copied from `barrier2`, and any other name counts as `barrier`.
            const std::string& tag = block->GetObject()->Tag();
            if (tag == "normal") {
                ++c.normal;
            } else if (block->GetTransform()->GetChild(0)->Name() == "small") {
                ++c.barrier2;
            } else {
                ++c.barrier;
            }
        }
        return c;
    }

    // Declared first, so it is constructed before the log capture and before SetUp creates scene
    // objects, and is destroyed last.
    testing_support::Harness h;
    testing_support::LogCapture log;
    engine::SceneObject* normal = nullptr;
    engine::SceneObject* barrier = nullptr;
    engine::SceneObject* barrier2 = nullptr;
    engine::SceneObject* food = nullptr;
    engine::SceneObject* coin = nullptr;
    engine::SceneObject* price = nullptr;
    LevelGenerate* gen = nullptr;
};

// Each case edits one fresh panel, builds it and compares both the block counts and the slots left
// bare. A normal block covers one 15 degree slot and a deadly one covers two. With the three gap
// slots and a deadly block outside the gap, 24 - 3 - 2 = 19 normal blocks remain. A deadly block
// at slot 2 covers the gap slots 2 and 3 instead, so all 21 normal blocks stay and slot 4 alone is
// bare.
TEST_F(LevelGenerateTest, PanelsGetTheirBlocksDeadlyBlocksAndGapsBySlot) {
    struct Case {
        const char* label;
        void (*edit)(LevelPanel&);
        Counts expected;
        // Slots that neither a block nor a deadly block's second slot covers.
        std::vector<int> noBlockSlots;
    };
    const Case cases[] = {
        {"three gap slots", [](LevelPanel&) {}, {21, 0, 0}, {2, 3, 4}},
        {"a deadly block in the last slot takes slot 0",
         [](LevelPanel& p) { p.obs[23] = 1; },
         {19, 1, 0},
         {2, 3, 4}},
        {"obs 5 is the second kind, and empty is not read under it",
         [](LevelPanel& p) {
             // Slots 10 and 11 go to the deadly block. Were `empty` honoured at slot 10, the block
             // would be missing and the expected count of one `barrier2` would fail.
             p.obs[10] = 5;
             p.empty[10] = true;
         },
         {19, 0, 1},
         {2, 3, 4}},
        {"a deadly block over a gap's first slot", [](LevelPanel& p) { p.obs[2] = 2; }, {21, 0, 1}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new set of panels for every case keeps the edits of one case out of the next.
        gen->panels = Panels(1);
        c.edit(gen->panels[0]);
        gen->OnGenerateLevel();
        ASSERT_EQ(gen->BlockPanelArray.size(), 1u);
        const BlockPanel& panel = *gen->BlockPanelArray[0].Get();
        const Counts got = CountBlocks(panel);
        EXPECT_EQ(got.normal, c.expected.normal);
        EXPECT_EQ(got.barrier, c.expected.barrier);
        EXPECT_EQ(got.barrier2, c.expected.barrier2);
        std::vector<bool> covered(24, false);
        for (const auto& block : panel.blockBase_list) {
            // The slot is recovered from the block's yaw: 345 / 15 gives slot 23. The remainder
            // turns a yaw that rounds to 24 slots back into slot 0.
            const int slot = static_cast<int>(std::lround(Yaw(block->GetTransform()) / 15.0f)) % 24;
            covered[static_cast<std::size_t>(slot)] = true;
            if (block->GetObject()->Tag() == "barrier") {
                // The second slot wraps round the ring, so a deadly block in slot 23 also covers
                // slot 0.
                covered[static_cast<std::size_t>((slot + 1) % 24)] = true;
                EXPECT_EQ(block->GetObject()->Name(), "Platform_obs");
            } else {
                EXPECT_EQ(block->GetObject()->Name(), "Platform_nor");
            }
            EXPECT_EQ(block->block_panel.Get(), &panel);
        }
        for (int slot : c.noBlockSlots) {
            EXPECT_FALSE(covered[static_cast<std::size_t>(slot)]) << "slot " << slot;
        }
        // The loop above shows that the listed slots are bare. Equal totals then show that no
        // other slot is.
        EXPECT_EQ(std::count(covered.begin(), covered.end(), false),
                  static_cast<long>(c.noBlockSlots.size()));
        // Lets a frame pass before the same generator builds the next case.
        h.Step();
    }
}

// With seven panels, 3 units apart, the bonus tower belongs at -(3 * 7 + 1) = -22 and the end pad
// at -(3 * 7 + 40) = -61. Every panel object exists after the build, but blocks are placed on
// indexes 0 to 4 only; the others wait for a CreatePanel call.
TEST_F(LevelGenerateTest, TheTopFivePanelsAreFilledAndTheBonusTowerAndEndPadLieBelowTheLast) {
    gen->panels = Panels(7);
    gen->panels[3].rot = 90;
    gen->panels[1].RotTweenAngle = -20;
    gen->OnGenerateLevel();
    ASSERT_EQ(gen->BlockPanelArray.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const BlockPanel& panel = *gen->BlockPanelArray[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(panel.panelIdx, i);
        EXPECT_EQ(panel.GetObject()->Name(), "Vars_" + std::to_string(i));
        EXPECT_FLOAT_EQ(panel.GetTransform()->LocalPosition().y, -3.0f * static_cast<float>(i));
        EXPECT_EQ(panel.isGenerated, i <= 4);
        EXPECT_EQ(panel.blockBase_list.empty(), i > 4);
    }
    EXPECT_NEAR(Yaw(gen->BlockPanelArray[3]->GetTransform()), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(gen->BlockPanelArray[1]->tweenRot, -20.0f);

    ASSERT_TRUE(gen->PriceTrans);
    EXPECT_FALSE(gen->PriceTrans->ActiveSelf());
    EXPECT_FLOAT_EQ(gen->PriceTrans->GetTransform()->LocalPosition().y, -22.0f);
    EXPECT_TRUE(gen->priceGroup);
    EXPECT_FLOAT_EQ(gen->Ending->LocalPosition().y, -61.0f);

    // Filling again only re-marks the panel.
    const std::size_t blocks = gen->BlockPanelArray[0]->blockBase_list.size();
    // The flag is cleared by hand so that the next check can see CreatePanel set it again. An
    // unchanged block count shows that a filled panel does not get a second ring of blocks.
    gen->BlockPanelArray[0]->IsNormalAndBarrierParent = false;
    gen->CreatePanel(0);
    EXPECT_TRUE(gen->BlockPanelArray[0]->IsNormalAndBarrierParent);
    EXPECT_EQ(gen->BlockPanelArray[0]->blockBase_list.size(), blocks);
    // Panel 5 was left empty by the build, so this call has to place its blocks.
    gen->CreatePanel(5);
    EXPECT_FALSE(gen->BlockPanelArray[5]->blockBase_list.empty());
    gen->CreatePanel(7);  // no such panel
}

// An entry at index i is placed at yaw 15 * (i + 1): the food of index 3 at 60 degrees, the coins
// of index 1 at 30. Heights start at the start height and grow by the spacing, so the second food
// item is at 0.8 + 0.6 = 1.4, with the default spacing, and the third coin at 0.7 + 2 * 0.5 = 1.7.
TEST_F(LevelGenerateTest, FoodAndCoinsStandOverTheNextSlotAndGoBackToTheirPoolsOnARebuild) {
    gen->panels = Panels(1);
    LevelPanel& p = gen->panels[0];
    p.Hamburgs[3] = 2;
    p.Hamburg_start_height[3] = 0.8;
    p.coins[1] = 3;
    p.coins_start_height[1] = 0.7;
    p.coins_space[1] = 0.5;
    gen->OnGenerateLevel();
    const BlockPanel& panel = *gen->BlockPanelArray[0].Get();
    ASSERT_EQ(panel.hamburgerScripts.size(), 2u);
    ASSERT_EQ(panel.coinScripts.size(), 3u);
    EXPECT_FLOAT_EQ(panel.hamburgerScripts[1]->GetTransform()->LocalPosition().y, 0.6f + 0.8f);
    EXPECT_NEAR(Yaw(panel.hamburgerScripts[0]->GetTransform()), 60.0f, 1e-3f);
    EXPECT_EQ(panel.hamburgerScripts[0]->GetObject()->Tag(), "hb");
    EXPECT_EQ(panel.hamburgerScripts[0]->GetObject()->Name(), "hamburger");
    EXPECT_FLOAT_EQ(panel.coinScripts[2]->GetTransform()->LocalPosition().y, 2 * 0.5f + 0.7f);
    EXPECT_NEAR(Yaw(panel.coinScripts[0]->GetTransform()), 30.0f, 1e-3f);
    EXPECT_EQ(panel.coinScripts[0]->GetObject()->Name(), "coin");

    auto& pools = *GameFramework::PoolControl::I();
    // The second level has no food or coins, so the two and three objects of the first stay free
    // in their pools after the rebuild. Its 21 normal blocks use up the 21 that came back, which
    // leaves none free.
    gen->panels = Panels(1);
    gen->OnGenerateLevel();
    EXPECT_EQ(pools.FreeCount(food), 2u);
    EXPECT_EQ(pools.FreeCount(coin), 3u);
    EXPECT_EQ(pools.FreeCount(normal), 0u);  // taken again by the new tower
    h.Step();
    EXPECT_TRUE(gen->BlockPanelArray[0]->hamburgerScripts.empty());
}

// Twelve panels give twelve progress values, one per frame, the last being 1. Nothing is reported
// before the first frame. This build fills indexes 0 to 9, where the immediate one stops at index
// 4.
TEST_F(LevelGenerateTest, ThePerFrameBuildMakesOnePanelAFrameAndFillsTheTopTen) {
    gen->panels = Panels(12);
    std::vector<float> progress;
    bool finished = false;
    gen->OnGenerateLevelAsync([&] { finished = true; }, [&](float f) { progress.push_back(f); });
    EXPECT_TRUE(progress.empty());
    // Stepping in two parts shows the pace: three frames give exactly three values. The further
    // twelve leave a few frames to spare for the finish callback.
    h.Step(3);
    EXPECT_EQ(progress.size(), 3u);
    h.Step(12);
    ASSERT_TRUE(finished);
    ASSERT_EQ(progress.size(), 12u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(gen->BlockPanelArray[static_cast<std::size_t>(i)]->isGenerated, i <= 9);
    }

    bool emptyFinished = false;
    gen->panels.clear();
    // With no panels the finish callback has to run inside the call itself, as no frame is stepped
    // here. The progress callback is passed empty.
    gen->OnGenerateLevelAsync([&] { emptyFinished = true; }, {});
    EXPECT_TRUE(emptyFinished);
}

TEST(LevelFileTest, ALevelFileIsReadWithDefaultsAndRefusedWhenItDoesNotFit) {
    std::string error;
    // The first object carries a key the level format does not use, which must be ignored. The
    // second is empty, so every value read from it is a default.
    const auto read = LevelGenerate::ParseLevel(
        R"([{"rot": 15, "obs": [1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0], "other": 1}, {}])", &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].rot, 15.0);
    EXPECT_EQ((*read)[0].obs[0], 1);
    // The default is the float 0.6 widened to double, about 0.60000002. The comparison is exact,
    // so a plain 0.6 would not match.
    EXPECT_EQ((*read)[1].Hamburg_space[7], static_cast<double>(0.6f));
    EXPECT_EQ((*read)[1].RotTweenAngle, 30.0);

    // Builds an otherwise valid level whose `empty` array has 23 entries, one short of the 24
    // slots.
    const std::string short23 = "[" + std::string(R"({"empty": [)") + [] {
        std::string s;
        for (int i = 0; i < 23; ++i) {
            s += i ? ",false" : "false";
        }
        return s;
    }() + "]}]";
    // Refused are an empty text, a list without panels, a top level that is no list, a panel that
    // is no object, values of the wrong type, an array of the wrong length and a fraction where a
    // whole number is needed.
    for (const std::string& text : {std::string(""), std::string("[]"), std::string("{}"), std::string("[1]"),
                                    std::string("[{\"rot\": \"x\"}]"), std::string("[{\"obs\": 3}]"), short23,
                                    std::string("[{\"coins\": [1.5]}]")}) {
        SCOPED_TRACE(text);
        // Cleared for each text, so that a message left by the one before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(LevelGenerate::ParseLevel(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
