#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "sdk/EvaluateStyle.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace GameFramework {
class IUIoutlet;
}

namespace QRXSDK {

// The rating prompt: asks whether the player likes the game and leads to the store's rating page
// or to feedback. Not a window of the UI module: it builds its own screen from "UI/EvaluateUI" and
// keeps one instance, with the layout chosen at its first showing, for the whole process.
class EvaluateUI {
public:
    using CloseBack = std::function<void()>;

    // The only entry point. A showing whose screen cannot be built logs an error and is not
    // counted, so the prompt is not used up by a window nobody saw.
    static void ShowEvaluateUI(const std::string& evaluateType, CloseBack closeBackCall);

    // The one instance; null before the first showing.
    static EvaluateUI* Instance();
    static void Reset();
    static EvaluateStyle StyleOf(const std::string& evaluateType);

    engine::Ref<engine::SceneObject> root;
    GameFramework::IUIoutlet* outlet = nullptr;  // declared; the list is read from the root each build
    EvaluateStyle style = EvaluateStyle::new2Point5;
    CloseBack closeBack;
    engine::Ref<engine::SceneObject> NoChoise;
    engine::Ref<engine::SceneObject> Choise;
    std::vector<engine::Ref<engine::Image>> starImages;
    std::vector<engine::Ref<engine::Button>> starBtns;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> noBtn;
    engine::Ref<engine::Button> yesBtn;

    explicit EvaluateUI(EvaluateStyle chosen) : style(chosen) {}

    // The handlers the layout's buttons call.
    void Close();
    void OldUnlike();
    void OldWait();
    void OldRate();
    void NewYes();
    void NewNext();
    void AskYes();
    void StarPressed(const std::string& buttonName);

private:
    bool BuildScreen();
    void Report(const std::string& label) const;

    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> outlets_;
    engine::SceneObject* Outlet(std::string_view name) const;
};

}  // namespace QRXSDK
