/*
 * Carries one window from template load to removal. OpenWithArgs stores the arguments and requests
 * the load, whose callback goes through OnUILoaded to attach, canvas set-up and Refresh, then
 * starts OpenRoutine for the animation and the "OpenUI" message. BeginClose starts CloseRoutine,
 * the animated way out, while CloseNow tears the window down within one call. closing_ and
 * m_isDispose tie these paths together: work that resumes later checks them, so a window that is
 * already closing is not opened. Load callbacks hold the window weakly, whereas the open and close
 * routines own it until they end.
 */
#include "framework/presentation/BaseUI.h"

#include <cmath>

#include "engine/Destroy.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/core/AppSetting.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalEngineAPI.h"
#include "framework/core/SdkServices.h"
#include "framework/core/UpdateManager.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/ResourcesInfo.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFramework {
namespace {

// Reports carry an empty string in place of the mode "None", which is also the initial value of
// _openModeName.
std::string ModeOrEmpty(const std::string& mode) {
    return mode == "None" ? std::string() : mode;
}

}  // namespace

engine::Routine BaseUI::CloseAnimCustomize() {
    co_return;
}

engine::Routine BaseUI::OpenAnimCustomize() {
    co_return;
}

engine::Routine BaseUI::AwaitIEnumerator() {
    // The wait is built outside the awaited expression: GCC 12 destroyed a handle captured in a
    // temporary there twice.
    engine::Until loaded([weak = weak_from_this()] {
        // An expired window counts as finished; without that case the wait would never end once
        // the window is gone.
        const auto window = weak.lock();
        return !window || window->IsLoadedOrDisposed();
    });
    co_await std::move(loaded);
}

engine::Routine BaseUI::AwaitRoutine(std::shared_ptr<BaseUI> self, engine::TaskSource<> done) {
    const std::weak_ptr<BaseUI> weak = self;
    // A coroutine frame keeps its parameters until it ends, so holding on to self would keep the
    // window alive for the whole wait. From here on only the weak handle is used.
    self.reset();
    co_await engine::Until([weak] {
        const auto window = weak.lock();
        return !window || window->IsLoadedOrDisposed();
    });
    done.SetResult();
}

engine::Task<> BaseUI::Await() {
    engine::TaskSource<> done;
    // Nothing to wait for: the task is returned already completed and no routine is started.
    if (IsLoadedOrDisposed()) {
        done.SetResult();
        return done.GetTask();
    }
    UpdateManager::Instance()->StartRoutine(AwaitRoutine(shared_from_this(), done));
    return done.GetTask();
}

void BaseUI::closeLoading() {
    if (!EnableLoading) {
        return;
    }
    if (UIModule* ui = GameFrameEntry::HaveModule<UIModule>()) {
        if (engine::SceneObject* loading = ui->Loading()) {
            ExtensionMethods::SetVisible(*loading, false);
        }
    }
}

void BaseUI::showLoading() {
    if (!EnableLoading) {
        return;
    }
    if (UIModule* ui = GameFrameEntry::HaveModule<UIModule>()) {
        if (engine::SceneObject* loading = ui->Loading()) {
            ExtensionMethods::SetVisible(*loading, true);
        }
    }
}

void BaseUI::CloseSelf() {
    if (CloseAction) {
        // A copy: the action may replace itself.
        const std::function<void()> action = CloseAction;
        action();
    }
    if (UIModule* ui = GameFrameEntry::HaveModule<UIModule>()) {
        ui->CloseForName(ClassName());
    }
}

