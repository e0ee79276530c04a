#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"
#include "engine/Task.h"
#include "framework/core/CLog.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/EUINode.h"
#include "framework/presentation/UIObject.h"

namespace GameFramework {

class ResourcesInfo;

// A window, created, registered and closed by the UI module. It loads its template "UI/" + UIPath
// into the node named after UINode, gets a canvas and sorting order of its own in the window node,
// plays its open and close animations, announces itself with "OpenUI" and "CloseUI" and reports
// when it became visible and for how long.
//
//   class PlayUI : public BaseUI {            // in namespace Game::UI::Main: "UI/Main/PlayUI"
//   public:
//       PlayUI() { OpenAnim = EUIAnim::ScaleIn; }
//       void InitializeComponent() override { coins_ = Get<engine::Text>("txtCoins"); }
//   };
//   ui->Show<PlayUI>(12, std::string("level"));
class BaseUI : public UIObject, public std::enable_shared_from_this<BaseUI> {
public:
    EUINode UINode = EUINode::UIWindow;
    MsgArgs _args;
    EUIAnim OpenAnim = EUIAnim::None;
    EUIAnim CloseAnim = EUIAnim::None;
    // Shows the UI root's loading indicator while the template loads.
    bool EnableLoading = false;
    bool ShowTop = true;
    std::function<void()> CloseAction;
    std::string _openModeName = "None";
    float _openTime = 0.0f;
    std::shared_ptr<ResourcesInfo> _resInfo;
    int _windowIndex = 0;
    bool _canReportOpen = true;
    bool _openReported = false;

    // Runs after the open animation.
    virtual void OpenLater() {}
    virtual engine::Routine CloseAnimCustomize();
    // Runs once after attach and whenever the UI module refreshes the window.
    virtual void Refresh() {}
    // Ends once the object has loaded or the window was disposed.
    virtual engine::Routine AwaitIEnumerator();
    virtual engine::Routine OpenAnimCustomize();
    virtual void closeLoading();
    virtual void showLoading();
    // CloseAction, then the UI module closes the window by its class name.
    virtual void CloseSelf();
    // The template path: the last part of the run-time class's namespace, "/", the class name.
    virtual std::string UIPath() const;
    // The first step of every close.
    virtual void CloseBefore() {}
    // Completes once the object has loaded or the window was disposed.
    virtual engine::Task<> Await();

    void Dispose() override;
    // The open and close reports.
    void VisibleBefore(bool visible) override;

    // The argument at `index` as T; T's default when there is none there or it is empty. An
    // argument of another type is an error line and T's default.
    template <class T>
    T GetArg(std::size_t index) const {
        if (index >= _args.size() || !_args[index].has_value()) {
            return T{};
        }
        if (const T* value = std::any_cast<T>(&_args[index])) {
            return *value;
        }
        CLog::Error("[" + UIPath() + "]参数类型错误,索引:" + std::to_string(index));
        return T{};
    }
    // The first argument that holds a T; T's default when none does.
    template <class T>
    T GetArg() const {
        for (const std::any& arg : _args) {
            if (const T* value = std::any_cast<T>(&arg)) {
                return *value;
            }
        }
        return T{};
    }

    // Called by the UI module only.
    void OpenWithArgs(MsgArgs args);
    void BeginClose();
    // Closes without animation, visibility change, report, bundle unload or message: CloseBefore,
    // marks the window disposed, destroys its object, then Dispose.
    void CloseNow();

    void OnUILoaded(engine::SceneObject* obj, std::shared_ptr<ResourcesInfo> info);
    void SetupWindowCanvas();
    bool IsLoadedOrDisposed() const { return gameObject || m_isDispose; }
    // True from the start of a close on.
    bool IsClosing() const { return closing_; }

    // The class name without namespace: the window's registry key.
    std::string ClassName() const;
    // The template path of a full type name ("A.UI.MainMenu.LoadingUI" -> "MainMenu/LoadingUI").
    static std::string PathOfTypeName(std::string_view fullName);
    // The last part of a full type name.
    static std::string ShortNameOf(std::string_view fullName);

private:
    static engine::Routine OpenRoutine(std::shared_ptr<BaseUI> self, engine::Ref<engine::SceneObject> obj);
    static engine::Routine CloseRoutine(std::shared_ptr<BaseUI> self);
    static engine::Routine AwaitRoutine(std::shared_ptr<BaseUI> self, engine::TaskSource<> done);
    void OnTemplateFailed();

    bool closing_ = false;
};

}  // namespace GameFramework
