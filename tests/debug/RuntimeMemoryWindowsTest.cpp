/*
 * Feeds a made-up list of loaded objects to the memory pages of the debug console and checks what
 * they sample, sort and draw. Each test opens a page, presses its sample button and steps once,
 * then reads the labels and sometimes the page's own records. The clock is fixed, so the sample
 * time in the headings is known. One page lists the objects of a single kind, the other groups
 * them all by type.
 */
#include "debug/RuntimeMemoryWindows.h"

#include <gtest/gtest.h>

#include "debug/DebuggerSystem.h"
#include "engine/RuntimeObjects.h"
#include "framework/core/IReference.h"
#include "framework/core/ReferencePool.h"
#include "tests/debug/ConsoleFixture.h"

using engine::LoadedObject;
using engine::ObjectKind;
using GameFramework::RuntimeMemoryInformationWindow;
using GameFramework::RuntimeMemorySummaryWindow;

namespace {

class MemoryPagesTest : public debug_test::ConsoleTest {
protected:
    // The base SetUp runs first, before the clock is changed. An offset of 480 minutes is eight
    // hours, so midnight UTC appears as 08:00:00 in the headings.
    void SetUp() override {
        ConsoleTest::SetUp();
        h.Clock().SetWallMilliseconds(1704067200000);  // 2024-01-01 00:00:00 UTC
        h.Clock().SetUtcOffsetMinutes(480);
        // The source reads the member list each time it is asked, so a test can change the objects
        // between two samples.
        engine::RuntimeObjects::AddSource([this](std::vector<LoadedObject>& out) {
            out.insert(out.end(), objects.begin(), objects.end());
        });
    }
    std::vector<LoadedObject> objects;
};

TEST_F(MemoryPagesTest, PerKindSamplesSortedWithDuplicatesMarked) {
    // The audio clip must be left out of the texture page, which leaves five of the six objects.
    objects = {
        {"bg", "Texture2D", ObjectKind::Texture, 2048}, {"icon", "Texture2D", ObjectKind::Texture, 4096},
        {"bg", "Texture2D", ObjectKind::Texture, 2048}, {"bg", "RenderTexture", ObjectKind::Texture, 2048},
        {"bg", "Texture2D", ObjectKind::Texture, 2048}, {"hit", "AudioClip", ObjectKind::AudioClip, 100},
    };
    StartConsole();
    ShowPage("Profiler/Memory/贴图");
    EXPECT_TRUE(HasLabel("<b>Texture Runtime Memory Information</b>"));
    EXPECT_TRUE(HasLabel("<b>Please take sample for Texture first.</b>"));
    ASSERT_TRUE(rec.Click(Kind::Button, "Take Sample for Texture"));
    h.Step();
    auto* page =
        dynamic_cast<RuntimeMemoryInformationWindow*>(console->GetDebuggerWindow("Profiler/Memory/贴图"));
    ASSERT_NE(page, nullptr);
    std::vector<std::string> order;
    std::vector<bool> marked;
    for (const auto& s : page->Samples()) {
        order.push_back(s.Name() + "/" + s.Type());
        marked.push_back(s.Highlight);
    }
    // Largest first, so icon with 4096 bytes leads. The four others share name and size, and the
    // type name decides: RenderTexture before Texture2D.
    EXPECT_EQ(order, (std::vector<std::string>{"icon/Texture2D", "bg/RenderTexture", "bg/Texture2D",
                                               "bg/Texture2D", "bg/Texture2D"}));
    // The first of a run of equal entries is not marked, only the ones after it. The RenderTexture
    // has the same name and size but another type, so it doesn't count as a duplicate.
    EXPECT_EQ(marked, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(page->DuplicateCount(), 2);
    // 4096 + 4 x 2048 = 12288 bytes, or 12 KB, for all five. The two marked ones make 2 x 2048
    // bytes, or 4 KB.
    EXPECT_TRUE(
        HasLabel("<b>5 Textures (12.00 KB) obtained at 2024-01-01 08:00:00, while 2 Textures (4.00 KB) "
                 "might be duplicated.</b>"))
        << rec.Dump();
    EXPECT_TRUE(HasLabel("<color=yellow>bg</color>"));
    EXPECT_TRUE(HasLabel("<color=yellow>2.00 KB</color>"));
    EXPECT_TRUE(HasLabel("<b>Texture Name</b>"));
}

TEST_F(MemoryPagesTest, EmptySampleDrawsNoHeaderAndOnlyThe300Largest) {
    StartConsole();
    ShowPage("Profiler/Memory/Mesh");
    ASSERT_TRUE(rec.Click(Kind::Button, "Take Sample for Mesh"));
    h.Step();
    EXPECT_TRUE(HasLabel("<b>0 Meshs (0 Bytes) obtained at 2024-01-01 08:00:00.</b>")) << rec.Dump();
    // With nothing sampled, the summary line is drawn but the column headings are not.
    EXPECT_FALSE(HasLabel("<b>Mesh Name</b>"));

    // Sizes run from 1000 to 1999, so m999 is the largest. The 300 largest are m700 to m999, and
    // m699 is the first left out.
    for (int i = 0; i < 1000; ++i) {
        objects.push_back({"m" + std::to_string(i), "Mesh", ObjectKind::Mesh, 1000 + i});
    }
    ASSERT_TRUE(rec.Click(Kind::Button, "Take Sample for Mesh"));
    h.Step();
    EXPECT_NE(rec.Find(Kind::Label, "m999"), nullptr);
    EXPECT_NE(rec.Find(Kind::Label, "m700"), nullptr);
    EXPECT_EQ(rec.Find(Kind::Label, "m699"), nullptr);
    EXPECT_EQ(rec.Transcript().front().kind, Kind::Window);
    // The summary line must count all 1000 objects although only 300 rows are drawn.
    bool heading = false;
    for (const auto& r : rec.Transcript()) {
        heading = heading || r.text.starts_with("<b>1000 Meshs (");
    }
    EXPECT_TRUE(heading);
}

TEST_F(MemoryPagesTest, SummaryGroupsByTypeLargestFirst) {
    // Each type adds up to 1000 bytes, so size cannot decide the order. The empty Font adds no
    // bytes but raises the count of its type to two.
    objects = {
        {"a", "Texture2D", ObjectKind::Texture, 500},
        {"b", "Texture2D", ObjectKind::Texture, 500},
        {"c", "AudioClip", ObjectKind::AudioClip, 1000},
        {"d", "Font", ObjectKind::Font, 1000},
        {"e", "Font", ObjectKind::Font, 0},
    };
    StartConsole();
    ShowPage("Profiler/Memory/总览");
    EXPECT_TRUE(HasLabel("<b>Please take sample first.</b>"));
    ASSERT_TRUE(rec.Click(Kind::Button, "Take Sample"));
    h.Step();
    auto* page =
        dynamic_cast<RuntimeMemorySummaryWindow*>(console->GetDebuggerWindow("Profiler/Memory/总览"));
    ASSERT_NE(page, nullptr);
    std::vector<std::string> kinds;
    // Keeps to the three types supplied here, so other sampled objects do not disturb the
    // comparison. The total below is a minimum for the same reason.
    for (const auto& r : page->Records()) {
        if (r.Name() == "Texture2D" || r.Name() == "AudioClip" || r.Name() == "Font") {
            kinds.push_back(r.Name() + ":" + std::to_string(r.Count));
        }
    }
    // Equal sizes: the smaller count first; then by name.
    EXPECT_EQ(kinds, (std::vector<std::string>{"AudioClip:1", "Font:2", "Texture2D:2"}));
    EXPECT_TRUE(HasLabel("<b>Type</b>"));
    EXPECT_GE(page->SampleCount(), 5);
}

}  // namespace
