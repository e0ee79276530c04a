/*
 * Checks a scrolling list that shows many rows through a small set of recycled item objects. Each
 * test builds a list inside a scroll view, hands it data, steps the harness so that a layout pass
 * runs, and compares the cells on show with positions worked out by hand. Items write what they
 * are told to a shared event log, which reveals the order of hiding, rendering and selecting.
 * Positions and the content size are fixed when the data is set; items follow in a later frame.
 * Further tests cover centring, misuse, destruction and callbacks that change the list during a
 * pass.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/presentation/DynamicList.h"
#include "framework/presentation/PoolControl.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vec2;
using GameFramework::DynamicList;
using GameFramework::DynamicRow;
using Direction = GameFramework::DynamicList::Direction;

// The base brings the Selected flag, which lives in the data, so a row can be selected while no
// item shows it.
struct Row : GameFramework::SelectDataBase {
    explicit Row(int v) : value(v) {}
    int value;
};

// What every item was told, as "item:event:value".
std::vector<std::string>* g_events = nullptr;

// Takes an id in order of creation and remembers the last value rendered, so the hidden, select
// and deselect events name the row the item was showing at that time.
class TestItem : public GameFramework::BaseItem,
                 public GameFramework::IDynamicRender,
                 public GameFramework::IDynamicHidden,
                 public GameFramework::IDynamicRenderSelect {
public:
    TestItem() : id(next++) {}
    void OnRenderer(const DynamicRow& row) override {
        shown = row.As<Row>()->value;
        Note("render:" + std::to_string(shown));
    }
    void OnHidden() override { Note("hidden:" + std::to_string(shown)); }
    void OnSelect() override { Note("select:" + std::to_string(shown)); }
    void OnDeSelect() override { Note("deselect:" + std::to_string(shown)); }

    // Reset in SetUp, so the first item of each test has id 0 and expected strings such as
    // "1:select:1" hold whatever ran before.
    static inline int next = 0;
    int id;
    int shown = -1;

private:
    void Note(const std::string& what) const {
        // The pointer is null outside a test body, and callbacks arriving then are dropped.
        if (g_events) {
            g_events->push_back(std::to_string(id) + ":" + what);
        }
    }
};

// Tests fill this by position, so the order of the fields matters: direction, view, cell, spacing,
// cells per row or column, extra spaces.
struct ListSetup {
    Direction direction = Direction::Vertical;
    Vec2 viewport{200, 300};
    Vec2 cell{100, 50};
    Vec2 spacing{0, 0};
    int perRow = 1;
    std::vector<float> spaces;
};

class DynamicListTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestItem::next = 0;
        g_events = &events;
        GameFramework::PoolControl::I()->OnInit();
    }
    // The events vector is declared after the harness and so destroyed before it. Items that are
    // hidden while the harness shuts down would otherwise write to a dead vector.
    void TearDown() override { g_events = nullptr; }

    // Builds view, content, size template and item prefab, then starts the list. A second call in
    // one test makes a second canvas and overwrites the fixture's pointers, so keep the returned
    // list if both are needed.
    DynamicList* Make(const ListSetup& s, GameFramework::OnUpdateData onUpdate = nullptr) {
        canvas = ui_test::MakeCanvas("canvas");
        engine::RectTransform* viewport =
            ui_test::MakeRect("view", canvas, {0, 0, s.viewport.x, s.viewport.y});
        scroll = viewport->GetObject()->AddComponent<engine::ScrollRect>();
        // Without limits on movement the scroll view does not pull the content back, and tests can
        // place it where they like.
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        engine::SceneObject* content = engine::SceneObject::Create("content", viewport->GetTransform());
        // Kept inactive until the list's fields are filled, so the component is not switched on
        // half set up.
        content->SetActive(false);
        engine::RectTransform* rect = engine::RectTransform::Require(content);
        // Anchors and pivot at the top left make the anchored position the scroll offset: y grows
        // as the list scrolls down, and x becomes negative as it scrolls right.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(s.viewport);
        rect->SetAnchoredPosition({0, 0});
        scroll->SetContent(rect);
        scroll->SetViewport(viewport);

        engine::RectTransform* size = ui_test::MakeRect("size", canvas, {0, 0, s.cell.x, s.cell.y});
        prefab = engine::SceneObject::Create("item");
        engine::RectTransform::Require(prefab)->SetSizeDelta(s.cell);

        auto* list = content->AddComponent<DynamicList>();
        list->m_direction = s.direction;
        list->sizeItem = size->GetObject();
        list->prefabItem = prefab;
        list->SpacingSize = s.spacing;
        list->RowOrColumnCount = s.perRow;
        list->SpaceList = s.spaces;
        list->scrollRect = scroll;
        content->SetActive(true);
        // Comes last because the number of items is worked out here from the view, the cell and
        // the spacing set above.
        list->InitRendererList<TestItem>(nullptr, std::move(onUpdate));
        return list;
    }
    static std::vector<DynamicRow> Rows(int count) {
        std::vector<DynamicRow> rows;
        for (int i = 0; i < count; ++i) {
            rows.emplace_back(std::make_shared<Row>(i));
        }
        return rows;
    }
    // Shown index -> the anchored position of the item object showing it.
    static std::map<int, Vec2> Shown(const DynamicList& list) {
        std::map<int, Vec2> shown;
        for (const auto& render : list.RenderItems()) {
            if (render.DRect()) {
                EXPECT_TRUE(render.item->ActiveSelf());
                // emplace reports false when the index is already in the map, which means two
                // items show the same row.
                const bool fresh =
                    shown
                        .emplace(render.DRect()->Index,
                                 render.item->GetComponent<engine::RectTransform>()->AnchoredPosition())
                        .second;
                EXPECT_TRUE(fresh) << "index " << render.DRect()->Index << " shown twice";
            } else if (render.item) {
                EXPECT_FALSE(render.item->ActiveSelf());
            }
        }
        return shown;
    }
    static std::set<int> Indices(const std::map<int, Vec2>& shown) {
        std::set<int> out;
        for (const auto& [index, at] : shown) {
            out.insert(index);
        }
        return out;
    }
    void MoveContent(DynamicList* list, Vec2 to) {
        list->GetComponent<engine::RectTransform>()->SetAnchoredPosition(to);
        h.Step(2);  // the scroll view reports the move; the next frame's pass follows it
    }

    testing_support::Harness h;
    engine::Canvas* canvas = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::SceneObject* prefab = nullptr;
    std::vector<std::string> events;
};

TEST_F(DynamicListTest, AVerticalGridWithSpacingPlacesTheVisibleCells) {
    DynamicList* list = Make({Direction::Vertical, {210, 120}, {100, 50}, {10, 5}, 2, {}});
    // Blocks of 55: three fit the view, plus two spare rows, two cells each.
    EXPECT_EQ(list->mRendererCount, 10);
    list->SetDataProvider(Rows(7));
    h.Step();
    // Seven cells at two a row need 4 rows, and 4 * 55 = 220. The spacing after the last row is
    // counted too.
    EXPECT_FLOAT_EQ(list->GetComponent<engine::RectTransform>()->Size().y, 220.0f);
    ASSERT_EQ(list->Rects().size(), 7u);
    // Index 3 is row 1, column 1: x = 1 * (100 + 10) = 110, and y = -(1 * 55 + 50) = -105, the
    // lower edge of the cell.
    EXPECT_EQ(list->Rects()[3].ToString(), "index:3,x:110,y:-105,w:100,h:50");
    const auto shown = Shown(*list);
    // Rows 0 to 2 overlap the 120 high view; row 3 starts at 165.
    EXPECT_EQ(Indices(shown), (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(ui_test::Near(shown.at(3), {110, -105}));
    EXPECT_TRUE(ui_test::Near(shown.at(4), {0, -160}));
    EXPECT_TRUE(scroll->Vertical());
    EXPECT_FALSE(scroll->Horizontal());
    int objects = 0;
    for (const auto& render : list->RenderItems()) {
        objects += render.item ? 1 : 0;
    }
    EXPECT_EQ(objects, 7);  // only as many as the data needs
}

TEST_F(DynamicListTest, AHorizontalGridRunsRightAndDownItsColumns) {
    DynamicList* list = Make({Direction::Horizontal, {250, 110}, {100, 50}, {10, 5}, 2, {}});
    // Blocks are now 110 wide: 250 / 110 rounds up to 3 columns, plus 2 spare, times 2 cells.
    EXPECT_EQ(list->mRendererCount, 10);
    list->SetDataProvider(Rows(9));
    h.Step();
    // Nine cells fill 5 columns, the last one half empty, and 5 * 110 = 550.
    EXPECT_FLOAT_EQ(list->GetComponent<engine::RectTransform>()->Size().x, 550.0f);
    // Index 3 is column 1, second cell down: x = 110 + 100 = 210, the right edge, and y = 50 + 5 =
    // 55. The rect counts y downwards as positive, while the item's position below has it
    // negative.
    EXPECT_EQ(list->Rects()[3].ToString(), "index:3,x:210,y:55,w:100,h:50");
    const auto shown = Shown(*list);
    EXPECT_EQ(Indices(shown), (std::set<int>{0, 1, 2, 3, 4, 5}));
    // Top-right corners under the (1, 1) pivot.
    EXPECT_TRUE(ui_test::Near(shown.at(3), {210, -55}));
    EXPECT_TRUE(ui_test::Near(shown.at(4), {320, 0}));
    EXPECT_TRUE(scroll->Horizontal());
    EXPECT_FALSE(scroll->Vertical());

    // The view now spans 215 to 465. Column 1 ends at 210, so just its spacing reaches into the
    // view and it is dropped; column 4 starts at 440 and shows its single cell, index 8.
    MoveContent(list, {-215, 0});
    EXPECT_EQ(Indices(Shown(*list)), (std::set<int>{4, 5, 6, 7, 8}));
}

TEST_F(DynamicListTest, SpaceListShiftsRowsByTheRunningSum) {
    // The sums are 10 for row 0 and 30 from row 1 on, as rows past the end of the list add
    // nothing. Row 1 ends at 50 + 50 + 30 = 130 and row 3 at 150 + 50 + 30 = 230.
    DynamicList* list = Make({Direction::Vertical, {100, 300}, {100, 50}, {0, 0}, 1, {10, 20}});
    list->SetDataProvider(Rows(4));
    // Read without a step in between: the rects and the content size are ready as soon as
    // SetDataProvider returns.
    EXPECT_FLOAT_EQ(list->Rects()[0].y(), -60.0f);
    EXPECT_FLOAT_EQ(list->Rects()[1].y(), -130.0f);
    EXPECT_FLOAT_EQ(list->Rects()[3].y(), -230.0f);
    EXPECT_FLOAT_EQ(list->GetComponent<engine::RectTransform>()->Size().y, 230.0f);
    EXPECT_FALSE(scroll->Vertical());  // it fits

    list->SetDataProvider({});
    h.Step();
    EXPECT_TRUE(Shown(*list).empty());
    // The content keeps the first row's extra space.
    EXPECT_FLOAT_EQ(list->GetComponent<engine::RectTransform>()->Size().y, 10.0f);
}

// Walks the view down 30 rows with four items and checks at each stop both the cells shown and the
// order of events. The two maps live across stops, because an item may be hidden at one stop and
// take a new row at a later one.
TEST_F(DynamicListTest, ScrollingRecyclesHiddenItemsAndKeepsTheirNumber) {
    DynamicList* list = Make({Direction::Vertical, {100, 120}, {100, 50}, {0, 10}, 1, {}});
    const int count = list->mRendererCount;  // 2 + 2
    ASSERT_EQ(count, 4);
    list->SetDataProvider(Rows(30));
    h.Step();
    std::map<int, int> lastShown;     // item id -> row it shows
    std::map<int, bool> hiddenSince;  // item id -> told it was hidden since it last rendered
    // Blocks are 60 high, so steps of 37 stop at many different offsets within a row. The limit is
    // the content height of 1800 less the view of 120.
    for (float y = 0.0f; y <= 30 * 60 - 120; y += 37.0f) {
        SCOPED_TRACE(y);
        events.clear();
        MoveContent(list, {0, y});
        ASSERT_EQ(static_cast<int>(list->RenderItems().size()), count);
        const auto shown = Shown(*list);
        // Exactly the cells that overlap the view, each at its place.
        std::set<int> expected;
        for (int r = 0; r < 30; ++r) {
            const float top = 60.0f * static_cast<float>(r);
            // Touching edges do not count as overlap. At y = 37 the view ends at 157, so rows 0, 1
            // and 2 qualify; a gap of 120 can meet at most three rows, which four items can cover.
            if (top < y + 120.0f && top + 50.0f > y) {
                expected.insert(r);
            }
        }
        EXPECT_EQ(Indices(shown), expected);
        for (const auto& [index, at] : shown) {
            EXPECT_TRUE(ui_test::Near(at, {0, -50.0f - 60.0f * static_cast<float>(index)}));
        }
        // An item that takes a new row was told it was hidden first.
        for (const std::string& e : events) {
            // The id is the text before the first colon, as written by TestItem::Note.
            const int id = std::stoi(e.substr(0, e.find(':')));
            if (e.find(":hidden:") != std::string::npos) {
                hiddenSince[id] = true;
            } else if (e.find(":render:") != std::string::npos) {
                // An item that has not rendered before has nothing to hide, so its first render is
                // exempt.
                EXPECT_TRUE(!lastShown.count(id) || hiddenSince[id]) << e;
                hiddenSince[id] = false;
            }
        }
        for (const auto& render : list->RenderItems()) {
            if (render.DRect()) {
                auto* item = static_cast<TestItem*>(render.baseItem());
                EXPECT_EQ(item->shown, render.DRect()->Index);
                lastShown[item->id] = item->shown;
            }
        }
    }
    // Checks the scene itself as well: scrolling left no extra item objects under the content.
    EXPECT_EQ(engine::SceneObject::Find("canvas/view/content")->GetTransform()->ChildCount(), count);
}

TEST_F(DynamicListTest, CenteringClampsAndMovesOverTime) {
    DynamicList* list = Make({Direction::Vertical, {100, 120}, {100, 50}, {0, 10}, 1, {}});
    list->SetDataProvider(Rows(30));
    h.Step();
    const auto position = [&] {
        return list->GetComponent<engine::RectTransform>()->AnchoredPosition();
    };
    // Row 10's centre is 630 down; half the view is 60.
    list->CenteredWithIndex(10, 0.0f);
    EXPECT_TRUE(ui_test::Near(position(), {0, 570}));
    list->Centered2Top(0.0f);
    EXPECT_TRUE(ui_test::Near(position(), {0, 0}));
    list->Centered2Bottom(0.0f);
    EXPECT_TRUE(ui_test::Near(position(), {0, 1800 - 120}));

    testing_support::LogCapture log;
    // This row is not in the list, so the lookup gives -1. The content was at the bottom, and ends
    // at the start despite the error line.
    list->CenteredWithData(DynamicRow(std::make_shared<Row>(99)), 0.0f);
    EXPECT_TRUE(log.Contains("Locate Index Error -1"));
    EXPECT_TRUE(ui_test::Near(position(), {0, 0}));

    list->CenteredWithIndex(10, 0.5f);
    EXPECT_TRUE(list->IsCentering());
    // Just under half of the 0.5 s, so the content must be strictly between start and target. The
    // next 0.3 s bring the total to 0.54 s, past the end.
    h.RunFor(0.24);
    EXPECT_GT(position().y, 0.0f);
    EXPECT_LT(position().y, 570.0f);
    h.RunFor(0.3);
    EXPECT_TRUE(ui_test::Near(position(), {0, 570}));
    EXPECT_FALSE(list->IsCentering());
    h.Step(2);
    EXPECT_EQ(list->GetAutoCenteredIndex(), 10);

    // Within half a view of either end the answer is that end; elsewhere the unclamped target.
    EXPECT_TRUE(ui_test::Near(list->GetPosIfCenterWithIndex(0), {0, 0}));
    // Row 1 has its centre at 90, and 90 - 60 = 30. Row 0 would give 30 - 60 = -30 and is held at
    // 0.
    EXPECT_TRUE(ui_test::Near(list->GetPosIfCenterWithIndex(1), {0, 30}));
    const Vec2 end = list->GetPosIfCenterWithIndex(29);
    // Row 29 would give 1770 - 60 = 1710, which is past the end at 1680.
    EXPECT_TRUE(ui_test::Near(end, {0, 1680}));
    EXPECT_TRUE(ui_test::Near(list->GetPosIfCenterWithIndex(10), {0, 570}));
}

TEST_F(DynamicListTest, CenteringOnTwoRowsComparesHalfTheViewInCells) {
    // Three cells a row, blocks of 60: two rows fit, so half the view is one row of three cells.
    DynamicList* list = Make({Direction::Vertical, {300, 120}, {100, 50}, {0, 10}, 3, {}});
    list->SetDataProvider(Rows(60));
    h.Step();
    const auto position = [&] {
        return list->GetComponent<engine::RectTransform>()->AnchoredPosition();
    };
    // Rows 3 and 5: their mid point.
    list->CenteredWithTwoIndex(9, 15, 0.0f);
    EXPECT_TRUE(ui_test::Near(position(), {0, 210}));
    // Cells 2 and 7 lie either side of the first half view (3 cells): the start, where counting
    // half the view in rows against the indices would give their mid point, 30.
    list->CenteredWithTwoIndex(2, 7, 0.0f);
    EXPECT_TRUE(ui_test::Near(position(), {0, 0}));
    // Both within the last half view: the end (rather than row 19's centre, 1110).
    list->CenteredWithTwoIndex(58, 59, 0.0f);
    EXPECT_TRUE(ui_test::Near(position(), {0, 1200 - 120}));
    // Sixty rows have indices 0 to 59. The bad index is refused before anything moves, so the
    // position stays at 1080.
    EXPECT_THROW(list->CenteredWithTwoIndex(0, 60, 0.0f), GameFramework::GameFrameworkException);
    EXPECT_TRUE(ui_test::Near(position(), {0, 1080}));
}

TEST_F(DynamicListTest, SelectionReachesItemsWhenTheyAreShown) {
    DynamicList* list = Make({Direction::Vertical, {100, 120}, {100, 50}, {0, 10}, 1, {}});
    auto rows = Rows(30);
    list->SetDataProvider(rows);
    h.Step();
    // With false the list stays where it is, whereas the call with true further down also centres
    // on the row.
    list->SetSelect(rows[1], false, 0.0f);
    EXPECT_TRUE(rows[1].As<Row>()->Selected);
    // Row 1 is shown by the second item created, whose id is 1.
    EXPECT_NE(std::find(events.begin(), events.end(), "1:select:1"), events.end());
    // Row 20 is not shown: only its flag; row 1 is told it lost the selection.
    events.clear();
    list->SetSelect(rows[20], true, 0.0f);
    EXPECT_TRUE(rows[20].As<Row>()->Selected);
    EXPECT_FALSE(rows[1].As<Row>()->Selected);
    // Compared before the step, so the loss of selection is reported at once while row 20 still
    // has no item to tell.
    EXPECT_EQ(events, (std::vector<std::string>{"1:deselect:1"}));
    h.Step(2);
    // Centred on row 20, its item renders and then selects.
    bool rendered = false;
    for (const std::string& e : events) {
        if (e.ends_with(":render:20")) {
            rendered = true;
        } else if (e.ends_with(":select:20")) {
            // The select event must come after the render, or the item would mark itself while
            // still showing its former row.
            EXPECT_TRUE(rendered);
        }
    }
    EXPECT_TRUE(rendered);
    list->KillSelect();
    EXPECT_FALSE(rows[20].As<Row>()->Selected);

    // A soft refresh gives items their own last row again, not a replaced one.
    events.clear();
    // Gives an item here because row 20 was centred and is on show.
    GameFramework::DynamicRenderItem* item = list->GetItem(20);
    ASSERT_NE(item, nullptr);
    list->RefreshDataProviderSoft();
    // No step is taken: the soft refresh renders within the call.
    EXPECT_NE(std::find_if(events.begin(), events.end(),
                           [](const std::string& e) { return e.ends_with(":render:20"); }),
              events.end());
}

TEST_F(DynamicListTest, MisuseThrowsAndAZeroBlockIsRefused) {
    DynamicList* list = Make({Direction::Vertical, {100, 120}, {100, 50}, {0, 10}, 1, {}});
    // There is no data yet, and both calls need it.
    EXPECT_THROW(list->ForceRefreshDataProvider(), GameFramework::GameFrameworkException);
    EXPECT_THROW(list->UpdateItemData(0), GameFramework::GameFrameworkException);
    list->SetDataProvider(Rows(3));
    h.Step();
    events.clear();
    // Hides the items within the call; the following step shows them again. Row 2 starts at 120,
    // exactly where the view ends, so it is not among them.
    list->ForceRefreshDataProvider();
    // The two shown rows are told; the third lies below the view.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.find(":hidden:") != std::string::npos; }),
              2);
    h.Step();
    EXPECT_EQ(Shown(*list).size(), 2u);

    testing_support::LogCapture log;
    // A cell width of 0 with a horizontal spacing of 0 gives a block of 0 along the scroll
    // direction, and no item count can be worked out from that.
    DynamicList* flat = Make({Direction::Horizontal, {100, 120}, {0, 50}, {0, 10}, 1, {}});
    EXPECT_FALSE(flat->mHasInited);
    EXPECT_EQ(flat->mRendererCount, 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    // Data given to a list that was refused is accepted without an exception and shows nothing.
    flat->SetDataProvider(Rows(5));
    h.Step();
    EXPECT_TRUE(Shown(*flat).empty());
}

TEST_F(DynamicListTest, DestroyingTheListHidesItsItemsAndRecyclesTheirObjects) {
    DynamicList* list = Make({Direction::Vertical, {100, 120}, {100, 50}, {0, 10}, 1, {}});
    list->SetDataProvider(Rows(3));
    h.Step();
    events.clear();
    // Destroys the component, not its object. The two items on show are told they are hidden, and
    // the third object, made for a row below the view, goes back to the pool as well.
    engine::DestroyImmediate(list);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(GameFramework::PoolControl::I()->FreeCount(prefab), 3u);
}

TEST_F(DynamicListTest, AnItemCallbackMayReplaceTheDataOrDestroyTheListDuringAPass) {
    // Declared before Make because the callback captures it by reference. It runs in a later pass,
    // when the pointer has been assigned.
    DynamicList* list = nullptr;
    bool replaced = false;
    list = Make({Direction::Vertical, {100, 120}, {100, 50}, {0, 10}, 1, {}},
                [&](GameFramework::DynamicRenderItem& item) {
                    if (!replaced && item.GetData<Row>()->value == 0) {
                        // Set before the data is replaced, so a nested call of the callback could
                        // not replace it again.
                        replaced = true;
                        std::vector<DynamicRow> fresh;
                        for (int i = 0; i < 3; ++i) {
                            fresh.emplace_back(std::make_shared<Row>(100 + i));
                        }
                        list->SetDataProvider(std::move(fresh));
                    }
                });
    list->SetDataProvider(Rows(30));
    h.Step();
    EXPECT_TRUE(replaced);
    h.Step();
    const auto shown = Shown(*list);
    EXPECT_EQ(Indices(shown), (std::set<int>{0, 1}));
    // New values start at 100, so 101 proves that item 1 shows the new data and not row 1 of the
    // old.
    EXPECT_EQ(static_cast<TestItem*>(list->GetItem(1)->baseItem())->shown, 101);

    // The reference turns false once the list is gone, which a raw pointer could not tell.
    engine::Ref<DynamicList> doomed;
    // The callback destroys the content object with the list on it while the pass is still going
    // through its items, so the pass has to notice and stop.
    doomed = Make({Direction::Vertical, {100, 120}, {100, 50}, {0, 10}, 1, {}},
                  [&](GameFramework::DynamicRenderItem&) { engine::DestroyImmediate(doomed->GetObject()); });
    doomed->SetDataProvider(Rows(30));
    h.Step(2);
    EXPECT_FALSE(doomed);
}

TEST_F(DynamicListTest, AViewGrownPastItsItemsLogsAndShowsWhatItCan) {
    DynamicList* list = Make({Direction::Vertical, {100, 120}, {100, 50}, {0, 10}, 1, {}});
    ASSERT_EQ(list->mRendererCount, 4);
    // The item count was fixed at 4 for a view of 120. At 400 the rows starting at 0, 60 and so on
    // up to 360 overlap it, which is 7.
    engine::SceneObject::Find("canvas/view")->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 400});
    testing_support::LogCapture log;
    list->SetDataProvider(Rows(30));
    h.Step();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"Error"}));
    // Items are handed out from the top, so the rows left without one are the lowest.
    EXPECT_EQ(Indices(Shown(*list)), (std::set<int>{0, 1, 2, 3}));
    h.Step();  // later frames run on
    EXPECT_EQ(Shown(*list).size(), 4u);
}

}  // namespace
