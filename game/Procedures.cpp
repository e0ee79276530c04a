/*
 * Runs the game's three stages as procedures of one state machine. Pre-load passes on at its first
 * update; the start stage adds an exit listener and a play-time timer, then loads the atlas and
 * shows the loading screen in a routine. A ReadyExitGame message moves it to the exit stage, and
 * leaving removes both the listener and the timer. The exit stage saves user data before it sends
 * ExitGame.
 */
#include "game/Procedures.h"

#include <memory>

#include "engine/Log.h"
#include "engine/SpriteAtlas.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/TimeModule.h"
#include "framework/core/UpdateManager.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/AssetbundleModule.h"
#include "game/LoadingUI.h"
#include "game/MineGameMain.h"
#include "game/ModuleHelp.h"
#include "sdk/ReportManager.h"

namespace GameName::Procedure {

using GameFramework::GlobalEventType;
using GameFramework::MsgDispatcher;
using GameFramework::ProcedureOwner;

// --- Pre-load ---

void ProcedurePreLoad::OnInit(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnInit(procedureOwner);
    m_ProcedureOwner = &procedureOwner;
}

void ProcedurePreLoad::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    PreLoad();
}

void ProcedurePreLoad::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds,
                                float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // The change waits for an update, so OnEnter has finished before the next procedure starts.
    ChangeState<ProcedureStarGame>(procedureOwner);
}

void ProcedurePreLoad::PreLoad() {
    engine::Log::Info("预加载完成");
}

// --- Start game ---

void ProcedureStarGame::OnInit(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnInit(procedureOwner);
    // Kept because ReadyExitGame receives only message arguments, yet ChangeState needs the owner.
    m_ProcedureOwner = &procedureOwner;
}

void ProcedureStarGame::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    MsgDispatcher::AddEventListener(GlobalEventType::ReadyExitGame,
                                    GameFramework::EventHandler(this, &ProcedureStarGame::ReadyExitGame));
    // OnLeave needs the returned id to remove the timer.
    GameTimer = ModuleHelp::TimeModule()->AddLoopTimer(
        kPlayTimeStepSeconds, true,
        GameFramework::LoopTimerCallback(this, &ProcedureStarGame::ReportGameTimes), true, false);
    if (QRXSDK::ReportManager* report = QRXSDK::ReportManager::Instance()) {
        report->StartGameModel(GameFramework::MineGameModel::None);
    }
    MineGameMain::EnterGame = true;
    GameFramework::GlobalData::CheckNewDay();
    StarGame();
}

void ProcedureStarGame::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    if (GameTimer != 0) {
        // The module may be absent by now, so the result is tested; the id is zeroed either way,
        // and a second leave removes nothing.
        if (auto* time = GameFramework::GameFrameEntry::HaveModule<GameFramework::TimeModule>()) {
            time->RemoveLoopTimer(GameTimer);
        }
        GameTimer = 0;
    }
    // The handler is built anew, so its object and method must match those given in OnEnter.
    MsgDispatcher::RemoveEventListener(GlobalEventType::ReadyExitGame,
                                       GameFramework::EventHandler(this, &ProcedureStarGame::ReadyExitGame));
}

void ProcedureStarGame::StarGame() {
    engine::TweenManager::SetCapacity(500, 50);
    engine::Log::Info("显示主UI");
    GameFramework::UpdateManager::Instance()->StartRoutine(GotoMainScene());
}

// Static, so the routine touches no member of the procedure, even if the procedure has been left
// while the atlas loads.
engine::Routine ProcedureStarGame::GotoMainScene() {
    GameFramework::GameFrameEntry::EnterHomeUI();
    auto* bundles = GameFramework::GameFrameEntry::GetModule<GameFramework::AssetbundleModule>();
    const auto atlas = co_await bundles->LoadSpriteAtlas(UI::MainMenu::LoadingUI::kAtlasName);
    // A load can report success and still hold a null atlas, so both are tested before the screen
    // is shown.
    if (!atlas.IsSucceeded() || *atlas.Result() == nullptr) {
        engine::Log::Error(std::string("GotoMainScene: the sprite atlas ") +
                           UI::MainMenu::LoadingUI::kAtlasName +
                           " did not load; the loading screen is not opened");
        co_return;
    }
    ModuleHelp::UIModule()->Show<UI::MainMenu::LoadingUI>();
}

void ProcedureStarGame::ReportGameTimes(std::int32_t seconds) {
    if (QRXSDK::ReportManager* report = QRXSDK::ReportManager::Instance()) {
        report->ReportGamePlayTime(seconds);
    }
}

void ProcedureStarGame::ReadyExitGame(const GameFramework::MsgArgs*) {
    // Sent first, so listeners do their exit work while this procedure is still the current one;
    // ChangeState then leads to OnLeave.
    MsgDispatcher::SendMessage(GlobalEventType::MineGameExitLogic);
    if (m_ProcedureOwner != nullptr) {
        ChangeState<ProcedureExitGame>(*m_ProcedureOwner);
    }
}

// --- Exit ---

void ProcedureExitGame::OnInit(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnInit(procedureOwner);
    m_ProcedureOwner = &procedureOwner;
}

void ProcedureExitGame::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    ExitGame();
}

void ProcedureExitGame::ExitGame() {
    // Saving comes first because listeners of ExitGame may tear the game down.
    GameFramework::UserDataPrefs::OnSave();
    MsgDispatcher::SendMessage(GlobalEventType::ExitGame);
}

}  // namespace GameName::Procedure
