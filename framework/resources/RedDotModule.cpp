/*
 * Keeps red dots in step with the game's state. At start the type registry is scanned for marked
 * trigger classes and one trigger per type number is kept; items join one list for each type they
 * name. NotifyAll walks the list of one type, asks the triggers through IsRedDotShown and redraws
 * an item when the answer differs from its stored isShown. Triggers and redraws run game code in
 * the middle of that walk, so the walk keeps no assumption about the list from one step to the
 * next.
 */
#include "framework/resources/RedDotModule.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/Utility.h"

TOWER_REGISTER_TYPE(GameFramework::RedDotModule, type) {
    type.Base<GameFramework::GameFrameModule>();
}

namespace GameFramework {

void RedDotModule::OnInit() {
    triggers_.clear();
    itemsByType_.clear();
    engine::Log::Info("初始化RedDotModule完成");
    CompleteInitialize();
}

void RedDotModule::RegisterTriggers() {
    for (const engine::TypeInfo* type : engine::TypeRegistry::Types()) {
        const nlohmann::json* markValue = type->FindMark(RedDotTrigger::kMark);
        if (markValue == nullptr) {
            continue;
        }
        engine::Log::Info(type->FullName());
        const auto mark = RedDotTrigger::FromMark(*markValue);
        // A malformed mark and a mark of another game are both passed over, so the registry may
        // hold triggers of several games.
        if (!mark || mark->GameName != AppSetting::MineGameName()) {
            continue;
        }
        std::unique_ptr<RedDotTriggerBase> trigger = type->Create<RedDotTriggerBase>();
        if (!trigger) {
            continue;
        }
        // The slot is made only after the trigger exists, so the map never holds a null one and
        // IsRedDotShown can call through it untested. Of two triggers for one type, the later in
        // registry order stays.
        auto& slot = triggers_[mark->RedDotType];
        if (slot) {
            CLog::Warning(
                Utility::Text::Format("RedDotModule---注册红点触发器时，检测到有红点类型【{0}"
                                      "】有重复的触发器，程序将使用最新的触发器",
                                      mark->RedDotType));
        }
        slot = std::move(trigger);
    }
}

void RedDotModule::RegisterItem(RedDotItemBase& item) {
    if (!item.redDotTypes) {
        return;
    }
    // An item with types 1 and 3 enters two lists. Nothing filters duplicates, so a second
    // registration lists it twice.
    for (const std::int32_t type : *item.redDotTypes) {
        itemsByType_[type].emplace_back(&item);
    }
}

void RedDotModule::UnregisterItem(const RedDotItemBase& item) {
    const engine::Ref<RedDotItemBase> ref(const_cast<RedDotItemBase*>(&item));
    // Searches every list instead of reading item.redDotTypes, which may have changed since
    // registration. Emptied lists stay in the map, which keeps the iterator valid that NotifyAll
    // holds across a redraw.
    for (auto& [type, items] : itemsByType_) {
        std::erase(items, ref);
    }
}

std::size_t RedDotModule::ItemCount(std::int32_t redDotType) const {
    const auto found = itemsByType_.find(redDotType);
    return found != itemsByType_.end() ? found->second.size() : 0;
}

bool RedDotModule::IsRedDotShown(std::span<const std::int32_t> types, const RedDotArgsBase* args) const {
    for (const std::int32_t type : types) {
        const auto trigger = triggers_.find(type);
        if (trigger != triggers_.end() && trigger->second->ShowRedDot(args)) {
            return true;
        }
    }
    return false;
}

void RedDotModule::NotifyAll(std::int32_t redDotType, const RedDotArgsBase* args) {
    // Redraws run game code, which may add or remove items: the list's length is read again at
    // every step, and a step whose item left the list looks at the same place again.
    // A redraw may also shut the framework down, which drops this module: then nothing of it is
    // read again.
    const std::weak_ptr<const bool> life = LifeToken();
    std::size_t i = 0;
    while (true) {
        const auto list = itemsByType_.find(redDotType);
        if (list == itemsByType_.end() || i >= list->second.size()) {
            return;
        }
        const engine::Ref<RedDotItemBase> ref = list->second[i];
        if (RedDotItemBase* item = ref.Get()) {
            // The answer covers all types of the item, not just the notified one: for types 1 and
            // 2, a notice for 1 also passes args to the trigger of 2.
            const bool shown = item->redDotTypes && IsRedDotShown(*item->redDotTypes, args);
            if (life.expired()) {
                return;
            }
            if (shown != item->isShown) {
                item->RefreshRedDot(shown);
                // Fetched again because the redraw may have destroyed the item. During
                // RefreshRedDot, isShown still has the old value.
                if (RedDotItemBase* still = ref.Get()) {
                    still->isShown = shown;
                }
                if (life.expired()) {
                    return;
                }
            }
        }
        // With items A, B, C and i = 1, a redraw that removes B moves C to place 1; the place no
        // longer matches, so i stays and C is not skipped.
        if (i < list->second.size() && list->second[i] == ref) {
            ++i;
        }
    }
}

}  // namespace GameFramework
