#pragma once

// What the player's tests share: the content's tuning values, a character built from the
// content's templates without the bundles, a driver that runs the controller every frame as the
// game logic module does, and a display that records what it is told.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Collider.h"
#include "engine/ContentImporter.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/ConfigMgr.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"
#include "game/PlayerScript.h"
#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"

namespace player_tests {

using GameName::PlayerControl;
using GameName::PlayerState;

inline std::shared_ptr<PlayerControl> Control() {
    return GameFramework::ControlBase<PlayerControl>::I();
}

inline GameName::LevelControl& Level() {
    return *GameFramework::ControlBase<GameName::LevelControl>::I();
}

// The tuning record of content/, read member by member as the table reader would.
inline void UseContentSettings() {
    std::ifstream in(testing_support::PackedFixture::SourceRoot() +
                     "/content/Data/Config/GameGlobalSettingConfig.json");
    const nlohmann::json json = nlohmann::json::parse(in);
    GameName::GameGlobalSettingConfig record;
    for (const auto& member : GameName::GameGlobalSettingConfig::Members()) {
        record.*member.field = json.at(std::string(member.name)).get<std::int32_t>();
    }
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig = record;
}

inline std::shared_ptr<engine::Prefab> ContentTemplate(const std::string& contentPath) {
    engine::ImportedContent imported;
    std::vector<std::string> problems;
    const std::string file = testing_support::PackedFixture::SourceRoot() + "/content/" + contentPath;
    EXPECT_TRUE(engine::ContentImporter::Import(file, contentPath, imported, problems)) << contentPath;
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    return std::dynamic_pointer_cast<engine::Prefab>(imported.assets.at(0));
}

// Runs the controller's per-frame step in the Update pass, as the game logic module does.
class ControlDriver final : public engine::Component {
protected:
    void Update() override {
        Control()->Updata(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    }
};

class RecordingDisplay final : public GameName::IPlayerDisplay {
public:
    void RefreshPowerState(std::int32_t change) override { powerChanges.push_back(change); }
    void FlyEatting(std::int32_t power, engine::Vec2 from) override {
        flights.push_back(power);
        lastFlightFrom = from;
    }
    void SetProgress(float progress) override { progressValues.push_back(progress); }
    void SetCountdown(const std::string& text) override { countdown.push_back(text); }

    std::vector<std::int32_t> powerChanges;
    std::vector<std::int32_t> flights;
    engine::Vec2 lastFlightFrom;
    std::vector<float> progressValues;
    std::vector<std::string> countdown;
};

// A character of the content's templates: the "Player" template with its component, collider,
// rigid body and effects, its body template given directly (the bundles are not loaded here).
inline engine::SceneObject* MakeCharacter() {
    std::ifstream in(testing_support::PackedFixture::SourceRoot() + "/content/Model/Player.prefab");
    nlohmann::json node = nlohmann::json::parse(in);
    for (nlohmann::json& component : node["components"]) {
        if (component["type"] == "GameName.PlayerScript") {
            component["fields"].erase("pangziPrefab");
        }
    }
    std::vector<std::string> problems;
    const auto character = engine::Prefab::FromJson("Player", {{"root", node}}, &problems);
    EXPECT_TRUE(character && problems.empty());
    engine::SceneObject* object = engine::Instantiate(character);
    object->GetComponent<GameName::PlayerScript>()->pangziPrefab = ContentTemplate("Model/Pangzi.prefab");
    return object;
}

// The controller initialised with the content's values, a driver, a display, and a character
// started at the level's start height.
class PlayerRig {
public:
    PlayerRig() {
        UseContentSettings();
        Control()->OnInit();
        Level().BlockBreakHeight = 0.5f;
        for (int i = 0; i < 30; ++i) {
            Level().PricePosArray[static_cast<std::size_t>(i)] = -10.0f - 1.2f * static_cast<float>(i);
        }
        engine::SceneObject::Create("Driver")->AddComponent<ControlDriver>();
        Control()->SetDisplay(display);
    }

    engine::SceneObject* Start() {
        Control()->ResetLevelState();
        engine::SceneObject* character = MakeCharacter();
        Control()->StartCharacter(character);
        return character;
    }

    float Height() const { return Control()->player->GetTransform()->Position().y; }
    void SetHeight(float y) {
        engine::Transform* t = Control()->player->GetTransform();
        const engine::Vec3 at = t->Position();
        t->SetPosition({at.x, y, at.z});
    }

    testing_support::Harness h;
    std::shared_ptr<RecordingDisplay> display = std::make_shared<RecordingDisplay>();
};

}  // namespace player_tests
