#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/presentation/IUILang.h"

namespace GameFramework {

// Shows the text of `key` in the current language on the UI text of its own object, from its
// first active frame on and again on every Refresh and every change of Key.
class UILangText : public engine::Component, public IUILang {
public:
    const std::string& Key() const override { return key; }
    void SetKey(const std::string& value) override;
    // The target's text; "" without a target.
    std::string Value() const override;
    void SetValue(const std::string& value) override;
    void Refresh() override;

    std::string key;
    engine::Ref<engine::Text> textTarget;

protected:
    void Start() override;
};

// The same on a rich-text label: the engine's Text, with its rich-text tags, is that label here.
class TMPLangText final : public UILangText {};

}  // namespace GameFramework
