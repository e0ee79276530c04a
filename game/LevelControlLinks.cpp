/*
 * Forwards the level's display requests to the in-game display and its end to the result screen.
 * The display is looked up anew on each call and nothing is held between calls, so a request made
 * while none is open is simply dropped.
 */
#include "game/LevelControlLinks.h"

#include "framework/core/GameFrameEntry.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/UIModule.h"
#include "game/PlayUI.h"

namespace GameName {

void LevelControlLinks::SetTipDisplay(bool active) {
    if (const auto display = UI::MainMenu::PlayUI::instace()) {
        display->SetTipDisplay(active);
    }
}

void LevelControlLinks::SetBeginState() {
    if (const auto display = UI::MainMenu::PlayUI::instace()) {
        display->SetBeginState();
    }
}

void LevelControlLinks::SetEndState() {
    if (const auto display = UI::MainMenu::PlayUI::instace()) {
        display->SetEndState();
    }
}

void LevelControlLinks::OpenSettleUI(std::int32_t coins, bool success) {
    auto* ui = GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>();
    ui->Open("Proj_vhmqa.UI.MainMenu", "SettleUI", GameFramework::MsgArgs{coins, success});
}

}  // namespace GameName
