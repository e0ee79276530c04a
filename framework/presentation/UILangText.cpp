/*
 * Looks up a key in the language module and writes the result to the Text on the component's own
 * object. Start, SetKey and Refresh all end in that write.
 */
#include "framework/presentation/UILangText.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/LangModule.h"

namespace GameFramework {
namespace {

std::string TextOf(const std::string& key) {
    return GameFrameEntry::GetModule<LangModule>()->Get(key);
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::UILangText, type) {
    type.Base<engine::Component>()
        .Field("key", &UILangText::key)
        .Field("textTarget", &UILangText::textTarget);
}

// Adds no fields of its own; key and textTarget come from the base registration.
TOWER_REGISTER_TYPE(GameFramework::TMPLangText, type) {
    type.Base<UILangText>();
}

void UILangText::Start() {
    // Replaces any target assigned earlier with the Text on this object, or with none.
    textTarget = GetObject()->GetComponent<engine::Text>();
    if (engine::Text* target = textTarget.Get()) {
        target->SetText(TextOf(key));
    }
}

void UILangText::SetKey(const std::string& value) {
    // An unchanged key writes nothing, so after a language change call Refresh instead.
    if (value == key) {
        return;
    }
    key = value;
    SetValue(TextOf(key));
}

std::string UILangText::Value() const {
    const engine::Text* target = textTarget.Get();
    return target != nullptr ? target->GetText() : std::string();
}

void UILangText::SetValue(const std::string& value) {
    // SetKey or Refresh may run before Start, so the target is looked up here when it is still
    // empty.
    if (!textTarget) {
        textTarget = GetObject()->GetComponent<engine::Text>();
    }
    if (engine::Text* target = textTarget.Get()) {
        target->SetText(value);
    }
}

void UILangText::Refresh() {
    SetValue(TextOf(key));
}

}  // namespace GameFramework
