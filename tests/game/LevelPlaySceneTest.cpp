// The play scene and a level of the game's own content, packed into bundles the way the build packs
// them and loaded through the framework's resources road.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ContentImporter.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/ObjectTree.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/EffectModule.h"
#include "game/BlockBase.h"
#include "game/BlockPanel.h"
#include "game/ConfigMgr.h"
#include "game/GameObjFinder.h"
#include "game/LevelControl.h"
#include "game/LevelGenerate.h"
#include "game/SoundMixing.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::ControlBase;
using GameName::LevelControl;
using testing_support::PackedFixture;

// Records what a level start asks of the character.
struct StartRecorder final : GameName::LevelControlLinks {
    // Plain counters, so the test can tell that a call came exactly once and not merely at some
    // time.
    int levelStarts = 0;
    int destroys = 0;
    // The last height handed over by the level start. The test compares it with the height of the
    // end pad.
    float endPosY = 0;
    void DestroyPlayer() override { ++destroys; }
    void SetCurrentHeight(float y) override { endPosY = y; }
    void LevelStart() override { ++levelStarts; }
};

const PackedFixture& Content() {
    // Packed on the first call and kept for the rest of the run. Callers share it by const
    // reference, so none of them can change it for another.
    static const PackedFixture packed = PackedFixture::FromFolder(PackedFixture::SourceRoot() + "/content");
    return packed;
}

// Turns an object tree into JSON for comparison. The root's own active flag is dropped, because a
// scene template may be hidden by an inactive parent while the imported copy is switched off
// itself. Flags further down the tree still count.
nlohmann::json Canonical(const engine::SceneObject& object) {
    nlohmann::json tree = engine::ObjectTree::Capture(object).ToTemplateJson();
    tree.erase("active");
    return tree;
}

