/*
 * Sets up the UI canvas and root, and keeps the registry of open windows. OnInit finds the canvas
 * and requests the root prefab; only when that has arrived does initialisation complete, and until
 * then Open refuses new windows. Open creates a window by type name and registers it under its
 * short name, in opening order. The window's content comes through LoadUI, which hangs the loaded
 * copy under a named child of the root. Closing code takes windows out of the registry or works on
 * a copy, because a window may call back into the module while it closes.
 */
#include "framework/presentation/UIModule.h"

#include "engine/Camera.h"
#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalEngineAPI.h"
#include "framework/core/UpdateManager.h"
#include "framework/presentation/IUILang.h"
#include "framework/presentation/UIUtils.h"
#include "framework/resources/ResourcesInfo.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::UIModule, type) {
    type.Base<GameFrameModule>();
}

// The list is a function-local static, so it outlives a module instance and has to be emptied
// separately.
TOWER_REGISTER_RESET(UIModuleReportedUIs, [] { UIModule::ReportedUIs().clear(); })

namespace {

// The name of the build's code module that holds the game's window classes.
constexpr std::string_view kGameCodeModule = "Game";

// Anchors at (0,0) and (1,1) with zero offsets make the rect exactly as large as its parent and
// keep it so when the parent is resized.
void Stretch(engine::SceneObject& object) {
    engine::RectTransform* rect = engine::RectTransform::Require(&object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

}  // namespace

std::vector<std::weak_ptr<BaseUI>>& UIModule::ReportedUIs() {
    static std::vector<std::weak_ptr<BaseUI>> reported;
    return reported;
}

void UIModule::OnInit() {
    if (IsInitialized) {
        if (InitializeOver) {
            // Called through a copy, so the handler may replace or clear InitializeOver while it
            // runs.
            const std::function<void()> done = InitializeOver;
            done();
        }
        return;
    }
    engine::Log::Info("开始加载UIModule");
    canvas = engine::SceneObject::FindWithTag(kCanvasTag);
    // A missing canvas or camera is logged but does not stop the setup; later code checks canvas
    // before using it.
    if (!canvas) {
        engine::Log::Error("UIcanvas未找到");
    }
    engine::Transform* cameraNode = canvas ? canvas->GetTransform()->Find("UICamera") : nullptr;
    if (cameraNode == nullptr) {
        engine::Log::Error("UI相机未找到");
    }
    UICamera = cameraNode != nullptr ? cameraNode->GetObject()->GetComponent<engine::Camera>() : nullptr;
    if (canvas) {
        engine::MarkPersistent(canvas.Get());
    }
    auto* resources = GameFrameEntry::GetModule<ResourcesModule>();
    // The load can finish after the module is gone. The token expires with the module, and the
    // callback tests it before touching this.
    const std::weak_ptr<const bool> life = LifeToken();
    resources->LoadPrefab("UI/UIRoot", [this, life](const std::shared_ptr<ResourcesInfo>& info) {
        if (!life.expired()) {
            OnUIRootLoaded(info);
        }
    });
    // Updates the resources module once straight after the request, so the load need not wait for
    // a later update to be looked at.
    GameFrameEntry::ResourcesModuleUpdate(0, 0);
}

void UIModule::OnUIRootLoaded(const std::shared_ptr<ResourcesInfo>& info) {
    engine::SceneObject* copy = info ? info->Instantiate() : nullptr;
    if (copy == nullptr) {
        // Windows can never open; the module stays uninitialised and Show says so.
        CLog::Error("UI/UIRoot加载失败");
        return;
    }
    // Parenting comes before the scale and the stretch, since both are relative to the parent.
    if (canvas) {
        copy->GetTransform()->SetParent(canvas->GetTransform(), false);
    }
    copy->GetTransform()->SetLocalScale(engine::Vec3::One());
    Stretch(*copy);
    UIRoot = copy->GetComponent<engine::RectTransform>();
    // Limits the root to a width of 720 in the middle of a wider canvas, for portrait setups whose
    // scaler match is exactly 1. A canvas 900 wide gives an inset of (900 - 720) * 0.5 = 90 on
    // each side, leaving 720. At 720 or less the root stays fully stretched.
    if (AppSetting::IsPortrait && AppSetting::isHeightCtrWidthFixedWidth && canvas) {
        const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        const auto* canvasRect = canvas->GetComponent<engine::RectTransform>();
        if (scaler != nullptr && canvasRect != nullptr && scaler->MatchWidthOrHeight() == 1.0f) {
            const float width = canvasRect->Size().x;
            if (width > 720.0f) {
                const float inset = (width - 720.0f) * 0.5f;
                UIRoot->SetOffsetMin({inset, 0});
                UIRoot->SetOffsetMax({-inset, 0});
            }
        }
    }
    // Comes last, so whoever waits for initialisation finds UIRoot set and already in its final
    // size.
    CompleteInitialize();
}

void UIModule::OnShutdown() {
    // The table is emptied before any window is disposed, so a window that calls Unregister from
    // its Dispose finds nothing and cannot disturb this loop. The explicit clear is needed because
    // a moved-from container has no guaranteed content.
    const WindowTable windows = std::move(_uiDict);
    _uiDict.clear();
    for (const auto& [name, window] : windows) {
        if (window) {
            window->Dispose();
        }
    }
    IsInitialized = false;
    if (canvas) {
        GlobalEngineAPI::Destroy(canvas.Get());
    }
}

// A linear search, because the registry is kept in opening order and not sorted by name. Null when
// no such window is registered.
std::shared_ptr<BaseUI> UIModule::GetUI(std::string_view name) const {
    for (const auto& [key, window] : _uiDict) {
        if (key == name) {
            return window;
        }
    }
    return nullptr;
}

// Checks the flag and the root, since the root object can be gone while the flag is still set.
bool UIModule::CanOpen(std::string_view key) const {
    if (!IsInitialized || !UIRoot) {
        CLog::Error("UI根节点未加载,无法打开界面:" + std::string(key));
        return false;
    }
    return true;
}

bool UIModule::HasTemplate(const BaseUI& window) const {
    const auto* resources = GameFrameEntry::HaveModule<ResourcesModule>();
    // Without the build's list nothing can be known before the load; a failed load unregisters.
    if (resources == nullptr || !resources->bundleServices) {
        return true;
    }
    // A UIPath of "Shop/Main" becomes "UI/Shop/Main.prefab" before it is turned into a bundle name
    // and looked up.
    const std::string path = "UI/" + window.UIPath();
    if (!resources->CheckLocalAssetHave(ResourcesModule::AssetBundleName(path + ".prefab"))) {
        CLog::Error("未找到界面模板:" + path);
        return false;
    }
    return true;
}

// Registers first, then opens, so code that runs during the opening already finds the window by
// name and a load that fails at once can unregister it. Exceptions from the opening are logged and
// do not reach the caller of Open.
void UIModule::OpenRegistered(const std::string& key, const std::shared_ptr<BaseUI>& window, MsgArgs args) {
    _uiDict.emplace_back(key, window);
    try {
        window->OpenWithArgs(std::move(args));
    } catch (const std::exception& error) {
        CLog::Error(std::string(error.what()));
    }
}

std::shared_ptr<BaseUI> UIModule::Open(const std::string& namespaceName, const std::string& className,
                                       MsgArgs args) {
    const std::string fullName = namespaceName + "." + className;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(fullName);
    CLog::LogCode("加载程序集" + std::string(kGameCodeModule));
    CLog::LogCode("OpenUI:" + fullName);
    CLog::LogCode("UI-type:" + (type != nullptr ? std::string(type->FullName()) : std::string("null")));
    // The name comes from the caller, so a type that exists but is not a window is refused just
    // like an unknown one.
    if (type == nullptr || !type->IsDerivedFrom(typeid(BaseUI))) {
        CLog::Error("未找到界面类型:" + fullName);
        return nullptr;
    }
    const std::string key = BaseUI::ShortNameOf(type->FullName());
    // One window per key: a second Open returns the window already there and ignores the new
    // arguments.
    if (std::shared_ptr<BaseUI> open = GetUI(key)) {
        return open;
    }
    if (!CanOpen(key)) {
        return nullptr;
    }
    std::shared_ptr<BaseUI> window;
    try {
        window = std::shared_ptr<BaseUI>(type->Create<BaseUI>());
    } catch (const std::exception& error) {
        CLog::Error(std::string(error.what()));
    }
    // The template check needs the window's UIPath, so the object has to be created first. A
    // refused window was never registered and is released on return.
    if (!window || !HasTemplate(*window)) {
        return nullptr;
    }
    OpenRegistered(key, window, std::move(args));
    return window;
}

void UIModule::CloseForName(std::string_view name) {
    for (auto it = _uiDict.begin(); it != _uiDict.end(); ++it) {
        if (it->first == name) {
            // The local pointer keeps the window alive once its entry is erased. Erasing before
            // BeginClose means a callback into the registry cannot invalidate the iterator or find
            // this window again.
            const std::shared_ptr<BaseUI> window = it->second;
            _uiDict.erase(it);
            if (window) {
                window->BeginClose();
            }
            return;
        }
    }
}

// Compares addresses, not names, so a newer window registered under the same name is left in
// place. Erasing may release the last reference, so the window is not touched afterwards.
void UIModule::Unregister(const BaseUI& window) {
    for (auto it = _uiDict.begin(); it != _uiDict.end(); ++it) {
        if (it->second.get() == &window) {
            _uiDict.erase(it);
            return;
        }
    }
}

void UIModule::CloseAll() {
    // A copy: a window's close may reach the registry.
    const WindowTable windows = _uiDict;
    // Newest first, the reverse of the opening order.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->second) {
            it->second->BeginClose();
        }
    }
    // Empties the registry whether or not the windows unregistered themselves while closing.
    _uiDict.clear();
    ReportedUIs().clear();
}

