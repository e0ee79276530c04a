#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Vec2.h"
#include "framework/core/MsgDispatcher.h"

namespace GameFramework {

class LogViewerWindow;

// One registered test function: its button text and the function, which receives the argument
// box's text unchanged.
struct ReportExtensionGameCustomData {
    using Callback = engine::Delegate<void(const std::string& text)>;

    std::string functionName;
    Callback functionCallBack;
};

// The panel of named test functions shown in the log viewer's game-custom view: one argument box
// shared by all functions and one button per registration, in registration order. Its
// initialisation runs once per process, at the first use of I or AddFunction: with a log viewer
// (found by the viewer locator) the registrations are kept until "ExitGame"; without one the
// panel stays inert. Main thread only.
class ReportExtensionGameCustom {
public:
    using ViewerLocator = std::function<LogViewerWindow*()>;

    static constexpr const char* kArgumentLabel = "输入对应的数值 多数据用空格分开";
    static constexpr const char* kFunctionsLabel = "选择测试功能";
    static constexpr const char* kNoFunctionsLabel = "没有注册任何测试功能";

    // The panel; initialises first when needed.
    static const std::shared_ptr<ReportExtensionGameCustom>& I();
    static void AddFunction(std::string functionName,
                            ReportExtensionGameCustomData::Callback functionCallBack);
    static void SetFunName(const ReportExtensionGameCustomData::Callback& func, std::string name);
    // The viewer's row size; (0, 0) without a viewer.
    static engine::Vec2 size();
    static void RemoveAll();
    static void OnExitGame(const MsgArgs* args);

    // The argument box's content, "1" at first; kept for the whole process.
    static std::string& text();
    // The registrations in order; none without a viewer.
    static const std::optional<std::vector<ReportExtensionGameCustomData>>& GameCustomDatas();
    static LogViewerWindow* logViewerComponent();
    static bool isInit();

    // How the initialisation finds the console's log viewer; the console installs it.
    static void SetViewerLocator(ViewerLocator locator);

    // Presses the button of the registration at `index`: calls its function with text(). False
    // when there is no such registration or it has no function.
    bool Press(std::size_t index);

    // The viewer goes (the console's object is destroyed): stop listening to "ExitGame", switch
    // the panel off and forget the functions; the panel does not point at the viewer any more.
    static void OnViewerDestroyed();

    // Drawing, inside the viewer's game-custom view while isUse is set: the labels, the argument
    // box and one button per function in registration order.
    void OnGUI();

    bool isUse = false;
    engine::Vec2 scrollPosition{0, 0};

    // Back to the state before the first use; the harness resets it between tests.
    static void Reset();

private:
    static void OnInit();
};

}  // namespace GameFramework
