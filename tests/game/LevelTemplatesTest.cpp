/*
 * Builds a tower from the game's real prefabs and checks the geometry that the generator alone
 * cannot guarantee. Each prefab is imported from the content folder, copied as an inactive
 * template and handed to a LevelGenerate. After the build the test measures world positions, so a
 * prefab with a wrong offset, layer, scale or component fails here even if the generator places it
 * by the right angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ContentImporter.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "framework/presentation/PoolControl.h"
#include "game/BlockBase.h"
#include "game/BlockPanel.h"
#include "game/CoinScript.h"
#include "game/HamburgerScript.h"
#include "game/LevelGenerate.h"
#include "game/PriceGroup.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"

namespace {

using GameName::LevelGenerate;

// An inactive copy of a content template, to serve as a pool's template.
engine::SceneObject* Template(const std::string& contentPath) {
    // The first asset of the imported file is taken as the prefab, and at(0) throws if nothing was
    // imported. EXPECT is used because the fatal ASSERT macros cannot stand in a function that
    // returns a value.
    engine::ImportedContent imported;
    std::vector<std::string> problems;
    const std::string file = testing_support::PackedFixture::SourceRoot() + "/content/" + contentPath;
    EXPECT_TRUE(engine::ContentImporter::Import(file, contentPath, imported, problems)) << contentPath;
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(imported.assets.at(0));
    // Switched off before copying, so the template never becomes active in the scene.
    prefab->SetActive(false);
    return engine::Instantiate(prefab);
}

// The angle about the vertical axis of a world point, from +Z towards +X, in [0, 360).
float Bearing(engine::Vec3 p) {
    // x comes first in atan2, so 0 points along +Z and the angle grows towards +X: (2, 0, 0) gives
    // 90 and (-2, 0, 0) gives -90, returned as 270. Noise just below zero is left alone so that
    // slot 0 does not read as almost 360.
    const float degrees = std::atan2(p.x, p.z) * 180.0f / 3.14159265f;
    return degrees < -0.01f ? degrees + 360.0f : degrees;
}

TEST(LevelTemplatesTest, TheContentTemplatesBuildATowerWhoseSlotsLieWhereTheContentSays) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    GameFramework::PoolControl::I()->OnInit();
    engine::SceneObject* object = engine::SceneObject::Create("LevelGenerate");
    // Inactive until all templates are set, then switched on just before the level is described.
    object->SetActive(false);
    auto* gen = object->AddComponent<LevelGenerate>();
    gen->panelRoot = engine::SceneObject::Create("PanelRoot", object->GetTransform())->GetTransform();
    gen->Ending = engine::SceneObject::Create("Ending", object->GetTransform())->GetTransform();
    gen->noramlBlock = Template("Prefabs/NormalBlock.prefab");
    gen->barrierBolock = Template("Prefabs/BarrierBlock.prefab");
    gen->barrierBolock_2 = Template("Prefabs/BarrierBlock2.prefab");
    gen->hamburgerPrefab = Template("Prefabs/Hamburger.prefab");
    gen->coinPrefab = Template("Prefabs/Coin.prefab");
    gen->PricePrefab = Template("Prefabs/PriceGroup.prefab");
    gen->EndingPresentsPrefab = Template("Prefabs/EndingPresents.prefab");
    object->SetActive(true);

    // No slot is marked empty, so the ring is full. The deadly blocks at 5 and 9 also take slots 6
    // and 10, which leaves 20 normal blocks and 22 blocks in all.
    gen->panels = std::vector<LevelGenerate::LevelPanel>(6);
    gen->panels[0].obs[5] = 1;
    gen->panels[0].obs[9] = 2;
    gen->panels[0].Hamburgs[3] = 1;
    gen->panels[0].coins[7] = 1;
    gen->OnGenerateLevel();
    const GameName::BlockPanel& top = *gen->BlockPanelArray[0].Get();
    ASSERT_EQ(top.blockBase_list.size(), 24u - 2u);
    for (const auto& block : top.blockBase_list) {
        // A slot's block lies 2 units out; slot i at 15 i degrees from +Z towards +X, so slot 0
        // lies under a character standing at (0, y, 2) while the tower's yaw is 0.
        const engine::Vec3 centre = block->GetTransform()->GetChild(0)->Position();
        EXPECT_NEAR(std::hypot(centre.x, centre.z), 2.0f, 1e-3f);
        // The bearing is rounded to the nearest slot, and the next check then requires it to lie
        // within 0.01 degrees of that slot. A ring turned by a few degrees would pass the rounding
        // but not the check.
        const int slot = static_cast<int>(std::lround(Bearing(centre) / 15.0f)) % 24;
        EXPECT_NEAR(Bearing(centre), 15.0f * static_cast<float>(slot), 1e-2f);
        EXPECT_EQ(block->GetObject()->Layer(), 9);
        EXPECT_TRUE(block->m_rigidbody && block->m_rigidbody->IsKinematic());
        // OnGenerateLevel leaves the colliders off even on the top panel; they have to be present
        // but not enabled.
        EXPECT_TRUE(block->m_collider && !block->m_collider->Enabled());
        // Slots 9 and 5 hold the two deadly kinds, told apart by the scale of their first child.
        // The remaining blocks are normal ones and need their extra box collider.
        if (slot == 9) {
            EXPECT_EQ(block->GetTransform()->GetChild(0)->LocalScale().x, 1.0f);  // the "small" kind
        } else if (slot == 5) {
            EXPECT_EQ(block->GetTransform()->GetChild(0)->LocalScale().y, 2.0f);
        } else {
            EXPECT_TRUE(block->exBoxCollider);
        }
    }
    // Food and coins of slot i hang over slot i + 1.
    ASSERT_EQ(top.hamburgerScripts.size(), 1u);
    ASSERT_EQ(top.coinScripts.size(), 1u);
    const auto* food = top.hamburgerScripts[0].Get();
    // The visible object inside the item is measured, not its root. Index 3 gives 15 * 4 = 60
    // degrees, and the coin at index 7 gives 15 * 8 = 120.
    EXPECT_NEAR(Bearing(food->HBObject->GetTransform()->Position()), 60.0f, 1e-2f);
    EXPECT_EQ(food->GetObject()->Layer(), 10);
    const auto* coin = top.coinScripts[0].Get();
    EXPECT_NEAR(Bearing(coin->JBObject->GetTransform()->Position()), 120.0f, 1e-2f);
    EXPECT_FALSE(coin->EatenEffect->ActiveSelf());

    // The bonus tower: 30 layers of price blocks 1.2 apart from 3 n + 1 below the top panel.
    ASSERT_TRUE(gen->priceGroup);
    ASSERT_EQ(gen->priceGroup->blockPanelArray.size(), 30u);
    // Six panels put the bonus tower at -(3 * 6 + 1) = -19. Its layers are placed relative to it,
    // so the second one is at -1.2.
    EXPECT_FLOAT_EQ(gen->PriceTrans->GetTransform()->LocalPosition().y, -19.0f);
    EXPECT_FLOAT_EQ(gen->priceGroup->blockPanelArray[1]->GetTransform()->LocalPosition().y, -1.2f);
    EXPECT_TRUE(gen->EndingPresents);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
