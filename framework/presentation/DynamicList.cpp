/*
 * Shows a long list of data rows through a fixed set of render slots. InitRendererList creates the
 * slots and has to come first, since it also replaces the rectangles and sizes the container for
 * zero rows. SetDataProvider then lays out one rectangle per row, and UpdateRender binds free
 * slots to the rectangles that overlap the viewport. Scrolling and rebuilding just set
 * layoutChange, which Update turns into at most one pass per frame. Item callbacks may destroy the
 * list or replace its data, so the methods that loop over items check for that after calling them.
 */
#include "framework/presentation/DynamicList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UiFieldJson.h"
#include "framework/core/CLog.h"
#include "framework/presentation/PoolControl.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::DynamicList, type) {
    using T = DynamicList;
    type.Base<engine::Component>()
        .Field("keepScroll", &T::keepScroll)
        .Field("Recycle", &T::Recycle)
        .Field("m_direction", &T::m_direction)
        .Field("sizeItem", &T::sizeItem)
        .Field("prefabItem", &T::prefabItem)
        .Field("RowOrColumnCount", &T::RowOrColumnCount)
        .Field("SpaceList", &T::SpaceList)
        .Field("scrollRect", &T::scrollRect);
    engine::ui_fields::Value(type, "SpacingSize", &T::SpacingSize);
}

namespace {

constexpr const char* kNoData = "dataProviders 为空！请先使用SetDataProvider ";

// Lower bound first, so that a lower bound above the upper one wins for values below it.
float Clamp(float value, float lo, float hi) {
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}

}  // namespace

std::string DynamicRect::ToString() const {
    std::ostringstream out;
    out << "index:" << Index << ",x:" << x() << ",y:" << y() << ",w:" << width() << ",h:" << height();
    return out.str();
}

// The casts find out once which optional interfaces the item implements; a pointer left null makes
// the matching call a no-op. The slot does not own the item: the list's baseItems does.
void DynamicRenderItem::SetBaseItem(BaseItem* value) {
    baseItem_ = value;
    dynamicRender = dynamic_cast<IDynamicRender*>(value);
    dynamicRenderSelect = dynamic_cast<IDynamicRenderSelect*>(value);
    dynamicHidden = dynamic_cast<IDynamicHidden*>(value);
}

// Holding a rectangle is what marks a slot as in use. Clearing it frees the slot for another row
// and deactivates its object; during set-up there is no object yet, so just the rectangle is
// stored.
void DynamicRenderItem::SetDRect(std::optional<DynamicRect> rect) {
    dRect_ = std::move(rect);
    if (engine::SceneObject* object = item.Get()) {
        object->SetActive(dRect_.has_value());
    }
}

// An empty row is ignored and leaves the previous mData in place. The slot lives inside the list,
// so a callback that destroys the list destroys the slot too; the weak pointer to life_ shows this
// before another member is touched.
void DynamicRenderItem::SetData(const DynamicRow& row) {
    if (!row) {
        return;
    }
    mData = row;
    const std::weak_ptr<bool> life = life_;
    if (OnUpdateDataHandler) {
        OnUpdateDataHandler(*this);
        if (life.expired()) {
            return;
        }
    }
    if (dynamicRender) {
        dynamicRender->OnRenderer(mData);
        if (life.expired()) {
            return;
        }
    }
    // The selected state is kept in the data, so a slot that receives an already selected row has
    // to restore the look here. OnBeginSelect would not do, as it skips rows whose flag is set.
    if (const SelectDataBase* select = mData.Select(); select && select->Selected) {
        OnSelect();
    }
}

void DynamicRenderItem::OnHidden() {
    if (dynamicHidden) {
        dynamicHidden->OnHidden();
    }
}

void DynamicRenderItem::OnSelect() {
    if (dynamicRenderSelect) {
        dynamicRenderSelect->OnSelect();
    }
}

void DynamicRenderItem::OnDeSelect() {
    if (dynamicRenderSelect) {
        dynamicRenderSelect->OnDeSelect();
    }
}

