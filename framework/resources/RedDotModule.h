#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/Ref.h"
#include "framework/core/GameFrameModule.h"
#include "framework/resources/RedDotItemBase.h"
#include "framework/resources/RedDotTrigger.h"

namespace GameFramework {

// Badges: one trigger per red-dot type (the classes marked RedDotTrigger for this game, made when
// the module starts) and the items of each type. Items are held by weak handle, so a destroyed
// item is never reached.
class RedDotModule final : public GameFrameModule {
public:
    int Priority() const override { return 25; }

    // Re-evaluates every item of the type and redraws those whose state changed.
    void NotifyAll(std::int32_t redDotType, const RedDotArgsBase* args = nullptr);
    void RegisterItem(RedDotItemBase& item);
    // Out of every list that holds it.
    void UnregisterItem(const RedDotItemBase& item);
    // True as soon as one type, in order, has a trigger that shows its dot.
    bool IsRedDotShown(std::span<const std::int32_t> types, const RedDotArgsBase* args = nullptr) const;

    std::size_t ItemCount(std::int32_t redDotType) const;
    bool HasTrigger(std::int32_t redDotType) const { return triggers_.contains(redDotType); }

protected:
    void OnInit() override;
    void OnStart() override { RegisterTriggers(); }
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    void OnShutdown() override {}

private:
    void RegisterTriggers();

    std::map<std::int32_t, std::unique_ptr<RedDotTriggerBase>> triggers_;
    std::map<std::int32_t, std::vector<engine::Ref<RedDotItemBase>>> itemsByType_;
};

}  // namespace GameFramework
