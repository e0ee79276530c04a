#pragma once

#include <functional>
#include <queue>

#include "engine/Component.h"
#include "engine/Time.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/resources/VersionMondule.h"

namespace testing_support {

// The framework's three loading modules started without the start-up scene: no SDK bridge, no
// start-game request, no scene switch and no main scene. Like GameFrameworkLoad it creates the
// version, asset-bundle and resources modules in that order and initialises them one at a time,
// each in the frame after the previous one reported completion; the frame after the last report it
// starts the entry and from then on updates it every frame, as the game's main object would. For
// the resources road on content that has no main scene (the whole boot: tests/e2e/BootTest.cpp).
// Header-only, so that benchmarks use it too.
//
//   auto* boot = SceneObject::Create("Boot")->AddComponent<LoadingModulesBoot>();
//   boot->Begin();
//   h.RunUntil([&] { return boot->IsReady(); }, 100);
class LoadingModulesBoot final : public engine::Component {
public:
    void Begin() {
        GameFramework::GameFrameEntry::GetModule<GameFramework::VersionMondule>();
        GameFramework::GameFrameEntry::GetModule<GameFramework::AssetbundleModule>();
        GameFramework::GameFrameEntry::GetModule<GameFramework::ResourcesModule>();
        queue_ = GameFramework::GameFrameEntry::GetAllModule();
        initializing_ = true;
        InitializeNext();
    }

    bool IsReady() const { return ready_; }
    // Called once, in the frame the framework starts.
    std::function<void()> onReady;

protected:
    void Update() override {
        if (ready_) {
            GameFramework::GameFrameEntry::Update(engine::Time::DeltaTime(),
                                                  engine::Time::UnscaledDeltaTime());
            return;
        }
        if (!initializing_ || !nextModule_) {
            return;
        }
        nextModule_ = false;
        if (queue_.empty()) {
            initializing_ = false;
            GameFramework::GameFrameEntry::Start();
            ready_ = true;
            if (onReady) {
                onReady();
            }
            return;
        }
        InitializeNext();
    }

private:
    void InitializeNext() {
        GameFramework::GameFrameModule* module = queue_.front();
        queue_.pop();
        GameFramework::GameFrameEntry::Initialize(*module, [this] { nextModule_ = true; });
    }

    std::queue<GameFramework::GameFrameModule*> queue_;
    bool initializing_ = false;
    bool nextModule_ = false;
    bool ready_ = false;
};

}  // namespace testing_support