// The flag is written before the callback, so that the callback sees the new state and nothing is
// touched after it. Repeated calls, and rows without selection data, do nothing.
void DynamicRenderItem::OnBeginSelect() {
    SelectDataBase* select = mData.Select();
    if (select && !select->Selected) {
        select->Selected = true;
        OnSelect();
    }
}

void DynamicRenderItem::OnBeginDeSelect() {
    SelectDataBase* select = mData.Select();
    if (select && select->Selected) {
        select->Selected = false;
        OnDeSelect();
    }
}

// --- set-up and lifetime ---

void DynamicList::Awake() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->OnValueChanged().AddListener(
            engine::Delegate<void(engine::Vec2)>(this, &DynamicList::OnValueChange));
    }
    // The cell size comes from sizeItem, which serves as a measure and is then hidden. Every
    // rectangle is computed from CellSize, so this has to happen before the list is set up.
    if (engine::SceneObject* size = sizeItem.Get()) {
        if (const engine::RectTransform* rect = size->GetComponent<engine::RectTransform>()) {
            CellSize = rect->Size();
        }
        size->SetActive(false);
    }
    if (!prefabItem) {
        CLog::Error("DynamicList组件prefabItem为空");
    }
}

void DynamicList::Update() {
    // Clearing the flag before the pass lets a callback that scrolls or rebuilds request another
    // pass for a later frame. Until set-up is done the flag simply stays raised.
    if (mHasInited && layoutChange) {
        layoutChange = false;
        UpdateRender();
    }
}

// Bound items get OnHidden first, while their objects are still theirs. Spawned objects go back to
// the pool, last slot first, when Recycle is set; references already null are skipped.
void DynamicList::OnDestroy() {
    DisposeList();
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->OnValueChanged().RemoveListener(
            engine::Delegate<void(engine::Vec2)>(this, &DynamicList::OnValueChange));
    }
    if (Recycle) {
        for (auto it = spawned_.rbegin(); it != spawned_.rend(); ++it) {
            if (engine::SceneObject* object = it->Get()) {
                PoolControl::I()->Recycle(object);
            }
        }
    }
    spawned_.clear();
}

void DynamicList::OnValueChange(engine::Vec2 /*position*/) {
    // Marking instead of rendering makes several scroll events in one frame cost a single pass.
    layoutChange = true;
}

// Set-up happens once. On a later call DisposeList still sends OnHidden to the bound items, but
// the slots and their handlers stay as they are.
void DynamicList::InitRendererList(OnSelectDelegate onSelect, OnUpdateData onUpdate,
                                   const std::function<std::unique_ptr<BaseItem>()>& makeItem) {
    DisposeList();
    if (mHasInited) {
        return;
    }
    const bool vertical = m_direction == Direction::Vertical;
    const float block = vertical ? GetBlockSizeY() : GetBlockSizeX();
    // A block of no size would need endless items to fill the view.
    if (!(block > 0.0f) || RowOrColumnCount < 1) {
        CLog::Error("DynamicList " + GetObject()->Name() + ": cell plus spacing (" + std::to_string(block) +
                    ") must be positive and RowOrColumnCount (" + std::to_string(RowOrColumnCount) +
                    ") at least 1; the list is not set up");
        return;
    }
    engine::RectTransform* viewport = Viewport();
    mMaskSize = viewport ? viewport->Size() : engine::Vec2{};
    // The count is in whole rows plus MoreItemNum spare ones, because a scrolled view can cut a
    // row at both ends. With a 500 high viewport, blocks of 120 and 3 columns, VisibleRows gives
    // ceil(4.17) = 5, so there are 3 * (5 + MoreItemNum) slots. mMaskSize must be set before this
    // line.
    mRendererCount = RowOrColumnCount * (VisibleRows() + MoreItemNum);
    if (engine::SceneObject* prefab = prefabItem.Get()) {
        PoolControl::I()->CreatePool(prefab, 0);
    }
    UpdateDynmicRects(mRendererCount);
    const auto count = static_cast<std::size_t>(mRendererCount);
    spawned_.assign(count, {});
    baseItems.clear();
    mRenderList_items.clear();
    mRenderList_items.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        baseItems.push_back(makeItem());
        DynamicRenderItem& render = mRenderList_items[i];
        render.SetDRect(mDynamicAll_Rects[i]);
        render.onSelectHandler = onSelect;
        render.OnUpdateDataHandler = onUpdate;
    }
    // Zero rows spawn nothing; the objects are created when data arrives.
    SetListRenderSize(0);
    mHasInited = true;
    layoutChange = true;
}

