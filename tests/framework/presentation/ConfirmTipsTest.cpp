/*
 * Exercises the confirm dialog and the loading overlay against a real window tree, by packing
 * built-in resources into a temporary store and clicking through the harness. The dialog is built
 * on first use and kept, so the tests watch how one object is relabelled, shown and hidden from
 * call to call. They also cover what a callback may do while its own click is being handled: show
 * the dialog again or destroy it. One test swaps in a deliberately incomplete template before the
 * dialog is first built.
 */
#include "framework/presentation/ConfirmTips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/BuiltInResources.h"
#include "engine/Destroy.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "framework/presentation/LangModule.h"
#include "framework/resources/BuiltInResourcePacker.h"
#include "tests/framework/presentation/WindowsTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace GameFramework;

// The members are built in the order h, temp, log, world, so the log already captures while the
// window tree comes up, and world is taken down before the harness it refers to.
class ConfirmTipsTest : public ::testing::Test {
protected:
    ConfirmTipsTest() {
        // Keeps preferences written by a test inside its temporary folder.
        engine::PreferenceStore::SetFolder(temp.Path() / "prefs");
        // The shipped built-in resources.
        const auto packed = BuiltInResourcePacker::Pack(
            testing_support::PackedFixture::SourceRoot() + "/content", temp.File("store"));
        // An EXPECT, since the fatal ASSERT macros of GoogleTest return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(packed.ok) << ::testing::PrintToString(packed.errors);
        engine::BuiltInResources::SetStoreFile(temp.File("store"));
    }

    // Searches from the dialog itself, so a dialog must have been shown first. It relies on the
    // shipped layout with its Buttons node and does not fit the cut-down template used further
    // down.
    static engine::SceneObject* Button(std::string_view name) {
        return ConfirmTips::Dialog()->GetTransform()->Find("Buttons/" + std::string(name))->GetObject();
    }
    static std::string Caption(std::string_view name) {
        return Button(name)->GetComponentInChildren<engine::Text>(true)->GetText();
    }
    // Full scene path for Harness::Click, which takes a path and not an object.
    static std::string Path(std::string_view button) {
        return "GFUICanvas/UIRoot/UIAlert/ConfirmUI/Buttons/" + std::string(button);
    }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    windows_test::WindowsWorld world{h};
};

// The two-callback form shows the confirm and cancel buttons, the one-callback form the reconnect
// button alone. Since both use the same dialog, the second half also checks that buttons left on
// by the first call are switched off.
TEST_F(ConfirmTipsTest, TwoButtonsWithTheBuiltInCaptionsThenOneAfterThem) {
    int yes = 0;
    int no = 0;
    ConfirmTips::ShowConfirm(
        "Continue?", [&yes] { ++yes; }, [&no] { ++no; });
    engine::SceneObject* dialog = ConfirmTips::Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTransform()->Parent(), world.ui->_GetUINode("UIAlert"));
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_TRUE(Button("btnTrue")->ActiveSelf());
    EXPECT_TRUE(Button("btnFalse")->ActiveSelf());
    EXPECT_FALSE(Button("btnReconnect")->ActiveSelf());
    EXPECT_EQ(Caption("btnTrue"), "确认");  // the start-up language is ZH_CN until decided
    EXPECT_EQ(Caption("btnFalse"), "取消");
    EXPECT_EQ(
        dialog->GetTransform()->Find("Panel/content")->GetObject()->GetComponent<engine::Text>()->GetText(),
        "Continue?");

    ASSERT_TRUE(h.Click(Path("btnFalse")));
    EXPECT_EQ(no, 1);
    // A click runs the callback of its own button and closes the dialog.
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(dialog->ActiveSelf());

    int single = 0;
    ConfirmTips::ShowConfirm("Reconnect?", ConfirmTips::LangKey::Login_Reconnect, [&single] { ++single; });
    EXPECT_FALSE(Button("btnTrue")->ActiveSelf());
    EXPECT_FALSE(Button("btnFalse")->ActiveSelf());
    EXPECT_TRUE(Button("btnReconnect")->ActiveSelf());
    EXPECT_EQ(Caption("btnReconnect"), "重新连接");
    ASSERT_TRUE(h.Click(Path("btnReconnect")));
    EXPECT_EQ(single, 1);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(ConfirmTips::Dialog(), dialog);  // built once
}