// Follows one start from packed bundles to a running level. The scene is loaded and its references
// checked, its templates are compared with the content folder, the effect rows are handed over,
// and the first level is built over several frames. The step with the missing level file comes
// last, because it logs an error on purpose and spoils the level table.
TEST(LevelPlaySceneTest, ThePlaySceneBuildsAndStartsTheFirstLevelFromItsBundles) {
    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    testing_support::PreparePlayScene(temp, Content());
    const auto& control = ControlBase<LevelControl>::I();
    auto recorder = std::make_shared<StartRecorder>();
    // Set before the scene loads, so no call from the level start can be missed.
    control->links = recorder;

    ASSERT_TRUE(testing_support::BootAndLoadPlayScene(h));

    GameName::GameObjFinder* finder = GameName::GameObjFinder::instance();
    ASSERT_NE(finder, nullptr);
    ASSERT_TRUE(finder->levelGenerate && finder->GarbageObjects && finder->SceneCamera);
    EXPECT_EQ(finder->SceneCamera->GetObject()->Tag(), "MainCamera");
    ASSERT_TRUE(finder->jinbiSoundMixing && finder->HamburgerSoundMixing);
    EXPECT_EQ(finder->jinbiSoundMixing->audioSources.size(), 3u);
    EXPECT_TRUE(finder->jinbiSoundMixing->audioSources[2]);
    const GameName::LevelGenerate& gen = *finder->levelGenerate.Get();
    ASSERT_TRUE(gen.panelRoot && gen.OtherTrans && gen.Ending);
    EXPECT_EQ(gen.Ending->GetObject()->Tag(), "end");

    // The scene's templates are the content's templates.
    const std::pair<const char*, engine::SceneObject*> templates[] = {
        {"NormalBlock", gen.noramlBlock.Get()},
        {"BarrierBlock", gen.barrierBolock.Get()},
        {"BarrierBlock2", gen.barrierBolock_2.Get()},
        {"Hamburger", gen.hamburgerPrefab.Get()},
        {"Coin", gen.coinPrefab.Get()},
        {"PriceGroup", gen.PricePrefab.Get()},
        {"EndingPresents", gen.EndingPresentsPrefab.Get()}};
    // Each template is imported again from its content file and instantiated, then compared with
    // the object the scene refers to. A prefab edited without updating the scene's copy fails
    // here, under its own name.
    for (const auto& [name, inScene] : templates) {
        SCOPED_TRACE(name);
        ASSERT_NE(inScene, nullptr);
        EXPECT_FALSE(inScene->ActiveInHierarchy());
        const std::string path = std::string("Prefabs/") + name + ".prefab";
        engine::ImportedContent imported;
        std::vector<std::string> problems;
        ASSERT_TRUE(engine::ContentImporter::Import(PackedFixture::SourceRoot() + "/content/" + path, path,
                                                    imported, problems));
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(imported.assets.at(0));
        // Switched off before copying, so that the copy comes out inactive like the template in
        // the scene.
        prefab->SetActive(false);
        engine::SceneObject* copy = engine::Instantiate(prefab);
        EXPECT_EQ(Canonical(*inScene), Canonical(*copy))
            << "the play scene's copy of " << path << " differs from the template";
        // Removed at once, so that no copy is left in the scene when the level is built.
        engine::DestroyImmediate(copy);
    }

    // The content's effect rows, as the start-up hands them to the effect module.
    GameFramework::EffectModule::EffectTable rows;
    std::ifstream table(PackedFixture::SourceRoot() + "/content/Data/Config/EffectConfig.json");
    const nlohmann::json document = nlohmann::json::parse(table);
    for (const nlohmann::json& row : document.at("Datas")) {
        // Rows are keyed by their id. If an id came twice, the later row would overwrite the
        // earlier one.
        GameFramework::EffectData& data = rows[row.at("id").get<int>()];
        data.id = row.at("id").get<int>();
        data.type = row.at("type").get<int>();
        data.res = row.at("res").get<std::string>();
        data.duration = row.at("duration").get<double>();
    }
    auto& effects = *GameFramework::GameFrameEntry::GetModule<GameFramework::EffectModule>();
    // The table has to be in place before StartLevel, since the level loads the effects its passes
    // need.
    effects.SetEffectData(std::move(rows));

    // The first level, one panel per frame as from the loading screen.
    std::vector<float> progress;
    // The callback collects one value per panel, which is why the number of values is later
    // compared with the number of panels.
    control->StartLevel(true, [&](float f) { progress.push_back(f); });
    EXPECT_EQ(control->currentLevelObject.Get(), gen.GetObject());
    EXPECT_EQ(control->GeneratedObjects.Get(), gen.panelRoot.Get());
    EXPECT_EQ(control->SceneCamera.Get(), finder->SceneCamera.Get());
    // The build is spread over frames, so frames are run until the level reports its start, with
    // 200 as the limit.
    ASSERT_TRUE(h.RunUntil([&] { return recorder->levelStarts == 1; }, 200));
    EXPECT_EQ(gen.LevelID, 1);
    const auto n = static_cast<int>(gen.panels.size());
    EXPECT_EQ(control->BlockArrayCount(), n);
    ASSERT_EQ(progress.size(), static_cast<std::size_t>(n));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // The end pad lies 40 below the last panel step of 3 units. A level of 10 panels would have it
    // at -3 * 10 - 40 = -70.
    EXPECT_FLOAT_EQ(recorder->endPosY, -3.0f * static_cast<float>(n) - 40);
    // At the start the top panel alone can be hit. The blocks of the panel below exist already,
    // but their colliders are still off.
    for (const auto& block : gen.BlockPanelArray[0]->blockBase_list) {
        EXPECT_TRUE(block->m_collider->Enabled());
    }
    for (const auto& block : gen.BlockPanelArray[1]->blockBase_list) {
        EXPECT_FALSE(block->m_collider->Enabled());
    }
    // The bonus tower begins 1 unit below the panels, so 10 panels would put its first entry at
    // -31.
    EXPECT_FLOAT_EQ(control->PricePosArray[0], -3.0f * static_cast<float>(n) - 1);
    // The passes' flashes and rewards were loaded with the level: each first copy is made at once.
    for (const int id :
         {GameName::BlockPanel::kNormalFlashEffect, GameName::BlockPanel::kBarrierFlashEffect,
          GameName::BlockPanel::kRewardEffectBase + 1, GameName::BlockPanel::kRewardEffectBase + 5}) {
        SCOPED_TRACE(id);
        // No frame is stepped between Show and this check. An effect that still had to load would
        // have no object yet.
        const auto shown = effects.Get(effects.Show(id, gen.GetObject()->GetTransform()));
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown->EffectObject(), nullptr);
    }
    // Checked before the failing start below, which writes an error line of its own. The text
    // after << is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();

    // A level file the build lacks: one error line, and the level does not start.
    auto& config = GameName::ConfigMgr::Instance();
    // All three file variants get the missing number, so the outcome does not depend on which of
    // them the start picks.
    config.dicLevel[0].loadLevel_A = config.dicLevel[0].loadLevel_B = config.dicLevel[0].loadLevel_C = 999;
    // Clearing removes the player and sets off a new start, which then looks for file 999. The
    // count of level starts has to stay at 1.
    control->ClearLastLevel();
    h.Step(20);
    EXPECT_EQ(recorder->destroys, 1);
    EXPECT_EQ(recorder->levelStarts, 1);
    EXPECT_TRUE(log.Contains("关卡配置读取错误，请检查999"));
    // The configuration is shared by the whole process, so the changed rows are dropped before
    // another test can read them.
    config.dicLevel.clear();
    config.gameGlobalSettingConfig.reset();
}

}  // namespace
