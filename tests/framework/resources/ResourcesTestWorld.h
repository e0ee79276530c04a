#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/BundleServices.h"
#include "framework/resources/ResourcesModule.h"
#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"

namespace resources_test {

// Calls the entry's update every frame, as the game's main object does.
class EntryDriver final : public engine::Component {
protected:
    void Update() override {
        GameFramework::GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    }
};

// A started framework over a packed build: the bundle manager with its manifest loaded, and an
// initialised resources module whose bundle services read the build's list. The entry's update
// runs every frame from then on.
class ResourcesWorld {
public:
    ResourcesWorld(testing_support::Harness& h, const testing_support::PackedFixture& packed,
                   const std::string& game = "FixtureGame")
        : h_(h) {
        GameFramework::AppSetting::SetMineGameName(game);
        services_ = std::make_shared<GameFramework::BundleServices>(packed.BundleFolder());
        services_->ReadStreamingPatchManifest(packed.List().ToText());
        GameFramework::AssetBundleManager::Initialize();
        // The manager finds the manifest's file through the module's services.
        GameFramework::GameFrameEntry::GetModule<GameFramework::ResourcesModule>()->bundleServices =
            services_;
        const auto manifest = GameFramework::AssetBundleManager::LoadManifest(game);
        h.RunUntil([&manifest] { return manifest->IsDone(); }, 20);
        StartModule();
        auto* driver = engine::SceneObject::Create("EntryDriver");
        driver->AddComponent<EntryDriver>();
        engine::MarkPersistent(driver);
    }

    // A new resources module after a shut-down, over the same services.
    void StartModule() {
        auto* module = GameFramework::GameFrameEntry::GetModule<GameFramework::ResourcesModule>();
        module->bundleServices = services_;
        GameFramework::GameFrameEntry::Initialize(*module, [] {});
        GameFramework::GameFrameEntry::Start();
    }

    GameFramework::ResourcesModule& Module() {
        return *GameFramework::GameFrameEntry::GetModule<GameFramework::ResourcesModule>();
    }

    // Steps until `done` holds, at most `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 20) {
        return h_.RunUntil(done, maxFrames);
    }

private:
    testing_support::Harness& h_;
    std::shared_ptr<GameFramework::BundleServices> services_;
};

// What the completion handlers of a test received, in order.
struct Received {
    std::vector<std::shared_ptr<GameFramework::ResourcesInfo>> records;
    std::vector<int> frames;

    GameFramework::LoadAssetCompleteHandler Handler() {
        return [this](const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
            records.push_back(info);
            frames.push_back(engine::Time::FrameCount());
        };
    }
    std::size_t Count() const { return records.size(); }
};

}  // namespace resources_test