// Without a dot the whole name is returned, so "PlayUI" stays as it is and "Game.UI.Main.PlayUI"
// also gives "PlayUI".
std::string BaseUI::ShortNameOf(std::string_view fullName) {
    const std::size_t dot = fullName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

std::string BaseUI::PathOfTypeName(std::string_view fullName) {
    const std::size_t dot = fullName.rfind('.');
    if (dot == std::string_view::npos) {
        // A class outside any namespace: its template lies directly under "UI/".
        return std::string(fullName);
    }
    const std::string_view space = fullName.substr(0, dot);
    const std::size_t spaceDot = space.rfind('.');
    // For "A.UI.MainMenu.LoadingUI" the namespace is "A.UI.MainMenu" and its last part "MainMenu".
    // A namespace of one part has no second dot and is used whole: "Main.PlayUI" gives
    // "Main/PlayUI".
    const std::string_view last = spaceDot == std::string_view::npos ? space : space.substr(spaceDot + 1);
    return std::string(last) + "/" + std::string(fullName.substr(dot + 1));
}

std::string BaseUI::UIPath() const {
    // typeid on a polymorphic object yields the run-time class, so a derived window gets its own
    // path without overriding anything. Renaming or moving such a class therefore changes the
    // template it loads.
    return PathOfTypeName(engine::TypeRegistry::FullNameOf(typeid(*this)));
}

std::string BaseUI::ClassName() const {
    return ShortNameOf(engine::TypeRegistry::FullNameOf(typeid(*this)));
}

void BaseUI::Dispose() {
    UIObject::Dispose();
    // The arguments may own objects, which would otherwise live as long as somebody still holds
    // the disposed window.
    _args.clear();
}

// The two flags make open and close reports alternate: an open report clears _canReportOpen and
// sets _openReported, a close report does the reverse. A repeated call in the same direction only
// writes a log line.
void BaseUI::VisibleBefore(bool visible) {
    std::vector<std::weak_ptr<BaseUI>>& reported = UIModule::ReportedUIs();
    if (visible) {
        if (!_canReportOpen) {
            CLog::LogCode("Report:[" + UIPath() + "]UI打开上报出现异常，已经上报过了");
            return;
        }
        _canReportOpen = false;
        _openReported = true;
        std::shared_ptr<BaseUI> last;
        // Drops expired windows from the end until a living one is found. That one is reported as
        // the previous window; if none is left, last stays null and its path and mode are sent as
        // empty strings.
        while (!reported.empty() && !(last = reported.back().lock())) {
            reported.pop_back();
        }
        // Kept for the close report, which must name the mode in which the window was opened even
        // if the setting has changed since.
        _openModeName = AppSetting::mineGameModelName;
        _openTime = engine::Time::RealtimeSinceStartup();
        SdkServices::Instance().NewReportOpenUI(UIPath(), ModeOrEmpty(_openModeName),
                                                last ? last->UIPath() : std::string(),
                                                last ? ModeOrEmpty(last->_openModeName) : std::string());
        // Added only after the report, so that the search above cannot find this window as its own
        // predecessor.
        reported.push_back(weak_from_this());
        return;
    }
    if (!_openReported) {
        CLog::LogCode("Report:[" + UIPath() + "]UI关闭上报出现异常，已经上报过了");
        return;
    }
    _canReportOpen = true;
    _openReported = false;
    // The default rounding mode rounds halves to even.
    const double seconds = engine::Time::RealtimeSinceStartupAsDouble() - static_cast<double>(_openTime);
    // Seconds become whole milliseconds: 2.3456 s gives 2345.6 and is reported as 2346.
    const auto duration = static_cast<std::int64_t>(std::nearbyint(seconds * 1000.0));
    SdkServices::Instance().NewReportCloseUI(UIPath(), duration, ModeOrEmpty(_openModeName));
    // Already gone when the module emptied the list (CloseAll).
    std::erase_if(reported, [this](const std::weak_ptr<BaseUI>& entry) {
        // Windows need not close in the reverse order of opening, so the whole list is searched.
        // Expired entries go at the same time.
        const auto window = entry.lock();
        return !window || window.get() == this;
    });
}

void BaseUI::OpenWithArgs(MsgArgs args) {
    _args = std::move(args);
    // Comes before the request, so that even a load that finishes inside the LoadUI call hides the
    // indicator after it was shown.
    showLoading();
    UIModule* ui = GameFrameEntry::GetModule<UIModule>();
    const std::weak_ptr<BaseUI> weak = weak_from_this();
    ui->LoadUI(
        UIPath(), std::string(EUINodeName(UINode)),
        [weak](engine::SceneObject* obj, const std::shared_ptr<ResourcesInfo>& info) {
            if (const auto window = weak.lock()) {
                window->OnUILoaded(obj, info);
            } else {
                // Nobody holds the window any more: nothing will own the copy.
                GlobalEngineAPI::Destroy(obj);
            }
        },
        [weak] {
            if (const auto window = weak.lock()) {
                window->OnTemplateFailed();
            }
        });
}

void BaseUI::OnTemplateFailed() {
    closeLoading();
    CLog::Error("界面模板加载失败:UI/" + UIPath());
    // No half-made entry: a later Show of the type loads again.
    if (UIModule* ui = GameFrameEntry::HaveModule<UIModule>()) {
        ui->Unregister(*this);
    }
    // Ends any Await on this window, which would otherwise go on waiting for an object that will
    // not come. The pointer locked by the failure callback keeps the window alive up to here, even
    // if the registry gave up its own.
    m_isDispose = true;
}

void BaseUI::OnUILoaded(engine::SceneObject* obj, std::shared_ptr<ResourcesInfo> info) {
    // The window may have been closed while its template was loading. The finished copy is then
    // destroyed rather than attached to a window on its way out.
    if (m_isDispose || closing_) {
        GlobalEngineAPI::Destroy(obj);
        return;
    }
    if (obj == nullptr) {
        return;
    }
    _resInfo = std::move(info);
    Attach(obj);
    SetupWindowCanvas();
    closeLoading();
    Refresh();
    if (!gameObject) {
        return;  // Refresh closed it at once
    }
    UpdateManager::Instance()->StartRoutine(OpenRoutine(shared_from_this(), gameObject));
}

void BaseUI::SetupWindowCanvas() {
    engine::SceneObject* obj = gameObject.Get();
    if (UINode != EUINode::UIWindow || obj == nullptr) {
        return;
    }
    auto* canvas = obj->GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        canvas = obj->AddComponent<engine::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    UIModule* ui = GameFrameEntry::GetModule<UIModule>();
    // If GetWindowNum returns 2, the index is 3 and the sorting order is 3 * 200 - 100 = 500 with
    // the wide spacing, or 3 * 3 + 7 = 16 without it. Neighbouring indices thus lie 200 or 3
    // apart, which leaves room for content sorted between two windows.
    _windowIndex = ui->GetWindowNum() + 1;
    canvas->SetSortingOrder(ui->UIWindowCanvasSortingOrderBy300 ? _windowIndex * 200 - 100
                                                                : _windowIndex * 3 + 7);
    canvas->SetSortingLayerName("UIWindow");
    if (obj->GetComponent<engine::GraphicRaycaster>() == nullptr) {
        obj->AddComponent<engine::GraphicRaycaster>();
    }
}

// Static with an owning parameter: the coroutine frame keeps the window alive across each
// suspension, which a member coroutine holding a plain this would not do.
engine::Routine BaseUI::OpenRoutine(std::shared_ptr<BaseUI> self, engine::Ref<engine::SceneObject> obj) {
    if (self->OpenAnim == EUIAnim::Customize) {
        co_await self->OpenAnimCustomize();
    } else {
        co_await UIModule::UIAnim(obj, self->OpenAnim);
    }
    // A window closed meanwhile is not opened after its close.
    if (self->closing_ || self->m_isDispose) {
        co_return;
    }
    self->OpenLater();
    MsgDispatcher::SendMessage("OpenUI", MsgArgs{std::any(self)});
}

void BaseUI::BeginClose() {
    // Makes repeated close requests harmless: CloseBefore, the animation and the "CloseUI" message
    // run once. A window closed by CloseNow is refused here as well.
    if (closing_) {
        return;
    }
    closing_ = true;
    UpdateManager::Instance()->StartRoutine(CloseRoutine(shared_from_this()));
}

engine::Routine BaseUI::CloseRoutine(std::shared_ptr<BaseUI> self) {
    self->CloseBefore();
    if (self->CloseAnim == EUIAnim::Customize) {
        co_await self->CloseAnimCustomize();
    } else {
        co_await UIModule::UIAnim(self->gameObject, self->CloseAnim);
    }
    // Also completes Await for a window that was closed before its template arrived.
    self->m_isDispose = true;
    co_await engine::EndOfFrame();
    self->SetVisible(false);
    GlobalEngineAPI::Destroy(self->gameObject.Get());
    // Taken before Dispose, so that an override of UIPath can still read the window's state.
    const std::string path = self->UIPath();
    self->Dispose();
    co_await engine::EndOfFrame();
    if (auto* resources = GameFrameEntry::HaveModule<ResourcesModule>()) {
        resources->UnloadUnusedBundle("UI/" + path + ".prefab");
    }
    MsgDispatcher::SendMessage("CloseUI", MsgArgs{std::any(self)});
}

void BaseUI::CloseNow() {
    // Set first, so that a BeginClose called from within CloseBefore does nothing. An OpenRoutine
    // still in its animation sees the flag when it resumes and stops before OpenLater.
    closing_ = true;
    CloseBefore();
    m_isDispose = true;
    GlobalEngineAPI::Destroy(gameObject.Get());
    Dispose();
}

}  // namespace GameFramework