// --- geometry ---

engine::RectTransform* DynamicList::Container() const {
    return GetComponent<engine::RectTransform>();
}

engine::RectTransform* DynamicList::Viewport() const {
    const engine::Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Vec2 DynamicList::Position() const {
    const engine::RectTransform* container = Container();
    return container ? container->AnchoredPosition() : engine::Vec2{};
}

void DynamicList::SetPosition(engine::Vec2 position) {
    if (engine::RectTransform* container = Container()) {
        container->SetAnchoredPosition(position);
    }
    // Raised here as well, so that the pass does not depend on a scroll rect being assigned to
    // report the move.
    layoutChange = true;
}

engine::Vec2 DynamicList::ContentSize() const {
    const engine::RectTransform* container = Container();
    return container ? container->Size() : engine::Vec2{};
}

int DynamicList::VisibleRows() const {
    const bool vertical = m_direction == Direction::Vertical;
    const float block = vertical ? GetBlockSizeY() : GetBlockSizeX();
    if (!(block > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::ceil((vertical ? mMaskSize.y : mMaskSize.x) / block));
}

int DynamicList::RowCount(int count) const {
    // Rounds up so that a partly filled last row counts: 10 items at 3 per row give (10 + 2) / 3 =
    // 4, and 0 items give 0.
    return RowOrColumnCount < 1 ? 0 : (count + RowOrColumnCount - 1) / RowOrColumnCount;
}

// Adds up the extra gaps up to and including the row's own entry, so the first entry already
// shifts row 0. Rows past the end of SpaceList add nothing more: with {10, 0, 5}, row 1 gives 10,
// row 2 gives 15 and row 9 still 15.
float DynamicList::GetPreviouslySpaceSize(int row) const {
    if (SpaceList.empty() || row < 0) {
        return 0.0f;
    }
    const auto last = std::min(static_cast<std::size_t>(row), SpaceList.size() - 1);
    float sum = 0.0f;
    for (std::size_t i = 0; i <= last; ++i) {
        sum += SpaceList[i];
    }
    return sum;
}

// A rectangle stores the corner that the item's pivot uses. Vertically that is the bottom edge,
// with y falling: for height 100 and blocks of 110, row 2 without gaps gets y = -220 - 100 = -320
// and spans -320 to -220. Horizontally x is the right edge, hence the added width, and y grows
// downwards until UpdateRender negates it.
void DynamicList::UpdateDynmicRects(int count) {
    mDynamicAll_Rects.clear();
    const int n = std::max(RowOrColumnCount, 1);
    const float w = CellSize.x;
    const float h = CellSize.y;
    for (int i = 0; i < count; ++i) {
        const int r = i / n;
        const int c = i % n;
        const float p = GetPreviouslySpaceSize(r);
        if (m_direction == Direction::Vertical) {
            mDynamicAll_Rects.emplace_back(GetBlockSizeX() * static_cast<float>(c),
                                           -GetBlockSizeY() * static_cast<float>(r) - h - p, w, h, i);
        } else {
            mDynamicAll_Rects.emplace_back(GetBlockSizeX() * static_cast<float>(r) + w + p,
                                           GetBlockSizeY() * static_cast<float>(c), w, h, i);
        }
    }
}

// The viewport is measured again on each call, but the number of slots stays as set up. The length
// is the gaps plus the blocks: 4 rows of 110 without gaps make 440. In a 500 high viewport that
// switches vertical scrolling off unless keepScroll is set.
void DynamicList::SetListRenderSize(int count) {
    engine::RectTransform* viewport = Viewport();
    mMaskSize = viewport ? viewport->Size() : engine::Vec2{};
    const int rows = RowCount(count);
    const bool vertical = m_direction == Direction::Vertical;
    engine::RectTransform* container = Container();
    float length = 0.0f;
    if (vertical) {
        length = GetPreviouslySpaceSize(rows) + GetBlockSizeY() * static_cast<float>(rows);
        if (container) {
            container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, length);
        }
        mRectMask = {0.0f, -mMaskSize.y, mMaskSize.x, mMaskSize.y};
    } else {
        length = GetPreviouslySpaceSize(rows) + GetBlockSizeX() * static_cast<float>(rows);
        if (container) {
            container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, length);
        }
        mRectMask = {0.0f, 0.0f, mMaskSize.x, mMaskSize.y};
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        if (vertical) {
            scroll->SetVertical(keepScroll || mMaskSize.y < length);
            scroll->SetHorizontal(false);
        } else {
            scroll->SetHorizontal(keepScroll || mMaskSize.x < length);
            scroll->SetVertical(false);
        }
    }
    // Objects are spawned on demand, so a short list creates no more than it needs; a longer one
    // later fills in the remaining slots, up to mRendererCount.
    const int spawn = std::min(count, mRendererCount);
    for (int i = 0; i < spawn; ++i) {
        InstantiateItem(i);
    }
}

