/*
 * Sets up the least a test needs to let a character meet tower blocks: settings in the shared
 * controls, two inactive block templates with pools, and a character that physics cannot move. A
 * test calls MakePanel to spawn blocks from the pools onto a panel at a chosen height, then
 * MoveCharacter to place the character. The controls, pools and settings are shared objects
 * reached through I() or Instance(), so SetUp writes the values the tests rely on anew each time.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/presentation/PoolControl.h"
#include "game/BlockBase.h"
#include "game/BlockPanel.h"
#include "game/BlockPanelLinks.h"
#include "game/ConfigMgr.h"
#include "game/LevelControl.h"
#include "game/LevelGenerate.h"
#include "game/PlayerControl.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace tower_test {

// A small tower built by hand: block templates shaped as the game's (body 2 out along +Z, the
// extra collider on top), pools, the garbage holder and a character tagged "Player" with a
// dynamic body that moves only when the test moves it.
class TowerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameName::GameGlobalSettingConfig setting;
        setting.ShowCombo = 1;
        setting.RotTweenSpeed = 100;
        GameName::ConfigMgr::Instance().gameGlobalSettingConfig = setting;
        GameFramework::PoolControl::I()->OnInit();

        GameName::LevelControl& level = *GameName::LevelControl::I();
        GameName::BlockPanelLinks::Install();
        // The level control keeps a bare Transform pointer to an object created for this test, so
        // it must be set again for each one.
        level.GarbageObjects = engine::SceneObject::Create("Garbage")->GetTransform();
        level.BlockBreakTime = 1.5f;
        level.BlockBreakForceX = 200.0f;
        level.BlockBreakForceY = 300.0f;
        SetKeepHolder(engine::SceneObject::Create("Other")->GetTransform());

        GameName::PlayerControl& player = *GameName::PlayerControl::I();
        player.BlockBreakDropTime = 0.2f;
        player.BlockBreakDropForce = 500;
        // The content's power scale, so that a bounce costs power without turning the character super.
        player.MinPowerForDisplay = 0;
        player.MaxPowerForDisplay = 100;
        player.PowerToBeSuper = 80;
        player.DecreasePowerByJump = 3;
        player.PowerCostBreakBlock = 3;
        // A bounce costs 3, so the power goes from 20 to 17: still above the minimum of 0 and far
        // below the 80 that would make the character super.
        player.currentPower = 20;

        character = engine::SceneObject::Create("Player");
        character->SetTag("Player");
        character->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        auto* body = character->AddComponent<engine::Rigidbody>();
        // With gravity off and every axis frozen the body neither falls nor gets pushed, so its
        // position is whatever the test last set.
        body->SetUseGravity(false);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        // Z is 2 because that is where the body of an unturned block lies: the character starts
        // straight above slot 0, at height 10.
        character->GetTransform()->SetPosition({0, 10, 2});
        player.player = character;

        normal = BlockTemplate<GameName::NormalBlockScript>("NormalBlock", "normal", "Body", true);
        // The deadly block gets no extra collider, so its exBoxCollider stays null and users of
        // the field have to test it.
        barrier = BlockTemplate<GameName::BarrierBlockScript>("BarrierBlock", "barrier", "Body", false);
    }

    // Where a pass puts the coins and food of a panel.
    static void SetKeepHolder(engine::Transform* holder) {
        // The generator component is created just to carry OtherTrans; m_levelGenerate has to
        // point to it for the level control to find the holder.
        engine::SceneObject* generator = engine::SceneObject::Create("LevelGenerate");
        auto* generate = generator->AddComponent<GameName::LevelGenerate>();
        generate->OtherTrans = holder;
        GameName::LevelControl::I()->m_levelGenerate = generate;
    }

    template <class Block>
    static engine::SceneObject* BlockTemplate(const char* name, const char* tag, const char* child,
                                              bool extra) {
        engine::SceneObject* t = engine::SceneObject::Create(name);
        // The template is switched off before its components are added, so it does not stand in
        // the scene as a block itself.
        t->SetActive(false);
        t->SetTag(tag);
        auto* body = t->AddComponent<engine::Rigidbody>();
        auto* main = t->AddComponent<engine::BoxCollider>();
        // The object's origin lies on the tower's axis and the shape sits 2 out along Z, so
        // turning the object swings the block around the tower. In depth it reaches from 1.5 to
        // 2.5.
        main->SetCenter({0, 0, 2});
        main->SetSize({0.55f, 0.3f, 1.0f});
        engine::BoxCollider* top = nullptr;
        if (extra) {
            top = t->AddComponent<engine::BoxCollider>();
            // The upper box spans 0.05 to 0.15 in height and the main one -0.15 to 0.15, so their
            // top faces are level.
            top->SetCenter({0, 0.1f, 2});
            top->SetSize({0.55f, 0.1f, 1.0f});
        }
        engine::SceneObject::Create(child, t->GetTransform())->GetTransform()->SetLocalPosition({0, 0, 2});
        Block* block = t->AddComponent<Block>();
        // The links are filled in before the template goes to its pool. MakePanel later reads
        // m_collider and exBoxCollider from the spawned copies without assigning them.
        block->m_rigidbody = body;
        block->m_collider = main;
        block->exBoxCollider = top;
        GameFramework::PoolControl::I()->CreatePool(t, 0);
        return t;
    }

    // A tower panel at height y with one block per listed slot (kinds: 'n' ordinary, 'b' deadly),
    // its colliders on as the level turns them on for the next panel.
    GameName::BlockPanel* MakePanel(float y, const std::vector<std::pair<int, char>>& slots, int idx = 0) {
        engine::SceneObject* object = engine::SceneObject::Create("Vars_" + std::to_string(idx));
        object->GetTransform()->SetPosition({0, y, 0});
        auto* panel = object->AddComponent<GameName::BlockPanel>();
        panel->panelIdx = idx;
        panel->IsNormalAndBarrierParent = true;
        panel->isGenerated = true;
        for (const auto& [slot, kind] : slots) {
            // Any kind other than 'b' gives an ordinary block.
            engine::SceneObject* copy = GameFramework::PoolControl::I()->Spawn(kind == 'b' ? barrier : normal,
                                                                               object->GetTransform());
            // A slot is 15 degrees, so 24 slots make a full turn: slot 6 stands a quarter turn
            // from slot 0, and slot 24 would lie on top of it.
            copy->GetTransform()->SetLocalEulerAngles({0, 15.0f * static_cast<float>(slot), 0});
            auto* block = copy->GetComponent<GameName::BlockBase>();
            // Block and panel are linked both ways before Init runs, and the colliders are
            // switched on after it, so a test starts with them enabled whatever Init did.
            block->block_panel = panel;
            panel->blockBase_list.emplace_back(block);
            block->Init();
            block->m_collider->SetEnabled(true);
            // Empty for the barrier template, which was built without the upper box.
            if (block->exBoxCollider) {
                block->exBoxCollider->SetEnabled(true);
            }
        }
        return panel;
    }

    void MoveCharacter(engine::Vec3 to) { character->GetTransform()->SetPosition(to); }

    // Declared first, so it is built before the other members and destroyed after them. The object
    // pointers below do not own what they point to.
    testing_support::Harness h;
    testing_support::LogCapture log;
    engine::SceneObject* character = nullptr;
    engine::SceneObject* normal = nullptr;
    engine::SceneObject* barrier = nullptr;
};

}  // namespace tower_test
