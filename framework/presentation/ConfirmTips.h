#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/presentation/GameFrameWorkLang.h"

namespace GameFramework {

// The framework's confirm dialog ("UI/ConfirmUI") and its loading overlay ("UI/LoadingUI"), both
// built from the built-in resources on first use, so that they work before any bundle has loaded,
// and kept below the UI root's nodes "UIAlert" and "UITip" outside the window registry. The dialog
// shows a content text with either the confirm and cancel buttons or the single button.
class ConfirmTips {
public:
    using Callback = std::function<void()>;
    using LangKey = GameFrameWorkLang::GameFrameWorkLangKey;

    // Confirm and cancel, captioned with the built-in texts True and Fasle.
    static void ShowConfirm(const std::string& content, Callback onTrue, Callback onFalse);
    // Confirm and cancel captioned with two built-in texts.
    static void ShowConfirm(const std::string& content, Callback onTrue, LangKey trueKey, LangKey falseKey,
                            Callback onFalse);
    // Confirm and cancel captioned with two texts of the language module's table.
    static void ShowConfirm(const std::string& content, Callback onTrue, const std::string& trueTextKey,
                            const std::string& falseTextKey, Callback onFalse);
    // The single button, captioned with a built-in text.
    static void ShowConfirm(const std::string& content, LangKey key, Callback onClick);
    // The single button, captioned with a text of the language module's table.
    static void ShowConfirm(const std::string& content, const std::string& textKey, Callback onClick);

    // Hides the dialog and forgets the confirm and cancel callbacks.
    static void CloseConfirm();
    static void ShowLoadingUI();
    static void CloseLoadingUI();

    // The built dialog and overlay (null before their first show).
    static engine::SceneObject* Dialog();
    static engine::SceneObject* LoadingOverlay();
    static void Reset();

private:
    // The buttons by role; a role the template lacks stays empty.
    enum Role { True = 0, False = 1, Single = 2 };

    static ConfirmTips& Instance();
    void BuildDialog();
    void BuildLoadingOverlay();
    void ShowBothButtons(const std::string& content, Callback onTrue, Callback onFalse,
                         const std::string& trueText, const std::string& falseText);
    void ShowOneButton(const std::string& content, const std::string& text, Callback onClick);
    void HideButtons();
    void ShowButton(Role role, const std::string& text);
    void OnClick(Role role);

    engine::Ref<engine::SceneObject> _dialog;
    engine::Ref<engine::Text> _content;
    Callback _onTrue;
    Callback _onFalse;
    Callback _onSingle;
    engine::Ref<engine::Button> _buttons[3];
    engine::Ref<engine::SceneObject> _loadingOverlay;
};

}  // namespace GameFramework