// A pooled object may still carry the transform and inactive state of its last use, so these are
// reset before the item is set up.
void DynamicList::OnSpawn(engine::SceneObject* object, engine::Transform* parent) {
    engine::Transform* transform = object->GetTransform();
    transform->SetParent(parent, false);
    transform->SetLocalPosition(engine::Vec3::Zero());
    transform->SetLocalRotation(engine::Quat::Identity());
    object->SetActive(true);
}

void DynamicList::InstantiateItem(int index) {
    const auto i = static_cast<std::size_t>(index);
    DynamicRenderItem& render = mRenderList_items[i];
    engine::SceneObject* prefab = prefabItem.Get();
    // A slot keeps its object across rebuilds, so an occupied one is left alone.
    if (render.item || !prefab) {
        return;
    }
    engine::SceneObject* object = PoolControl::I()->Spawn(prefab, GetTransform());
    if (!object) {
        return;
    }
    OnSpawn(object, GetTransform());
    spawned_[i] = object;
    engine::RectTransform* rect = engine::RectTransform::Require(object);
    // Anchored to the container's top left corner, with the pivot at the corner the rectangles
    // describe: bottom left for vertical lists, top right for horizontal ones. Changing either one
    // alone would misplace the items.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot(m_direction == Direction::Vertical ? engine::Vec2{0.0f, 0.0f} : engine::Vec2{1.0f, 1.0f});
    if (!render.baseItem()) {
        render.SetBaseItem(baseItems[i].get());
        baseItems[i]->InstantiateNoNewItem(object);
    }
    // Stays hidden until SetDRect assigns a cell to the slot.
    object->SetActive(false);
    render.item = object;
}

// --- data ---

void DynamicList::Rebuild(int count) {
    // The raised counter tells a pass that is still running that its slots have been reset. Slots
    // are freed last, after new objects have been spawned, so that the next pass finds every slot
    // free and binds it afresh.
    ++rebuilds_;
    UpdateDynmicRects(count);
    SetListRenderSize(count);
    ClearAllListRenderDr();
    layoutChange = true;
}

void DynamicList::SetDataProvider(std::vector<DynamicRow> rows) {
    mDataProviders = std::move(rows);
    // Separates an empty list from one that was never set: ForceRefreshDataProvider and
    // UpdateItemData throw just for the latter.
    hasData_ = true;
    Rebuild(static_cast<int>(mDataProviders.size()));
}

void DynamicList::ForceRefreshDataProvider() {
    if (!hasData_) {
        throw GameFrameworkException(kNoData);
    }
    // Sends OnHidden to the bound items before Rebuild frees their slots, which SetDataProvider
    // does not do.
    DisposeList();
    Rebuild(static_cast<int>(mDataProviders.size()));
}

