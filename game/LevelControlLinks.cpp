#include "game/LevelControlLinks.h"

#include "framework/core/GameFrameEntry.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/UIModule.h"

namespace GameName {

void LevelControlLinks::OpenSettleUI(std::int32_t coins, bool success) {
    auto* ui = GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>();
    ui->Open("Proj_vhmqa.UI.MainMenu", "SettleUI", GameFramework::MsgArgs{coins, success});
}

}  // namespace GameName
