#pragma once

#include <string>

#include "framework/resources/DataManagerBase.h"

namespace Proj_vhmqa {

// The smallest data manager, a sample for developers. Its mark names a placeholder game, so the
// pool never creates it in this game.
class TestDataManager final : public GameFramework::DataManagerBase {
public:
    static constexpr const char* kGameName = "填自己的游戏名称";

    std::string tt = "TestDataManager";

    void OnInit() override;
    void OnSave() override;
    void OnRelease() override;
};

}  // namespace Proj_vhmqa