// Renders the rows again in place, without OnHidden and without moving a cell. Each row is copied
// because SetData assigns to the same mData it would otherwise be reading from.
void DynamicList::RefreshDataProviderSoft() {
    const engine::Ref<DynamicList> self = this;
    for (DynamicRenderItem& render : mRenderList_items) {
        if (render.mData) {
            const DynamicRow row = render.mData;
            render.SetData(row);
            if (!self) {
                return;
            }
        }
    }
}

void DynamicList::UpdateItemData(int index) {
    if (!hasData_) {
        throw GameFrameworkException(kNoData);
    }
    if (index < 0 || index >= static_cast<int>(mDataProviders.size())) {
        return;
    }
    // A row with no slot needs no work, as it reads the current data when it scrolls into view.
    // After OnHidden both the list and the index are checked again, since the callback may have
    // destroyed one or shortened the data.
    if (DynamicRenderItem* render = GetItem(index)) {
        const engine::Ref<DynamicList> self = this;
        render->OnHidden();
        if (self && static_cast<std::size_t>(index) < mDataProviders.size()) {
            const DynamicRow row = mDataProviders[static_cast<std::size_t>(index)];
            render->SetData(row);
        }
    }
}

// Null means that the row has no slot at the moment. At most one slot matches, because
// UpdateRender binds an index just when this search finds none.
DynamicRenderItem* DynamicList::GetItem(int index) {
    if (index < 0 || index >= static_cast<int>(mDynamicAll_Rects.size())) {
        return nullptr;
    }
    for (DynamicRenderItem& render : mRenderList_items) {
        if (render.DRect() && render.DRect()->Index == index) {
            return &render;
        }
    }
    return nullptr;
}

void DynamicList::ClearAllListRenderDr() {
    for (DynamicRenderItem& render : mRenderList_items) {
        render.SetDRect(std::nullopt);
    }
}

// Notifies the bound items but leaves their rectangles in place; freeing the slots is up to
// ClearAllListRenderDr.
void DynamicList::DisposeList() {
    const engine::Ref<DynamicList> self = this;
    for (DynamicRenderItem& render : mRenderList_items) {
        if (render.DRect()) {
            render.OnHidden();
            if (!self) {
                return;
            }
        }
    }
}

// --- the render pass ---

void DynamicList::UpdateRender() {
    if (mDataProviders.empty()) {
        return;
    }
    const engine::Vec2 position = Position();
    // Moves the mask to the visible part in the rectangles' coordinates. Scrolled by 200 in a 500
    // high viewport, it starts at -700 and reaches up to -200. Horizontally the cell width is
    // added because the rectangles hold right edges: for a cell width of 100 and position -300, x
    // is 400.
    if (m_direction == Direction::Vertical) {
        mRectMask.y = -mMaskSize.y - position.y;
    } else {
        mRectMask.x = CellSize.x - position.x;
    }
    inOverlaps.clear();
    for (const DynamicRect& rect : mDynamicAll_Rects) {
        if (rect.Overlaps(mRectMask)) {
            inOverlaps.emplace(rect.Index, rect);
        }
    }
    // Items' callbacks run user code that may destroy the list or rebuild it (which schedules a
    // pass of its own).
    const engine::Ref<DynamicList> self = this;
    const std::uint64_t rebuilds = rebuilds_;
    const auto interrupted = [&] {
        return !self || rebuilds_ != rebuilds;
    };
    // Slots that left the view are freed before new cells are bound, so that this pass can reuse
    // them. OnHidden comes before the rectangle is cleared, while the object is still active.
    for (DynamicRenderItem& render : mRenderList_items) {
        if (render.DRect() && inOverlaps.find(render.DRect()->Index) == inOverlaps.end()) {
            render.OnHidden();
            if (interrupted()) {
                return;
            }
            render.SetDRect(std::nullopt);
        }
    }
    const int count = static_cast<int>(mDataProviders.size());
    for (const auto& [index, rect] : inOverlaps) {
        // A cell that is already shown keeps its slot and is not rendered again, so scrolling
        // costs work just for the cells that enter.
        if (GetItem(index)) {
            continue;
        }
        // The number of slots is fixed at set-up, so a viewport that has grown since may show more
        // cells than there are slots.
        const auto free = std::find_if(mRenderList_items.begin(), mRenderList_items.end(),
                                       [](const DynamicRenderItem& render) { return !render.DRect(); });
        if (free == mRenderList_items.end()) {
            // Cells already placed in this pass keep their items; the rest wait for the next pass.
            CLog::Error("Error");
            return;
        }
        free->SetDRect(rect);
        // The object is placed before SetData, so the callbacks find it at its final position.
        if (engine::SceneObject* object = free->item.Get()) {
            if (engine::RectTransform* itemRect = object->GetComponent<engine::RectTransform>()) {
                const engine::Vec2 at = m_direction == Direction::Vertical
                                            ? engine::Vec2{rect.x(), rect.y()}
                                            : engine::Vec2{rect.x(), -rect.y()};
                itemRect->SetAnchoredPosition(at);
            }
        }
        if (index < count) {
            // A copy: the callbacks may replace the data list.
            const DynamicRow row = mDataProviders[static_cast<std::size_t>(index)];
            free->SetData(row);
            if (interrupted()) {
                return;
            }
        }
    }
}

