#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameModule.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/BaseUI.h"
#include "framework/presentation/EUINode.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework {

class ResourcesInfo;

// The window module (priority 40). It finds the UI canvas (tag "GFUICanvas") and its camera,
// loads the UI root "UI/UIRoot" under the canvas and opens windows by type into the root's nodes.
// The canvas, the root and every open window survive scene loads until shut down.
//
//   auto* ui = GameFrameEntry::GetModule<UIModule>();
//   auto play = ui->Show<PlayUI>(levelIndex);   // the open one, or a new one loading its template
//   ui->Close<PlayUI>();
class UIModule : public GameFrameModule {
public:
    // The registry in registry order: each window under its class name without namespace. The
    // registry owns its windows; a close that runs on after the entry is gone keeps its own share.
    using WindowTable = std::vector<std::pair<std::string, std::shared_ptr<BaseUI>>>;
    using LoadedHandler = std::function<void(engine::SceneObject*, const std::shared_ptr<ResourcesInfo>&)>;

    static constexpr float UIScaleInTime = 0.5f;
    static constexpr std::string_view kCanvasTag = "GFUICanvas";

    int Priority() const override { return 40; }

    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::RectTransform> UIRoot;
    engine::Ref<engine::Camera> UICamera;
    // Chooses the wide sorting-order formula of windows (index x 200 - 100).
    bool UIWindowCanvasSortingOrderBy300 = false;

    // The open window of type T, or a new one opened with these arguments. An open window is
    // returned unchanged. Before the UI root has arrived, or for a type whose template the build
    // lacks, an error line and null.
    template <class T, class... Args>
    std::shared_ptr<T> Show(Args&&... args) {
        static_assert(std::is_base_of_v<BaseUI, T>, "Show opens windows");
        const std::string key = BaseUI::ShortNameOf(engine::TypeRegistry::FullNameOf<T>());
        if (const std::shared_ptr<BaseUI> open = GetUI(key)) {
            return std::dynamic_pointer_cast<T>(open);
        }
        if (!CanOpen(key)) {
            return nullptr;
        }
        std::shared_ptr<T> window;
        try {
            window = std::make_shared<T>();
        } catch (const std::exception& error) {
            CLog::Error(std::string(error.what()));
            return nullptr;
        }
        if (!HasTemplate(*window)) {
            return nullptr;
        }
        OpenRegistered(key, window, MsgArgs{ToArg(std::forward<Args>(args))...});
        return window;
    }

    template <class T>
    std::shared_ptr<T> GetUI() const {
        return std::dynamic_pointer_cast<T>(
            GetUI(BaseUI::ShortNameOf(engine::TypeRegistry::FullNameOf<T>())));
    }
    std::shared_ptr<BaseUI> GetUI(std::string_view name) const;

    // Opens a window type registered under namespaceName + "." + className.
    std::shared_ptr<BaseUI> Open(const std::string& namespaceName, const std::string& className,
                                 MsgArgs args = {});

    template <class T>
    void Close() {
        CloseForName(BaseUI::ShortNameOf(engine::TypeRegistry::FullNameOf<T>()));
    }
    // Takes the entry out, then starts the window's close; an unregistered name does nothing.
    void CloseForName(std::string_view name);
    // Every window's close routine, last registered first; empties the registry and the reports.
    void CloseAll();
    // The same with each window's immediate close.
    void CloseAllNow();
    template <class T>
    void CloseAllExclude() {
        CloseAllExcludeName(BaseUI::ShortNameOf(engine::TypeRegistry::FullNameOf<T>()));
    }
    void CloseAllExcludeName(std::string_view keep);

    template <class T>
    void Refresh() {
        if (const auto window = GetUI<T>()) {
            window->Refresh();
        }
    }
    template <class T>
    void SetActive(bool visible) {
        if (const auto window = GetUI<T>()) {
            window->SetVisible(visible);
        }
    }

    // The highest window index among registered window-node windows whose object exists; 0 when
    // there is none.
    int GetWindowNum() const;

    // The registry itself.
    WindowTable& UIList() { return _uiDict; }
    // Takes out the entry that holds this window, if any.
    void Unregister(const BaseUI& window);

    // The node of that name below the UI root, looked up once; a missing node is an error line and
    // the canvas serves instead.
    engine::Transform* _GetUINode(std::string_view name);
    engine::Transform* GetUINode(std::string_view name) { return _GetUINode(name); }

    // Loads "UI/" + path and puts an active copy, stretched over the node, under the node. A load
    // that gives no copy calls onFailed instead.
    void LoadUI(const std::string& path, const std::string& nodeName, LoadedHandler onLoaded,
                std::function<void()> onFailed = {});

    // The UI root's child "Loading", looked up once.
    engine::SceneObject* Loading();
    // The canvas component of `canvas`, looked up once.
    engine::Canvas* Canvas();

    // Refresh() on every active language-bound component below the canvas, the last found first.
    void RefreshLang();

    // Plays a standard animation on the target; ends with it (0.35 s FadeOut, 0.2 s ScaleOut,
    // 0.5 s others; None and Customize end at once).
    static engine::Routine UIAnim(engine::Ref<engine::SceneObject> target, EUIAnim anim);
    static float AnimTime(EUIAnim anim);

    // The windows in the order of their open reports, shared by all instances; windows add and
    // remove themselves.
    static std::vector<std::weak_ptr<BaseUI>>& ReportedUIs();

protected:
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    // Disposes every registered window, empties the registry, marks the module not initialised
    // and destroys the canvas with everything below it.
    void OnShutdown() override;

private:
    template <class A>
    static std::any ToArg(A&& arg) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            return std::any(std::string(arg));
        } else {
            return std::any(std::forward<A>(arg));
        }
    }

    bool CanOpen(std::string_view key) const;
    bool HasTemplate(const BaseUI& window) const;
    void OpenRegistered(const std::string& key, const std::shared_ptr<BaseUI>& window, MsgArgs args);
    void OnUIRootLoaded(const std::shared_ptr<ResourcesInfo>& info);

    WindowTable _uiDict;
    std::unordered_map<std::string, engine::Ref<engine::Transform>> _nodeCache;
    engine::Ref<engine::Canvas> _canvasComp;
    engine::Ref<engine::SceneObject> _loading;
};

}  // namespace GameFramework
