#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "debug/DebuggerSystem.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/gui/GuiRecorder.h"
#include "framework/core/SdkServices.h"
#include "tests/support/Harness.h"

namespace debug_test {

// The platform's answer to "is this a debug build".
class DebugBuildAnswer final : public GameFramework::SdkServices {
public:
    bool debug = true;
    bool IsDebugVer() override { return debug; }
};

// A console on an 800 x 600 screen in a debug build, and the GUI's recorder.
class ConsoleTest : public ::testing::Test {
protected:
    using Kind = engine::gui::ControlRecord::Kind;

    void SetUp() override {
        engine::Screen::SetSize(800, 600);
        previous_ = GameFramework::SdkServices::Install(&platform);
    }
    void TearDown() override { GameFramework::SdkServices::Install(previous_); }

    GameFramework::DebuggerSystem* StartConsole() {
        console = engine::SceneObject::Create("Debugger")->AddComponent<GameFramework::DebuggerSystem>();
        h.Step();
        return console;
    }

    // Opens the full window at `path` and draws it twice, so that its rows have settled.
    void ShowPage(const std::string& path) {
        ASSERT_TRUE(console->SelectDebuggerWindow(path)) << path;
        console->SetShowFullWindow(true);
        h.Step(2);
    }

    // The text after the label `title` in the last pass: a row's content.
    std::string Row(std::string_view title) const {
        const auto& t = rec.Transcript();
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind == Kind::Label && t[i].text == title && t[i + 1].kind == Kind::Label) {
                return t[i + 1].text;
            }
        }
        return "<no row " + std::string(title) + ">";
    }
    bool HasLabel(std::string_view text) const { return rec.Find(Kind::Label, text) != nullptr; }

    // The entries of the n-th toolbar from the top.
    std::vector<std::string> Toolbar(std::size_t n) const {
        std::size_t seen = 0;
        for (const auto& r : rec.Transcript()) {
            if (r.kind == Kind::Toolbar && seen++ == n) {
                return r.items;
            }
        }
        return {};
    }
    // Clicks an entry of the n-th toolbar.
    void ClickToolbar(std::size_t n, std::string_view item) {
        std::size_t seen = 0;
        for (const auto& r : rec.Transcript()) {
            if (r.kind == Kind::Toolbar && seen++ == n) {
                for (std::size_t i = 0; i < r.items.size(); ++i) {
                    if (r.items[i] == item) {
                        rec.ClickAt(r.itemRects[i].Center(), r.scale);
                        return;
                    }
                }
            }
        }
        ADD_FAILURE() << "no toolbar entry " << item << "\n" << rec.Dump();
    }

    testing_support::Harness h;
    engine::gui::GuiRecorder rec{[this] {
        h.Step();
    }};
    DebugBuildAnswer platform;
    GameFramework::DebuggerSystem* console = nullptr;

private:
    GameFramework::SdkServices* previous_ = nullptr;
};

}  // namespace debug_test
