#include "game/RedDotTest.h"

#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/RedDotModule.h"
#include "game/TesrC.h"

TOWER_REGISTER_TYPE(GameName::RedDotTest1Trigger, type) {
    type.Base<GameFramework::RedDotTriggerBase>().Mark(GameFramework::RedDotTrigger::kMark,
                                                       GameFramework::RedDotTrigger{"Proj_vhmqa", 1});
}

TOWER_REGISTER_TYPE(GameName::RedDotTest2Trigger, type) {
    type.Base<GameFramework::RedDotTriggerBase>().Mark(GameFramework::RedDotTrigger::kMark,
                                                       GameFramework::RedDotTrigger{"Proj_vhmqa", 2});
}

TOWER_REGISTER_TYPE(GameName::RedDotTest, type) {
    type.Base<engine::Component>().Field("mydoItem", &GameName::RedDotTest::mydoItem);
}

namespace GameName {

bool RedDotTest1Trigger::ShowRedDot(const GameFramework::RedDotArgsBase* /*args*/) {
    return TesrC::I()->RedDotTest1Count >= 6;
}

bool RedDotTest2Trigger::ShowRedDot(const GameFramework::RedDotArgsBase* /*args*/) {
    return TesrC::I()->RedDotTest2Count >= 3;
}

void RedDotTest::OnMouseDown() {
    TesrC::I()->RedDotTest1Count = 0;
    if (RedDotItem* item = mydoItem.Get()) {
        item->CheckRedDot();
    }
}

void RedDotTest::ClickUI() {
    TesrC::I()->RedDotTest2Count = 0;
    GameFramework::GameFrameEntry::GetModule<GameFramework::RedDotModule>()->NotifyAll(2);
}

}  // namespace GameName
