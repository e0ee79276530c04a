/*
 * Shows one shared confirm dialog and one shared loading overlay, each copied from a built-in
 * template when first needed and afterwards hidden rather than destroyed. The ShowConfirm
 * overloads look up the button captions and end in ShowBothButtons or ShowOneButton, which build
 * the dialog if necessary, fill it and store the callbacks. A click comes back through the shared
 * holder to OnClick, which hides the dialog and runs the callback of the clicked role. After
 * Reset, the next call to Instance starts with a new, empty object.
 */
#include "framework/presentation/ConfirmTips.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/BuiltInResources.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/ResetRegistry.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/LangModule.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/OutletObjects.h"

namespace GameFramework {
namespace {

// The optional lets Reset end the instance and a later call create a new one, and lets code ask
// whether one exists without creating it.
struct Held {
    std::optional<ConfirmTips> tips;
};

Held& Shared() {
    // A function-local static is constructed on first use, so it does not depend on the
    // initialization order of other source files.
    static Held held;
    return held;
}

engine::Transform* Node(std::string_view name) {
    return GameFrameEntry::GetModule<UIModule>()->_GetUINode(name);
}

// A copy of a built-in template under a UI node; null, with an error line, when it is missing.
engine::SceneObject* CopyUnder(std::string_view path, std::string_view node) {
    const auto prefab = engine::BuiltInResources::Load<engine::Prefab>(path);
    if (!prefab) {
        CLog::Error("内置资源不存在:" + std::string(path));
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(prefab);
    if (copy != nullptr) {
        copy->GetTransform()->SetParent(Node(node), false);
    }
    return copy;
}

// The first text at or below a button.
engine::Text* CaptionOf(engine::Button& button) {
    return button.GetObject()->GetComponentInChildren<engine::Text>(true);
}

// Indexed by Role, like kMissingButton below: the order of both arrays must follow the enum's
// values.
constexpr std::string_view kButtonNames[] = {"btnTrue", "btnFalse", "btnReconnect"};
constexpr std::string_view kMissingButton[] = {
    "未完成订单界面的确认按钮未找到", "未完成订单界面的取消按钮未找到", "未完成订单界面的重连按钮未找到"};

}  // namespace

TOWER_REGISTER_RESET(ConfirmTips, [] { ConfirmTips::Reset(); })

ConfirmTips& ConfirmTips::Instance() {
    Held& held = Shared();
    if (!held.tips) {
        held.tips.emplace();
    }
    return *held.tips;
}

void ConfirmTips::Reset() {
    Held& held = Shared();
    held.tips.reset();
}

// Only looks: before the first use, or after a Reset, it returns null instead of creating the
// instance.
engine::SceneObject* ConfirmTips::Dialog() {
    return Shared().tips ? Shared().tips->_dialog.Get() : nullptr;
}

engine::SceneObject* ConfirmTips::LoadingOverlay() {
    return Shared().tips ? Shared().tips->_loadingOverlay.Get() : nullptr;
}

void ConfirmTips::ShowConfirm(const std::string& content, Callback onTrue, Callback onFalse) {
    Instance().ShowBothButtons(content, std::move(onTrue), std::move(onFalse),
                               GameFrameWorkLang::Get(LangKey::True), GameFrameWorkLang::Get(LangKey::Fasle));
}

void ConfirmTips::ShowConfirm(const std::string& content, Callback onTrue, LangKey trueKey, LangKey falseKey,
                              Callback onFalse) {
    Instance().ShowBothButtons(content, std::move(onTrue), std::move(onFalse),
                               GameFrameWorkLang::Get(trueKey), GameFrameWorkLang::Get(falseKey));
}

void ConfirmTips::ShowConfirm(const std::string& content, Callback onTrue, const std::string& trueTextKey,
                              const std::string& falseTextKey, Callback onFalse) {
    // String keys are looked up in LangModule, whereas the LangKey overloads go through
    // GameFrameWorkLang.
    LangModule* lang = GameFrameEntry::GetModule<LangModule>();
    Instance().ShowBothButtons(content, std::move(onTrue), std::move(onFalse), lang->Get(trueTextKey),
                               lang->Get(falseTextKey));
}

void ConfirmTips::ShowConfirm(const std::string& content, LangKey key, Callback onClick) {
    Instance().ShowOneButton(content, GameFrameWorkLang::Get(key), std::move(onClick));
}

void ConfirmTips::ShowConfirm(const std::string& content, const std::string& textKey, Callback onClick) {
    Instance().ShowOneButton(content, GameFrameEntry::GetModule<LangModule>()->Get(textKey),
                             std::move(onClick));
}

void ConfirmTips::CloseConfirm() {
    // Closing before the first use creates nothing. Closing an open dialog this way counts as no
    // answer: it is hidden and no callback runs.
    if (!Shared().tips) {
        return;
    }
    ConfirmTips& tips = *Shared().tips;
    if (engine::SceneObject* dialog = tips._dialog.Get()) {
        tips._onTrue = nullptr;
        tips._onFalse = nullptr;
        dialog->SetActive(false);
    }
}

void ConfirmTips::ShowLoadingUI() {
    ConfirmTips& tips = Instance();
    // An empty Ref means that no overlay is at hand, so it is built here. If the template is
    // missing, the Ref stays empty and the next call tries again.
    if (!tips._loadingOverlay) {
        tips.BuildLoadingOverlay();
    }
    if (engine::SceneObject* overlay = tips._loadingOverlay.Get()) {
        overlay->SetActive(true);
    }
}

void ConfirmTips::CloseLoadingUI() {
    if (engine::SceneObject* overlay = LoadingOverlay()) {
        overlay->SetActive(false);
    }
}

void ConfirmTips::BuildDialog() {
    engine::SceneObject* dialog = CopyUnder("UI/ConfirmUI", "UIAlert");
    if (dialog == nullptr) {
        return;
    }
    _dialog = dialog;
    dialog->GetTransform()->SetLocalPosition({0, 0, 0});
    dialog->GetTransform()->SetLocalScale({1, 1, 1});

    // std::less<> allows a lookup by string_view without building a temporary string. If two
    // outlets share a name, the later one wins.
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> outlets;
    if (const IUIoutlet* outlet = dialog->GetComponent<IUIoutlet>()) {
        for (const OutletInfo& info : outlet->OutletInfos()) {
            outlets.insert_or_assign(info.Name, info.Object);
        }
    }
    auto outletObject = [&outlets](std::string_view name) -> engine::SceneObject* {
        const auto found = outlets.find(name);
        if (found == outlets.end()) {
            CLog::Error("未找到SceneObject对象,请在UIOutlet中设置:" + std::string(name));
            return nullptr;
        }
        return found->second.Get();
    };
    // A missing button is logged and skipped, so the dialog remains usable with the others.
    // ShowButton logs again when the missing one is asked for.
    for (int role = True; role <= Single; ++role) {
        engine::SceneObject* object = outletObject(kButtonNames[role]);
        engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            CLog::Error(kMissingButton[role]);
            continue;
        }
        _buttons[role] = button;
        // Captures the role rather than this: the button can outlive the instance after a Reset,
        // so the holder is asked again at each click and an empty one is ignored.
        button->OnClick().AddListener([role] {
            if (Shared().tips) {
                Shared().tips->OnClick(static_cast<Role>(role));
            }
        });
    }
    if (engine::SceneObject* content = outletObject("content")) {
        _content = content->GetComponent<engine::Text>();
    }
    // Stays hidden until a show method has set the texts and buttons.
    dialog->SetActive(false);
}

void ConfirmTips::BuildLoadingOverlay() {
    engine::SceneObject* overlay = CopyUnder("UI/LoadingUI", "UITip");
    if (overlay == nullptr) {
        return;
    }
    _loadingOverlay = overlay;
    overlay->GetTransform()->SetLocalScale({1, 1, 1});
    if (engine::RectTransform* rect = overlay->GetComponent<engine::RectTransform>()) {
        // Anchors at opposite corners with zero offsets stretch the overlay over its whole parent,
        // whatever the screen size.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    overlay->SetActive(false);
}

// One dialog serves both the two-button and the one-button form, so each show first hides what the
// previous one left visible.
void ConfirmTips::HideButtons() {
    for (const engine::Ref<engine::Button>& button : _buttons) {
        if (engine::Button* shown = button.Get()) {
            shown->GetObject()->SetActive(false);
        }
    }
}

void ConfirmTips::ShowButton(Role role, const std::string& text) {
    engine::Button* button = _buttons[role].Get();
    if (button == nullptr) {
        CLog::Error("确认框没有" + std::string(kButtonNames[role]) + "按钮，不显示它");
        return;
    }
    button->GetObject()->SetActive(true);
    if (engine::Text* caption = CaptionOf(*button)) {
        caption->SetText(text);
    }
}

void ConfirmTips::ShowBothButtons(const std::string& content, Callback onTrue, Callback onFalse,
                                  const std::string& trueText, const std::string& falseText) {
    if (!_dialog) {
        BuildDialog();
    }
    engine::SceneObject* dialog = _dialog.Get();
    // When the dialog could not be built, the request ends here and neither callback is kept or
    // run.
    if (dialog == nullptr) {
        return;
    }
    HideButtons();
    ShowButton(True, trueText);
    ShowButton(False, falseText);
    // The old callbacks go before the dialog is activated and the new ones are stored after it, so
    // anything that runs during activation finds neither.
    _onTrue = nullptr;
    _onFalse = nullptr;
    if (engine::Text* text = _content.Get()) {
        text->SetText(content);
    }
    dialog->SetActive(true);
    _onTrue = std::move(onTrue);
    _onFalse = std::move(onFalse);
}

// Follows the same order as ShowBothButtons, with the Single button alone. A call while the dialog
// is open replaces its content in place; requests are not queued.
void ConfirmTips::ShowOneButton(const std::string& content, const std::string& text, Callback onClick) {
    if (!_dialog) {
        BuildDialog();
    }
    engine::SceneObject* dialog = _dialog.Get();
    if (dialog == nullptr) {
        return;
    }
    HideButtons();
    ShowButton(Single, text);
    _onSingle = nullptr;
    if (engine::Text* shown = _content.Get()) {
        shown->SetText(content);
    }
    dialog->SetActive(true);
    _onSingle = std::move(onClick);
}

void ConfirmTips::OnClick(Role role) {
    // Hidden before the callback runs, so that a callback that shows the dialog again keeps it.
    if (engine::SceneObject* dialog = _dialog.Get()) {
        dialog->SetActive(false);
    }
    const Callback& chosen = role == True ? _onTrue : role == False ? _onFalse : _onSingle;
    // A callback may be empty; the click then just closes the dialog.
    if (chosen) {
        // A copy: the callback may replace the callbacks or reset the dialog.
        const Callback callback = chosen;
        callback();
    }
}

}  // namespace GameFramework