// --- selection ---

void DynamicList::Deselect(const SelectDataBase* except) {
    // Walks the data rather than the slots, since a selected row may be out of view. Such a row
    // just loses its flag, while a visible one goes through OnBeginDeSelect so that its item can
    // change its look. The size is read on each turn because a callback may replace the data.
    const engine::Ref<DynamicList> self = this;
    for (std::size_t i = 0; i < mDataProviders.size(); ++i) {
        SelectDataBase* select = mDataProviders[i].Select();
        if (!select || select == except || !select->Selected) {
            continue;
        }
        if (DynamicRenderItem* render = GetItem(static_cast<int>(i))) {
            render->OnBeginDeSelect();
            if (!self) {
                return;
            }
        } else {
            select->Selected = false;
        }
    }
}

// Does nothing for a row that has no selection data or is not in the list. The new row is selected
// before the others are deselected, so its OnSelect runs while the former selection still has its
// flag.
void DynamicList::SetSelect(const DynamicRow& row, bool autoCenter, float delay) {
    SelectDataBase* chosen = row.Select();
    const auto it = std::find(mDataProviders.begin(), mDataProviders.end(), row);
    if (!chosen || it == mDataProviders.end()) {
        return;
    }
    const int index = static_cast<int>(it - mDataProviders.begin());
    const engine::Ref<DynamicList> self = this;
    if (DynamicRenderItem* render = GetItem(index)) {
        render->OnBeginSelect();
        if (!self) {
            return;
        }
    } else {
        chosen->Selected = true;
    }
    Deselect(chosen);
    if (!self) {
        return;
    }
    if (autoCenter) {
        CenteredWithIndex(index, delay);
    }
}

void DynamicList::KillSelect() {
    // The first row decides for the whole list: if it carries no selection data, nothing is
    // deselected.
    if (mDataProviders.empty() || !mDataProviders.front().Select()) {
        return;
    }
    Deselect(nullptr);
}

// --- centering ---

engine::Vec2 DynamicList::CenterTarget(int index) const {
    // Gives the position that puts the middle of the cell's row at the middle of the viewport,
    // without limiting it to the scroll range. With 3 per row, blocks of 110, no gaps and a 500
    // high viewport, index 20 is in row 6 and gives 6.5 * 110 - 250 = 465. Horizontal positions
    // are negated, as the content moves left.
    const int r = index / std::max(RowOrColumnCount, 1);
    const float p = GetPreviouslySpaceSize(r);
    const engine::Vec2 position = Position();
    if (m_direction == Direction::Vertical) {
        return {position.x, p + (static_cast<float>(r) + 0.5f) * GetBlockSizeY() - mMaskSize.y * 0.5f};
    }
    return {-(p + (static_cast<float>(r) + 0.5f) * GetBlockSizeX() - mMaskSize.x * 0.5f), position.y};
}

