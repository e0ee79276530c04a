#pragma once

#include <map>
#include <memory>
#include <queue>
#include <string>

#include "engine/Component.h"

namespace GameFramework {
class GameFrameModule;
class ResourcesInfo;
}  // namespace GameFramework

namespace balltower {

// Until the game's main object exists, the program puts this one on the root object of the main
// scene: it registers the framework modules there are, initialises them one at a time (each in
// the frame after the previous one reported completion), starts the entry and reads every table of
// the configuration bundle into the game's tables and checks them; every frame it updates the entry
// once ready, or the resources module alone before.
class StandInMain final : public engine::Component {
public:
    // The tables read and their record counts, once `tablesRead`.
    std::map<std::string, std::size_t> tables;
    bool tablesRead = false;
    // Why the tables could not be read; empty while nothing failed.
    std::string failure;

protected:
    void Awake() override;
    void Update() override;

private:
    void InitializeNext();
    void ConfigLoadOver(const std::shared_ptr<GameFramework::ResourcesInfo>& bundle);

    std::queue<GameFramework::GameFrameModule*> queue_;
    bool initializing_ = false;
    bool next_ = false;
};

}  // namespace balltower