TEST_F(ConfirmTipsTest, ClosingForgetsTheCallbacksAndACallbackMayShowTheDialogAgain) {
    int yes = 0;
    ConfirmTips::ShowConfirm(
        "A", [&yes] { ++yes; }, [] {});
    ConfirmTips::CloseConfirm();
    EXPECT_FALSE(ConfirmTips::Dialog()->ActiveSelf());
    ConfirmTips::ShowConfirm("B", "Text.Ok", [] {});  // a table key: its key without the table
    EXPECT_EQ(Caption("btnReconnect"), "Text.Ok");
    // Both callbacks are null, so this click has nothing to run and must still work. The count
    // then stays 0, because the callback given with "A" was forgotten.
    ConfirmTips::ShowConfirm("C", nullptr, "Yes", "No", nullptr);
    ASSERT_TRUE(h.Click(Path("btnTrue")));
    EXPECT_EQ(yes, 0);

    // Waiting again from the answer keeps the dialog up.
    int asked = 0;
    // A std::function, because the lambda has to name itself to pass itself on. It is captured by
    // reference, so it must live for as long as the dialog may call it.
    std::function<void()> askAgain = [&] {
        ++asked;
        ConfirmTips::ShowConfirm("Wait more?", askAgain, [] {});
    };
    ConfirmTips::ShowConfirm("Wait?", askAgain, [] {});
    ASSERT_TRUE(h.Click(Path("btnTrue")));
    EXPECT_EQ(asked, 1);
    // Hiding the dialog after the callback had run would put away the one that the callback just
    // showed.
    EXPECT_TRUE(ConfirmTips::Dialog()->ActiveSelf());

    // An answer that takes the whole dialog away.
    ConfirmTips::ShowConfirm(
        "Gone?",
        [] {
            // Runs in the middle of the button's own click, so the code that called it must not
            // touch the dialog or its buttons afterwards. Reset then drops the stored pointer, and
            // Dialog answers null.
            engine::DestroyImmediate(ConfirmTips::Dialog());
            ConfirmTips::Reset();
        },
        [] {});
    ASSERT_TRUE(h.Click(Path("btnTrue")));
    EXPECT_EQ(ConfirmTips::Dialog(), nullptr);
    // Runs on for two frames to show that nothing later reaches for the destroyed objects.
    h.Step(2);
}

TEST_F(ConfirmTipsTest, ATemplateWithoutAButtonSkipsItWithAnErrorLine) {
    std::ofstream(temp.File("content/pack.json")) << R"({"game": "G"})";
    std::filesystem::create_directories(temp.File("content/Resources/UI"));
    // The outlet lists btnTrue and content but neither btnFalse nor btnReconnect. The stream is a
    // temporary, so the file is closed at the end of this statement and complete when the packer
    // reads it.
    std::ofstream(temp.File("content/Resources/UI/ConfirmUI.prefab")) << R"({"name": "ConfirmUI",
        "components": [{"type": "GameFramework.UIOutlet", "fields": {"OutletInfos": [
            {"Name": "btnTrue", "Object": {"$ref": "btnTrue"}}, {"Name": "content", "Object": {"$ref": "content"}}]}}],
        "children": [{"name": "btnTrue", "components": [{"type": "engine.RectTransform"}, {"type": "engine.Image"},
                                                        {"type": "engine.Button"}]},
                     {"name": "content", "components": [{"type": "engine.RectTransform"}, {"type": "engine.Text"}]}]})";
    const auto packed = BuiltInResourcePacker::Pack(temp.File("content"), temp.File("partial.store"));
    ASSERT_TRUE(packed.ok) << ::testing::PrintToString(packed.errors);
    // Must come before the first ShowConfirm, since a dialog that is already built would be kept.
    engine::BuiltInResources::SetStoreFile(temp.File("partial.store"));

    bool single = false;
    ConfirmTips::ShowConfirm("Only one", ConfirmTips::LangKey::True, [&single] { single = true; });
    // The messages say that the cancel button and the reconnect button were not found, and that
    // the outlet has no entry for btnFalse.
    EXPECT_TRUE(log.Contains("未完成订单界面的取消按钮未找到"));
    EXPECT_TRUE(log.Contains("未完成订单界面的重连按钮未找到"));
    EXPECT_TRUE(log.Contains("未找到SceneObject对象,请在UIOutlet中设置:btnFalse"));
    EXPECT_TRUE(ConfirmTips::Dialog()->ActiveSelf());
    // The one-callback form hides btnTrue even though the reconnect button it would show instead
    // does not exist. btnTrue is looked up directly under the root here, as this template has no
    // Buttons node.
    EXPECT_FALSE(ConfirmTips::Dialog()->GetTransform()->Find("btnTrue")->GetObject()->ActiveSelf());
    ConfirmTips::ShowConfirm(
        "Two", [] {}, [] {});
    EXPECT_TRUE(ConfirmTips::Dialog()->GetTransform()->Find("btnTrue")->GetObject()->ActiveSelf());
}

TEST_F(ConfirmTipsTest, TheLoadingOverlayCoversTheTipNode) {
    ConfirmTips::CloseLoadingUI();  // nothing built: nothing happens
    EXPECT_EQ(ConfirmTips::LoadingOverlay(), nullptr);
    ConfirmTips::ShowLoadingUI();
    engine::SceneObject* overlay = ConfirmTips::LoadingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(overlay->GetTransform()->Parent(), world.ui->_GetUINode("UITip"));
    ConfirmTips::CloseLoadingUI();
    EXPECT_FALSE(overlay->ActiveSelf());
    ConfirmTips::ShowLoadingUI();
    // The overlay is hidden and shown again, not rebuilt.
    EXPECT_EQ(ConfirmTips::LoadingOverlay(), overlay);
}

}  // namespace