// Same walk as CloseAll, but through CloseNow instead of BeginClose.
void UIModule::CloseAllNow() {
    const WindowTable windows = _uiDict;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->second) {
            it->second->CloseNow();
        }
    }
    _uiDict.clear();
    ReportedUIs().clear();
}

void UIModule::CloseAllExcludeName(std::string_view keep) {
    // Names are gathered first because CloseForName erases entries. A window that has gone by the
    // time its turn comes is simply not found.
    std::vector<std::string> names;
    for (auto it = _uiDict.rbegin(); it != _uiDict.rend(); ++it) {
        if (it->first != keep) {
            names.push_back(it->first);
        }
    }
    for (const std::string& name : names) {
        CloseForName(name);
    }
}

// Highest index among the registered windows on the UIWindow node that have a game object, or 0
// when there is none.
int UIModule::GetWindowNum() const {
    int highest = 0;
    for (const auto& [key, window] : _uiDict) {
        if (window && window->UINode == EUINode::UIWindow && window->gameObject) {
            highest = std::max(highest, window->_windowIndex);
        }
    }
    return highest;
}

// Searches the direct children of UIRoot only and takes the first match. An unknown name falls
// back to the canvas, and that answer is cached too, so the error is not logged again while the
// cached node lives.
engine::Transform* UIModule::_GetUINode(std::string_view name) {
    const std::string key(name);
    if (const auto cached = _nodeCache.find(key); cached != _nodeCache.end() && cached->second) {
        return cached->second.Get();
    }
    engine::Transform* node = nullptr;
    if (UIRoot) {
        engine::Transform* root = UIRoot->GetTransform();
        for (int i = 0; i < root->ChildCount(); ++i) {
            if (root->GetChild(i)->GetObject()->Name() == name) {
                node = root->GetChild(i);
                break;
            }
        }
    }
    if (node == nullptr) {
        CLog::Error("未找到UI节点:" + key);
        node = canvas ? canvas->GetTransform() : nullptr;
    }
    _nodeCache[key] = node;
    return node;
}