void DynamicList::CenteredWithIndex(int index, float delay) {
    const int count = static_cast<int>(mDataProviders.size());
    if (index < 0 || index > count - 1) {
        engine::Log::Warning("Locate Index Error " + std::to_string(index));
    }
    // A bad index is logged and then moved to the nearest valid one, so -1 centers on the first
    // row. The inner max keeps the bounds in order for an empty list.
    const int i = std::clamp(index, 0, std::max(count - 1, 0));
    engine::Vec2 target = CenterTarget(i);
    const engine::Vec2 size = ContentSize();
    if (m_direction == Direction::Vertical) {
        // Keeps the view inside the content: for 1000 in a 500 high viewport, -195 becomes 0 and
        // 800 becomes 500. Content shorter than the viewport makes the upper bound negative, a
        // case std::clamp does not allow; -195 with bounds 0 and -200 gives 0.
        target.y = Clamp(target.y, 0.0f, size.y - mMaskSize.y);
    } else {
        target.x = Clamp(target.x, -(size.x - mMaskSize.x), 0.0f);
    }
    MoveTo(target, delay);
}

void DynamicList::CenteredWithData(const DynamicRow& row, float delay) {
    const auto it = std::find(mDataProviders.begin(), mDataProviders.end(), row);
    // A row that is not found becomes -1, which ends in a warning and a move to the first row.
    CenteredWithIndex(it == mDataProviders.end() ? -1 : static_cast<int>(it - mDataProviders.begin()), delay);
}

// Aims at the midpoint between the positions that would center each cell. Unlike
// CenteredWithIndex, a bad index throws here, before anything moves.
void DynamicList::CenteredWithTwoIndex(int index1, int index2, float delay) {
    const int count = static_cast<int>(mDataProviders.size());
    for (const int index : {index1, index2}) {
        if (index < 0 || index > count - 1) {
            throw GameFrameworkException("Locate Index Error " + std::to_string(index));
        }
    }
    const int n = std::max(RowOrColumnCount, 1);
    const engine::Vec2 position = Position();
    const auto point = [&](int index) -> engine::Vec2 {
        const auto r = static_cast<float>(index / n);
        if (m_direction == Direction::Vertical) {
            return {position.x, (r + 0.5f) * GetBlockSizeY() - mMaskSize.y * 0.5f};
        }
        return {-((r + 0.5f) * GetBlockSizeX() - mMaskSize.x * 0.5f), position.y};
    };
    const engine::Vec2 mid = (point(index1) + point(index2)) * 0.5f;
    // Half the visible rows, in cells, so that it compares with indices whatever the row width.
    const float half = static_cast<float>(VisibleRows()) * 0.5f * static_cast<float>(n);
    const auto i1 = static_cast<float>(index1);
    const auto i2 = static_cast<float>(index2);
    const auto total = static_cast<float>(count);
    const bool vertical = m_direction == Direction::Vertical;
    const engine::Vec2 size = ContentSize();
    engine::Vec2 target = mid;
    if (half > i1 && half < i2) {
        target = vertical ? engine::Vec2{position.x, 0.0f} : engine::Vec2{0.0f, position.y};
    } else if (i1 > total - half && i2 > total - half) {
        // Both cells are within half a view of the end, so the view goes to the end. With 5
        // visible rows of 3, half is 7.5; in a list of 40, indices 34 and 38 both exceed 32.5.
        target = vertical ? engine::Vec2{mid.x, size.y - mMaskSize.y}
                          : engine::Vec2{-(size.x - mMaskSize.x), mid.y};
    }
    MoveTo(target, delay);
}

