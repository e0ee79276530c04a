#pragma once

#include <cstdint>

#include "engine/Routine.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/ProcedureBase.h"

namespace GameName::Procedure {

// The game's flow: pre-load hands over at its first update, the start-game procedure lasts as
// long as the game runs, and the exit procedure saves and announces the end. The main object
// registers them in this order.

class ProcedurePreLoad final : public GameFramework::ProcedureBase {
protected:
    void OnInit(GameFramework::ProcedureOwner& procedureOwner) override;
    void OnEnter(GameFramework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(GameFramework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    static void PreLoad();

    GameFramework::ProcedureOwner* m_ProcedureOwner = nullptr;
};

// Reports play time every 30 s of real time (and the part piece at each game pause), enters the
// home screen, waits for the game's sprite atlas and opens the loading screen; "ReadyExitGame"
// sends "MineGameExitLogic" and moves on to the exit procedure.
class ProcedureStarGame final : public GameFramework::ProcedureBase {
public:
    static constexpr int kPlayTimeStepSeconds = 30;

    // The play-time loop timer; 0 while none runs.
    int GameTimer = 0;

protected:
    void OnInit(GameFramework::ProcedureOwner& procedureOwner) override;
    void OnEnter(GameFramework::ProcedureOwner& procedureOwner) override;
    void OnLeave(GameFramework::ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void StarGame();
    static engine::Routine GotoMainScene();
    void ReportGameTimes(std::int32_t seconds);
    void ReadyExitGame(const GameFramework::MsgArgs* args);

    GameFramework::ProcedureOwner* m_ProcedureOwner = nullptr;
};

class ProcedureExitGame final : public GameFramework::ProcedureBase {
protected:
    void OnInit(GameFramework::ProcedureOwner& procedureOwner) override;
    void OnEnter(GameFramework::ProcedureOwner& procedureOwner) override;

private:
    static void ExitGame();

    GameFramework::ProcedureOwner* m_ProcedureOwner = nullptr;
};

}  // namespace GameName::Procedure