void UIModule::LoadUI(const std::string& path, const std::string& nodeName, LoadedHandler onLoaded,
                      std::function<void()> onFailed) {
    auto* resources = GameFrameEntry::GetModule<ResourcesModule>();
    const std::weak_ptr<const bool> life = LifeToken();
    resources->LoadPrefab("UI/" + path,
                          [this, life, nodeName, onLoaded = std::move(onLoaded),
                           onFailed = std::move(onFailed)](const std::shared_ptr<ResourcesInfo>& info) {
                              engine::SceneObject* copy = info ? info->Instantiate() : nullptr;
                              // Two cases share this exit: the prefab gave no copy, or the module
                              // has gone. In the second case the copy has no owner and must be
                              // destroyed here. The failure handler runs in both.
                              if (copy == nullptr || life.expired()) {
                                  if (copy != nullptr) {
                                      GlobalEngineAPI::Destroy(copy);
                                  }
                                  if (onFailed) {
                                      onFailed();
                                  }
                                  return;
                              }
                              // The copy is parented before it is stretched, so that the zero
                              // offsets are measured against its node.
                              if (engine::Transform* node = _GetUINode(nodeName)) {
                                  copy->GetTransform()->SetParent(node, false);
                              }
                              Stretch(*copy);
                              if (onLoaded) {
                                  onLoaded(copy, info);
                              }
                          });
}

// Looked up on first use and again whenever the cached reference is empty, so it yields null until
// the root has loaded.
engine::SceneObject* UIModule::Loading() {
    if (!_loading && UIRoot) {
        if (engine::Transform* child = UIRoot->GetTransform()->Find("Loading")) {
            _loading = child->GetObject();
        }
    }
    return _loading.Get();
}

engine::Canvas* UIModule::Canvas() {
    if (!_canvasComp && canvas) {
        _canvasComp = canvas->GetComponent<engine::Canvas>();
    }
    return _canvasComp.Get();
}

void UIModule::RefreshLang() {
    if (!canvas) {
        return;
    }
    // Refs are collected first, and a component destroyed by an earlier refresh then reads as null
    // and is skipped by the cast below.
    std::vector<engine::Ref<engine::Component>> found;
    for (IUILang* lang : canvas->GetComponentsInChildren<IUILang>(false)) {
        if (auto* component = dynamic_cast<engine::Component*>(lang);
            component && component->IsActiveAndEnabled()) {
            found.emplace_back(component);
        }
    }
    // A refresh may destroy others; each is checked before its turn.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (auto* lang = dynamic_cast<IUILang*>(it->Get())) {
            lang->Refresh();
        }
    }
}

float UIModule::AnimTime(EUIAnim anim) {
    switch (anim) {
        case EUIAnim::FadeOut:
            return 0.35f;
        case EUIAnim::ScaleOut:
            return 0.2f;
        default:
            return UIScaleInTime;
    }
}

// The target is taken by value as a Ref, so the coroutine holds its own copy across the
// suspension.
engine::Routine UIModule::UIAnim(engine::Ref<engine::SceneObject> target, EUIAnim anim) {
    co_await UIUtils::ObjectAnim(target, anim, AnimTime(anim));
}

}  // namespace GameFramework