void DynamicList::CenteredWithData(const DynamicRow& row1, const DynamicRow& row2, float delay) {
    const auto indexOf = [this](const DynamicRow& row) {
        const auto it = std::find(mDataProviders.begin(), mDataProviders.end(), row);
        return it == mDataProviders.end() ? -1 : static_cast<int>(it - mDataProviders.begin());
    };
    // A missing row is passed on as -1 and makes the call throw.
    CenteredWithTwoIndex(indexOf(row1), indexOf(row2), delay);
}

engine::Vec2 DynamicList::GetPosIfCenterWithIndex(int index) const {
    const int count = static_cast<int>(mDataProviders.size());
    if (index < 0 || index > count - 1) {
        engine::Log::Warning("Locate Index Error " + std::to_string(index));
    }
    const int i = std::clamp(index, 0, std::max(count - 1, 0));
    const engine::Vec2 target = CenterTarget(i);
    // The ends are chosen by index here, not by clamping. With 5 visible rows of 3, half is 5 / 2
    // * 3 = 6, so in a list of 40 indices 0 to 5 give the start and 34 to 39 the end. In a short
    // list both tests can hold, and the start wins. Nothing is moved.
    const int half = VisibleRows() / 2 * std::max(RowOrColumnCount, 1);
    const engine::Vec2 position = Position();
    const engine::Vec2 size = ContentSize();
    const bool vertical = m_direction == Direction::Vertical;
    if (i < half) {
        return vertical ? engine::Vec2{position.x, 0.0f} : engine::Vec2{0.0f, position.y};
    }
    if (i > count - half - 1) {
        return vertical ? engine::Vec2{target.x, size.y - mMaskSize.y}
                        : engine::Vec2{-(size.x - mMaskSize.x), target.y};
    }
    return target;
}

int DynamicList::GetAutoCenteredIndex() const {
    const engine::Vec2 position = Position();
    const bool vertical = m_direction == Direction::Vertical;
    // The viewport's middle in the rectangles' coordinates. Scrolled by 200 in a 500 high viewport
    // it is -450; with height 100 and blocks of 110, row 4 has its middle at -490 and beats row 3
    // at -380.
    const float centre = vertical ? -mMaskSize.y * 0.5f - position.y : mMaskSize.x * 0.5f - position.x;
    float best = std::numeric_limits<float>::max();
    int found = -1;
    for (const DynamicRenderItem& render : mRenderList_items) {
        const DynamicRect* rect = render.DRect();
        if (!rect) {
            continue;
        }
        const float cell = vertical ? rect->y() + CellSize.y * 0.5f : rect->x() - CellSize.x * 0.5f;
        const float distance = std::abs(cell - centre);
        if (distance < best) {
            best = distance;
            found = rect->Index;
        }
    }
    // Still -1 when no slot is bound, for example before the first data arrives.
    return found;
}

void DynamicList::MoveTo(engine::Vec2 target, float delay) {
    // The delay is the length of the move, not a wait before it. Without one the position is set
    // at once, and StopMovement ends the scroll rect's remaining motion so that it does not carry
    // the content away from the target.
    if (delay <= 0.0f) {
        SetPosition(target);
        if (engine::ScrollRect* scroll = scrollRect.Get()) {
            scroll->StopMovement();
        }
        return;
    }
    centering_ = StartRoutine(CenterMove(Position(), target, delay, ++centeringId_));
}

// Moves linearly over the given time: 0.2 seconds into a move of 0.5 it has covered 40 percent of
// the way. The last step sets the target itself, so a long frame cannot overshoot. The parameters
// are taken by value because the routine outlives the call that started it.
engine::Routine DynamicList::CenterMove(engine::Vec2 from, engine::Vec2 to, float delay, std::uint64_t id) {
    co_await engine::EndOfFrame();
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::DeltaTime();
        if (elapsed >= delay) {
            SetPosition(to);
            // A newer move keeps running; only this one's record is cleared.
            if (id == centeringId_) {
                centering_ = {};
            }
            co_return;
        }
        SetPosition(from + (to - from) * (elapsed / delay));
        co_await engine::EndOfFrame();
    }
}

}  // namespace GameFramework
