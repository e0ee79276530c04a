#include "debug/ReportExtensionGameCustom.h"

#include <algorithm>
#include <utility>

#include "debug/LogViewerWindow.h"
#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

struct PanelState {
    std::shared_ptr<ReportExtensionGameCustom> instance;
    LogViewerWindow* viewer = nullptr;
    bool isInit = false;
    std::string text = "1";
    std::optional<std::vector<ReportExtensionGameCustomData>> datas;
    ReportExtensionGameCustom::ViewerLocator locator;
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
    state.instance = std::make_shared<ReportExtensionGameCustom>();
    if (state.viewer == nullptr) {
        return;
    }
    state.datas.emplace();
    MsgDispatcher::AddEventListener("ExitGame", &ReportExtensionGameCustom::OnExitGame);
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
        return;
    }
    // Each function is registered once; a second registration of it is ignored.
    if (functionCallBack && std::any_of(state.datas->begin(), state.datas->end(), [&](const auto& data) {
            return data.functionCallBack == functionCallBack;
        })) {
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
    const std::string argument = state.text;
    callback(argument);
    return true;
}

void ReportExtensionGameCustom::Reset() {
    PanelState& state = State();
    if (state.datas) {
        MsgDispatcher::RemoveEventListener("ExitGame", &ReportExtensionGameCustom::OnExitGame);
    }
    state = PanelState{};
}

}  // namespace GameFramework
