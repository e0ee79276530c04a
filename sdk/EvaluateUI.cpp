/*
 * Shows the rating prompt, one held object whose layout is chosen when it is created.
 * ShowEvaluateUI creates or reveals the screen, then stores the close callback, the day and the
 * opening count that AppUserManager's checks read later. Building the screen finds its parts by
 * outlet name and ties the buttons to handlers, which report, call the platform and end in Close.
 * Close hides the screen rather than destroying it, so the next opening reuses it; Reset removes
 * both the screen and the held object.
 */
#include "sdk/EvaluateUI.h"

#include <charconv>
#include <optional>

#include "engine/BuiltInResources.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/EUINode.h"
#include "framework/presentation/GameFrameWorkLang.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/OutletObjects.h"
#include "sdk/AppUserManager.h"
#include "sdk/ReportManager.h"

namespace QRXSDK {
namespace {

using GameFramework::CLog;
using GameFramework::GameFrameWorkLang;
using GameFramework::GlobalData;

// Empty until the first ShowEvaluateUI and again after Reset; Instance gives null in both states.
std::optional<EvaluateUI>& Held() {
    static std::optional<EvaluateUI> held;
    return held;
}

engine::Text* TextOn(engine::SceneObject* object) {
    return object != nullptr ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetText(engine::SceneObject* object, const std::string& text) {
    if (engine::Text* label = TextOn(object)) {
        label->SetText(text);
    }
}

// Accepts null so that the result of Outlet can be passed straight in; a missing part is logged
// there and skipped here.
void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SavePrefs() {
    GameFramework::UserDataPrefs::OnSave();
}

}  // namespace

TOWER_REGISTER_RESET(EvaluateUI, [] { EvaluateUI::Reset(); })

EvaluateUI* EvaluateUI::Instance() {
    return Held() ? &*Held() : nullptr;
}

// The screen has to go before the held object is emptied, since `root` is the way to reach it.
void EvaluateUI::Reset() {
    if (EvaluateUI* ui = Instance(); ui != nullptr && ui->root) {
        engine::DestroyImmediate(ui->root.Get());
    }
    Held().reset();
}

EvaluateStyle EvaluateUI::StyleOf(const std::string& evaluateType) {
    if (evaluateType == "0") {
        return EvaluateStyle::Close;
    }
    if (evaluateType == "1") {
        return EvaluateStyle::old;
    }
    if (evaluateType == "2.4") {
        return EvaluateStyle::new2Point4;
    }
    if (evaluateType == "2.51") {
        return EvaluateStyle::new2Point51;
    }
    // The fallback for other texts: "2.5", an empty text and an unknown value all give this
    // layout.
    return EvaluateStyle::new2Point5;
}

void EvaluateUI::ShowEvaluateUI(const std::string& evaluateType, CloseBack closeBackCall) {
    // The type counts only while no prompt is held. Later calls keep the first layout until Reset.
    if (!Held()) {
        Held().emplace(StyleOf(evaluateType));
    }
    EvaluateUI& ui = *Held();
    // A screen that was hidden by Close is shown again; one that was destroyed elsewhere is built
    // anew.
    if (engine::SceneObject* shown = ui.root.Get()) {
        shown->SetActive(true);
    } else if (!ui.BuildScreen()) {
        return;
    }
    // Reached only with a screen in place, so a failed build leaves the old callback, the day and
    // the count untouched.
    ui.closeBack = std::move(closeBackCall);
    GlobalData::CheckNewDay();
    GlobalData::SetLastShowEvaluateUIDay(GlobalData::Day());
    const std::int32_t count = GlobalData::ShowEvaluateUICount() + 1;
    GlobalData::SetShowEvaluateUICount(count);
    ui.Report("open" + std::to_string(count));
    // The first two openings leave the flag as it is. The third has count 3, sets it to 1, and
    // ShowEvaluate_M refuses from then on.
    if (count > 2) {
        GlobalData::SetIsShowEvaluate(1);
    }
    SavePrefs();
}

// The event key follows the layout. The layouts without a key, new2Point51 among them, report
// nothing.
void EvaluateUI::Report(const std::string& label) const {
    std::string_view key;
    if (style == EvaluateStyle::old) {
        key = "pingjia";
    } else if (style == EvaluateStyle::new2Point4 || style == EvaluateStyle::new2Point5) {
        key = "xingpinjia";
    } else {
        return;
    }
    if (ReportManager* reports = ReportManager::Instance()) {
        reports->ReportEvent(std::string(key), label, 0);
    }
}

// Gives null and logs an error when the name is not listed or its object is gone; callers pass the
// null on to helpers that accept it.
engine::SceneObject* EvaluateUI::Outlet(std::string_view name) const {
    const auto it = outlets_.find(name);
    engine::SceneObject* object = it != outlets_.end() ? it->second.Get() : nullptr;
    if (object == nullptr) {
        CLog::Error("EvaluateUI:未找到输出口[" + std::string(name) + "]，请在输出口列表中设置");
    }
    return object;
}

// Gives false only when the prefab cannot be loaded or instantiated. Missing outlets are logged
// and the rest of the screen is still set up.
bool EvaluateUI::BuildScreen() {
    const auto prefab = engine::BuiltInResources::Load<engine::Prefab>("UI/EvaluateUI");
    engine::SceneObject* made = prefab ? engine::Instantiate(*prefab) : nullptr;
    if (made == nullptr) {
        CLog::Error("EvaluateUI:评价界面资源加载失败[UI/EvaluateUI]");
        return false;
    }
    // Stored first, because ShowEvaluateUI and Reset reach the screen through `root`.
    root = made;
    float scale = 1.0f;
    if (auto* uiModule = GameFramework::GameFrameEntry::HaveModule<GameFramework::UIModule>()) {
        made->GetTransform()->SetParent(
            uiModule->GetUINode(GameFramework::EUINodeName(GameFramework::EUINode::UIMessage)), false);
        if (engine::SceneObject* canvas = uiModule->canvas.Get()) {
            // A canvas laid out for a width of exactly 720 gets the screen at 0.66 of its size;
            // other widths, or no canvas, leave it at 1.
            if (const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
                scaler != nullptr && scaler->ReferenceResolution().x == 720.0f) {
                scale = 0.66f;
            }
        }
    }
    made->GetTransform()->SetLocalScale({scale, scale, scale});
    if (auto* rect = made->GetComponent<engine::RectTransform>()) {
        // Anchors at opposite corners with zero offsets stretch the screen over its whole parent.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }

    outlets_.clear();
    if (const auto* list = made->GetComponent<GameFramework::IUIoutlet>()) {
        for (const GameFramework::OutletInfo& info : list->OutletInfos()) {
            // If two entries share a name, the later one wins.
            outlets_[info.Name] = info.Object;
        }
    }
    // The three panels start hidden, and the branch for the current style shows its own.
    for (const char* panel : {"Old", "New", "XunWenpingjia"}) {
        SetActive(Outlet(panel), false);
    }

    // The listener keeps just the handler and looks the prompt up at each click, so a click after
    // Reset finds no object and does nothing. Objects without a button are skipped.
    auto bind = [this](engine::SceneObject* object, void (EvaluateUI::*handler)()) {
        if (auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr) {
            button->OnClick().AddListener([handler] {
                if (EvaluateUI* ui = Instance()) {
                    (ui->*handler)();
                }
            });
        }
    };

    if (style == EvaluateStyle::new2Point51) {
        SetActive(Outlet("XunWenpingjia"), true);
        SetText(Outlet("XwTitle"), GameFrameWorkLang::Get("EvaluateUI.xunwenTitle"));
        engine::SceneObject* no = Outlet("btnXwNo");
        engine::SceneObject* yes = Outlet("btnXwGoEvaluate");
        SetText(no, GameFrameWorkLang::Get("EvaluateUI.xunwenNo"));
        SetText(yes, GameFrameWorkLang::Get("EvaluateUI.xunwenYes"));
        noBtn = no != nullptr ? no->GetComponent<engine::Button>() : nullptr;
        yesBtn = yes != nullptr ? yes->GetComponent<engine::Button>() : nullptr;
        bind(no, &EvaluateUI::Close);
        bind(yes, &EvaluateUI::AskYes);
        return true;
    }
    if (style == EvaluateStyle::old) {
        using Key = GameFramework::GameFrameWorkLang::GameFrameWorkLangKey;
        SetActive(Outlet("Old"), true);
        SetText(Outlet("txtTitle"), GameFrameWorkLang::Get(Key::Evaluate_Title));
        engine::SceneObject* unlike = Outlet("btnUnLike");
        engine::SceneObject* wait = Outlet("btnWait");
        engine::SceneObject* rate = Outlet("btnGoEvaluate");
        SetText(unlike, GameFrameWorkLang::Get(Key::Evaluate_unLike));
        SetText(wait, GameFrameWorkLang::Get(Key::Evaluate_wait));
        SetText(rate, GameFrameWorkLang::Get(Key::Evaluate_GoEvaluate));
        bind(unlike, &EvaluateUI::OldUnlike);
        bind(wait, &EvaluateUI::OldWait);
        bind(rate, &EvaluateUI::OldRate);
        return true;
    }

    SetActive(Outlet("New"), true);
    SetText(Outlet("New_title"), GameFrameWorkLang::Get("EvaluateUI.Title"));
    SetText(Outlet("New_Des"), GameFrameWorkLang::Get("EvaluateUI.Des"));
    engine::SceneObject* no = Outlet("NewBtnFasle");
    engine::SceneObject* yes = Outlet("NewBtnTrue");
    engine::SceneObject* next = Outlet("NewBtnNext");
    SetText(no, GameFrameWorkLang::Get("EvaluateUI.False"));
    SetText(yes, GameFrameWorkLang::Get("EvaluateUI.True"));
    SetText(next, GameFrameWorkLang::Get("EvaluateUI.Ignore"));
    noBtn = no != nullptr ? no->GetComponent<engine::Button>() : nullptr;
    yesBtn = yes != nullptr ? yes->GetComponent<engine::Button>() : nullptr;
    nextBtn = next != nullptr ? next->GetComponent<engine::Button>() : nullptr;
    bind(no, &EvaluateUI::Close);
    bind(yes, &EvaluateUI::NewYes);
    bind(next, &EvaluateUI::NewNext);
    // Both answer buttons stay hidden until StarPressed gets a low rating.
    SetActive(no, false);
    SetActive(yes, false);
    NoChoise = Outlet("NoChoise");
    Choise = Outlet("Choise");
    starBtns.clear();
    starImages.clear();
    if (NoChoise) {
        for (engine::Button* star : NoChoise->GetComponentsInChildren<engine::Button>(true)) {
            starBtns.emplace_back(star);
            // The object's name carries the star's number. It is copied into the listener, which
            // then does not depend on the button object.
            const std::string name = star->GetObject()->Name();
            star->OnClick().AddListener([name] {
                if (EvaluateUI* ui = Instance()) {
                    ui->StarPressed(name);
                }
            });
        }
    }
    if (Choise) {
        for (engine::Image* image : Choise->GetComponentsInChildren<engine::Image>(true)) {
            // The panel's own image is left out, so that index 0 is the first star. StarPressed
            // relies on the found order being the star order.
            if (image->GetObject() != Choise.Get()) {
                starImages.emplace_back(image);
            }
        }
        Choise->SetActive(false);
    }
    return true;
}

// Hides the screen before calling back, so that a prompt opened from inside the callback is not
// hidden again here.
void EvaluateUI::Close() {
    if (engine::SceneObject* shown = root.Get()) {
        shown->SetActive(false);
    }
    if (closeBack) {
        // A copy: the callback may show the prompt again and replace it.
        const CloseBack call = closeBack;
        call();
    }
}

void EvaluateUI::OldUnlike() {
    Report("feedback");
    AppUserManager::ShowFeedback();
    // Saved before Close, so that the answer is already on record when the callback runs.
    GlobalData::SetIsShowEvaluate(1);
    SavePrefs();
    Close();
}

// Leaves the flag alone, so that the prompt can come back on a later day.
void EvaluateUI::OldWait() {
    Report("close");
    Close();
}

void EvaluateUI::OldRate() {
    Report("like");
    AppUserManager::ShowEvaluate();
    GlobalData::SetIsShowEvaluate(1);
    SavePrefs();
    Close();
}

// StarPressed shows this button and has set the flag by then, so it is not set here.
void EvaluateUI::NewYes() {
    AppUserManager::ShowFeedback();
    Close();
}

void EvaluateUI::NewNext() {
    Report("close");
    Close();
}

// Sends no report, as this layout has no event key.
void EvaluateUI::AskYes() {
    GlobalData::SetIsShowEvaluate(1);
    SavePrefs();
    AppUserManager::ShowEvaluate();
    Close();
}

void EvaluateUI::StarPressed(const std::string& buttonName) {
    // The first accepted press sets the flag below, so a second press neither reports again nor
    // changes the stars shown.
    if (GlobalData::IsShowEvaluate() == 1) {
        return;
    }
    std::int32_t stars = 0;
    // Leading digits are enough: "4" and "4x" both give 4. A name that does not start with a
    // number counts as 0 stars and takes the low-rating path.
    if (std::from_chars(buttonName.data(), buttonName.data() + buttonName.size(), stars).ec != std::errc{}) {
        stars = 0;
    }
    GlobalData::SetIsShowEvaluate(1);
    SavePrefs();
    Report("click" + std::to_string(stars));
    // The new2Point5 layout asks for 5 stars before it opens the platform's rating, others for 4.
    // With 4 stars, new2Point5 shows the feedback choice and new2Point4 goes on to the rating.
    const std::int32_t threshold = style == EvaluateStyle::new2Point5 ? 5 : 4;
    if (stars < threshold) {
        // Hides the images from index `stars` up: with 3 stars and five images, 0 to 2 stay and 3
        // and 4 go.
        for (std::size_t i = 0; i < starImages.size(); ++i) {
            if (engine::Image* image = starImages[i].Get();
                image != nullptr && static_cast<std::int32_t>(i) >= stars) {
                image->GetObject()->SetActive(false);
            }
        }
        // The choice panel and the yes and no buttons take the place of the next button, and the
        // screen stays open for the answer.
        SetActive(Choise.Get(), true);
        SetActive(yesBtn ? yesBtn->GetObject() : nullptr, true);
        SetActive(noBtn ? noBtn->GetObject() : nullptr, true);
        SetActive(nextBtn ? nextBtn->GetObject() : nullptr, false);
        return;
    }
    AppUserManager::ShowEvaluate();
    Close();
}

}  // namespace QRXSDK
