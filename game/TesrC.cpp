#include "game/TesrC.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/TimeModule.h"

namespace GameName {

void TesrC::OnInit() {
    GameFramework::CLog::Log("TesrC->OnInit");
    engine::Log::Info("开始计时器");
}

void TesrC::Updata(float, float) {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
        engine::Time::SetTimeScale(engine::Time::TimeScale() == 0.0f ? 1.0f : 0.0f);
    }
    const std::pair<engine::KeyCode, std::int32_t> removals[] = {
        {engine::KeyCode::Q, Timer1}, {engine::KeyCode::W, Timer2}, {engine::KeyCode::E, Timer3}};
    for (const auto& [key, timer] : removals) {
        if (engine::Input::GetKeyDown(key)) {
            GameFramework::GameFrameEntry::GetModule<GameFramework::TimeModule>()->RemoveEngineTimer(timer);
        }
    }
}

void TesrC::OnDispose() {
    GameFramework::CLog::Log("TesrC->OnDispose");
}

void TesrC::Complete() {
    engine::Log::Info("倒计时结束");
}

void TesrC::EverM() {
    engine::Log::Info("单独EverM");
}

void TesrC::EverySce() {
    engine::Log::Info("每秒回调");
}

void TesrC::EverSce() {
    engine::Log::Info("单独每秒");
}

}  // namespace GameName
