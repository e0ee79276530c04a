#include "debug/ReportExtensionGameCustom.h"

#include <algorithm>
#include <utility>

#include "debug/LogViewerWindow.h"
#include "engine/Device.h"
#include "engine/ResetRegistry.h"
#include "engine/gui/Gui.h"

namespace GameFramework {
namespace {

struct PanelState {
    std::shared_ptr<ReportExtensionGameCustom> instance;
    LogViewerWindow* viewer = nullptr;
    bool isInit = false;
    std::string text = "1";
    // Has a value once OnInit has found a viewer, and keeps it while the list is empty; Reset also
    // reads it as the sign that the "ExitGame" listener was added.
    std::optional<std::vector<ReportExtensionGameCustomData>> datas;
    ReportExtensionGameCustom::ViewerLocator locator;
    engine::gui::Style barStyle;
    engine::gui::Style nonStyle;
    engine::gui::Style backStyle;
};

PanelState& State() {
    static PanelState state;
    return state;
}

}  // namespace

TOWER_REGISTER_RESET(ReportExtensionGameCustom, [] { ReportExtensionGameCustom::Reset(); })

void ReportExtensionGameCustom::OnInit() {
    PanelState& state = State();
    if (state.isInit) {
        return;
    }
    state.isInit = true;
    state.viewer = state.locator ? state.locator() : nullptr;
    // Made even when no viewer was found, so I() still hands out a panel, on which OnGUI draws
    // nothing.
    state.instance = std::make_shared<ReportExtensionGameCustom>();
    if (state.viewer == nullptr) {
        return;
    }
    state.datas.emplace();
    MsgDispatcher::AddEventListener("ExitGame", &ReportExtensionGameCustom::OnExitGame);

    // The viewer's images are drawn as their colours here.
    const LogViewerWindow::Images& images = state.viewer->images;
    // Taken once, with the fraction cut off: a row height of 32.8 gives 32. A later change of the
    // viewer's size reaches the spacing in OnGUI but not these styles.
    const int fontSize = static_cast<int>(state.viewer->size.y);
    engine::gui::StyleState bar;
    bar.hasBackground = true;
    bar.background = images.barColor;
    engine::gui::StyleState pressed = bar;
    pressed.background = images.button_activeColor;
    state.barStyle.name = "barStyle";
    state.barStyle.normal = state.barStyle.hover = bar;
    state.barStyle.active = pressed;
    state.barStyle.padding = {1, 1, 1, 1};
    state.barStyle.alignment = engine::gui::TextAnchor::MiddleCenter;
    state.barStyle.fontSize = fontSize;
    state.nonStyle.name = "nonStyle";
    state.nonStyle.alignment = engine::gui::TextAnchor::MiddleCenter;
    state.nonStyle.fontSize = fontSize;
    engine::gui::StyleState back;
    back.hasBackground = true;
    back.background = images.even_logColor;
    back.textColor = engine::Color::Black();
    state.backStyle.name = "backStyle";
    state.backStyle.normal = state.backStyle.hover = state.backStyle.active = back;
    state.backStyle.fontSize = fontSize;
}

void ReportExtensionGameCustom::OnViewerDestroyed() {
    PanelState& state = State();
    if (state.viewer == nullptr) {
        return;
    }
    MsgDispatcher::RemoveEventListener("ExitGame", &ReportExtensionGameCustom::OnExitGame);
    if (state.instance) {
        state.instance->isUse = false;
    }
    RemoveAll();
    state.viewer = nullptr;
}

void ReportExtensionGameCustom::OnGUI() {
    using engine::gui::Gui;
    PanelState& state = State();
    if (state.viewer == nullptr) {
        return;
    }
    if (!state.viewer->show) {
        // Hiding the viewer switches the panel off for longer than this pass: isUse must be set
        // again after the viewer reappears.
        isUse = false;
        return;
    }
    if (!isUse) {
        return;
    }
    const engine::Vec2 unit = state.viewer->size;
    Gui::BeginVertical(state.backStyle, {engine::gui::Width(static_cast<float>(engine::Screen::Width()))});
    if (state.datas) {
        Gui::Space(unit.x);
        Gui::Label(kArgumentLabel, state.nonStyle);
        // Stored before the buttons are drawn, so a press in this pass already uses the text just
        // entered.
        state.text = Gui::TextField(state.text);
        Gui::Space(unit.x);
        Gui::Label(kFunctionsLabel, state.nonStyle);
        Gui::Space(unit.x);
        scrollPosition = Gui::BeginScrollView(scrollPosition);
        // By index: a function may add, rename or remove functions.
        for (std::size_t i = 0; state.datas && i < state.datas->size(); ++i) {
            const std::string name = (*state.datas)[i].functionName;
            if (Gui::Button(name, state.barStyle)) {
                // If the function calls RemoveAll while i is 1, the size drops to 0 and the test
                // with i = 2 ends the loop, after which the scroll view is still closed.
                Press(i);
            }
            Gui::Space(20);
        }
        Gui::EndScrollView();
    } else {
        Gui::Space(static_cast<float>(engine::Screen::Height()) * 0.5f);
        Gui::Label(kNoFunctionsLabel, state.nonStyle);
    }
    Gui::EndVertical();
}

const std::shared_ptr<ReportExtensionGameCustom>& ReportExtensionGameCustom::I() {
    OnInit();
    return State().instance;
}

void ReportExtensionGameCustom::AddFunction(std::string functionName,
                                            ReportExtensionGameCustomData::Callback functionCallBack) {
    OnInit();
    PanelState& state = State();
    if (!state.datas) {
        // Without a viewer the registration is dropped, not queued.
        return;
    }
    // Each function is registered once; a second registration of it is ignored.
    if (functionCallBack && std::any_of(state.datas->begin(), state.datas->end(), [&](const auto& data) {
            return data.functionCallBack == functionCallBack;
        })) {
        // The new name is dropped too; SetFunName is the way to rename. Empty callbacks skip the
        // check, so several of them can be listed.
        return;
    }
    state.datas->push_back({std::move(functionName), std::move(functionCallBack)});
}

void ReportExtensionGameCustom::SetFunName(const ReportExtensionGameCustomData::Callback& func,
                                           std::string name) {
    PanelState& state = State();
    if (!state.datas || !func) {
        return;
    }
    for (ReportExtensionGameCustomData& data : *state.datas) {
        if (data.functionCallBack == func) {
            data.functionName = std::move(name);
            return;
        }
    }
}

engine::Vec2 ReportExtensionGameCustom::size() {
    const LogViewerWindow* viewer = State().viewer;
    return viewer ? viewer->size : engine::Vec2{0, 0};
}

void ReportExtensionGameCustom::RemoveAll() {
    PanelState& state = State();
    if (state.datas) {
        // Emptied but not disengaged, so AddFunction goes on accepting functions after "ExitGame".
        state.datas->clear();
    }
}

void ReportExtensionGameCustom::OnExitGame(const MsgArgs* /*args*/) {
    RemoveAll();
}

std::string& ReportExtensionGameCustom::text() {
    return State().text;
}

const std::optional<std::vector<ReportExtensionGameCustomData>>&
ReportExtensionGameCustom::GameCustomDatas() {
    return State().datas;
}

LogViewerWindow* ReportExtensionGameCustom::logViewerComponent() {
    return State().viewer;
}

bool ReportExtensionGameCustom::isInit() {
    return State().isInit;
}

void ReportExtensionGameCustom::SetViewerLocator(ViewerLocator locator) {
    State().locator = std::move(locator);
}

bool ReportExtensionGameCustom::Press(std::size_t index) {
    PanelState& state = State();
    if (!state.datas || index >= state.datas->size()) {
        return false;
    }
    // A copy: the function may register, rename or remove functions.
    const ReportExtensionGameCustomData::Callback callback = (*state.datas)[index].functionCallBack;
    if (!callback) {
        return false;
    }
    // Copied as well, because the function could change text() or call Reset while it still reads
    // its argument.
    const std::string argument = state.text;
    callback(argument);
    return true;
}

void ReportExtensionGameCustom::Reset() {
    PanelState& state = State();
    if (state.datas) {
        // Has to come before the assignment below, which wipes datas and with it the sign that the
        // listener exists. The locator goes too, so it must be set again before the next I.
        MsgDispatcher::RemoveEventListener("ExitGame", &ReportExtensionGameCustom::OnExitGame);
    }
    state = PanelState{};
}

}  // namespace GameFramework
