#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/UIModule.h"
#include "tests/framework/resources/ResourcesTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"

namespace windows_test {

// The window reports as the SDK bridge receives them.
class ReportLog final : public GameFramework::SdkServices {
public:
    void NewReportOpenUI(const std::string& UIName, const std::string& UImode, const std::string& LastUIName,
                         const std::string& LastUIMode) override {
        lines.push_back("open " + UIName + " [" + UImode + "] after [" + LastUIName + "] [" + LastUIMode +
                        "]");
    }
    void NewReportCloseUI(const std::string& UIName, std::int64_t _duration,
                          const std::string& UImode) override {
        lines.push_back("close " + UIName + " " + std::to_string(_duration) + " [" + UImode + "]");
    }
    std::vector<std::string> lines;
};

// Records "OpenUI" and "CloseUI" with the window's class name.
class MessageLog {
public:
    MessageLog() {
        GameFramework::MsgDispatcher::AddEventListener("OpenUI", {this, &MessageLog::OnOpen});
        GameFramework::MsgDispatcher::AddEventListener("CloseUI", {this, &MessageLog::OnClose});
    }
    ~MessageLog() {
        GameFramework::MsgDispatcher::RemoveEventListener("OpenUI", {this, &MessageLog::OnOpen});
        GameFramework::MsgDispatcher::RemoveEventListener("CloseUI", {this, &MessageLog::OnClose});
    }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<std::string> lines;

private:
    void OnOpen(const GameFramework::MsgArgs* args) { Note("OpenUI", args); }
    void OnClose(const GameFramework::MsgArgs* args) { Note("CloseUI", args); }
    void Note(const std::string& what, const GameFramework::MsgArgs* args) {
        const auto* window = args != nullptr && args->size() == 1
                                 ? std::any_cast<std::shared_ptr<GameFramework::BaseUI>>(&(*args)[0])
                                 : nullptr;
        lines.push_back(what + " " + (window != nullptr ? (*window)->ClassName() : std::string("?")));
    }
};

// The UI canvas of the main scene: a screen-space overlay tagged "GFUICanvas" with its camera.
inline engine::SceneObject* MakeUICanvas() {
    engine::Screen::SetSize(720, 1280);
    engine::SceneObject* object = engine::SceneObject::Create("GFUICanvas");
    object->SetTag("GFUICanvas");
    engine::RectTransform::Require(object);
    object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject::Create("UICamera", object->GetTransform())->AddComponent<engine::Camera>();
    return object;
}

// A started framework over the window fixture with an initialised UI module.
class WindowsWorld {
public:
    explicit WindowsWorld(testing_support::Harness& h, bool withCanvas = true)
        : WindowsWorld(h, testing_support::PackedFixture::Shared("windows"), withCanvas) {}
    WindowsWorld(testing_support::Harness& h, const testing_support::PackedFixture& packed,
                 bool withCanvas = true)
        : resources_(h, packed) {
        if (withCanvas) {
            MakeUICanvas();
        }
        previous_ = GameFramework::SdkServices::Install(&reports);
        ui = GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>();
        GameFramework::GameFrameEntry::Initialize(*ui, [this] { ready = true; });
        h.RunUntil([this] { return ready; }, 20);
    }
    ~WindowsWorld() { GameFramework::SdkServices::Install(previous_); }
    WindowsWorld(const WindowsWorld&) = delete;
    WindowsWorld& operator=(const WindowsWorld&) = delete;

    // Puts the services back that were there before, so that the reports reach the SDK bridge.
    void UseInstalledReports() { GameFramework::SdkServices::Install(previous_); }

    ReportLog reports;
    GameFramework::UIModule* ui = nullptr;
    bool ready = false;

private:
    resources_test::ResourcesWorld resources_;
    GameFramework::SdkServices* previous_ = nullptr;
};

}  // namespace windows_test
