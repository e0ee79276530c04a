#pragma once

#include <memory>
#include <vector>

#include "framework/core/GameFrameModule.h"
#include "framework/core/IControl.h"

namespace GameFramework {

// The module of the game's controllers: the last to update (priority 12) and the first to shut
// down. The game registers its controllers, then InitCtrl has the data managers load their
// records before the first controller initialises. Controllers run in registration order; one
// registered twice runs twice. An exception from a controller ends that walk. Main thread only.
class MineGameLogicModule final : public GameFrameModule {
public:
    int Priority() const override { return 12; }

    void RegisterLogicCtr(std::shared_ptr<IControl> control);
    // DataManagerPool's OnInit, then OnInit of every controller, those registered meanwhile too.
    void InitCtrl();

    const std::vector<std::shared_ptr<IControl>>& Controllers() const { return controls_; }

protected:
    // Starts an empty list and completes at once.
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // DataManagerPool's OnRelease, then OnDispose of every controller; the list is emptied.
    void OnShutdown() override;

private:
    // Empties the list. During an update the controllers are kept until it ends: the update walks
    // them by plain pointer, so one may end the module, or itself, from its Updata.
    void DropControls();

    std::vector<std::shared_ptr<IControl>> controls_;
    int updating_ = 0;
    std::vector<std::shared_ptr<IControl>> dropped_;
};

}  // namespace GameFramework
