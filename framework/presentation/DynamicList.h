#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/presentation/BaseItem.h"
#include "framework/presentation/DynamicListTypes.h"

namespace GameFramework {

// A recycling virtual list on the content object of a scroll view: rows laid out on a grid running
// down (vertical) or right (horizontal), RowOrColumnCount cells side by side, shown by a fixed set
// of item objects spawned from the pool and handed from cells that left the view to cells that
// entered it.
class DynamicList : public engine::Component {
public:
    enum class Direction : std::int32_t { Vertical = 0, Horizontal = 1 };

    bool keepScroll = false;
    bool Recycle = true;
    Direction m_direction = Direction::Vertical;
    engine::Ref<engine::SceneObject> sizeItem;
    engine::Ref<engine::SceneObject> prefabItem;
    engine::Vec2 SpacingSize;
    int RowOrColumnCount = 1;
    std::vector<float> SpaceList;
    engine::Ref<engine::ScrollRect> scrollRect;

    static constexpr int MoreItemNum = 2;

    engine::Vec2 CellSize;
    int mRendererCount = 0;
    engine::Vec2 mMaskSize;
    engine::Rect mRectMask;
    bool mHasInited = false;
    bool layoutChange = false;

    template <class T>
    void InitRendererList(OnSelectDelegate onSelect, OnUpdateData onUpdate) {
        InitRendererList(onSelect, onUpdate, [] { return std::unique_ptr<BaseItem>(std::make_unique<T>()); });
    }
    void InitRendererList(OnSelectDelegate onSelect, OnUpdateData onUpdate,
                          const std::function<std::unique_ptr<BaseItem>()>& makeItem);

    void SetDataProvider(std::vector<DynamicRow> rows);
    // Misuse without a data list.
    void ForceRefreshDataProvider();
    void RefreshDataProviderSoft();
    const std::vector<DynamicRow>* GetDataProvider() const { return hasData_ ? &mDataProviders : nullptr; }
    void SetSpaceList(std::vector<float> list) { SpaceList = std::move(list); }
    // Misuse without a data list.
    void UpdateItemData(int index);
    DynamicRenderItem* GetItem(int index);

    void SetSelect(const DynamicRow& row, bool autoCenter, float delay);
    void KillSelect();

    void CenteredWithIndex(int index, float delay);
    void CenteredWithData(const DynamicRow& row, float delay);
    void Centered2Top(float delay) { CenteredWithIndex(0, delay); }
    void Centered2Bottom(float delay) {
        CenteredWithIndex(static_cast<int>(mDataProviders.size()) - 1, delay);
    }
    // Misuse with an index outside the data.
    void CenteredWithTwoIndex(int index1, int index2, float delay);
    void CenteredWithData(const DynamicRow& row1, const DynamicRow& row2, float delay);

    engine::Vec2 GetPosIfCenterWithIndex(int index) const;
    int GetAutoCenteredIndex() const;

    float GetPreviouslySpaceSize(int row) const;
    float GetBlockSizeX() const { return CellSize.x + SpacingSize.x; }
    float GetBlockSizeY() const { return CellSize.y + SpacingSize.y; }
    const std::vector<DynamicRenderItem>& RenderItems() const { return mRenderList_items; }
    const std::vector<DynamicRect>& Rects() const { return mDynamicAll_Rects; }
    // Whether a centering move is under way.
    bool IsCentering() const { return centering_.IsRunning(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnValueChange(engine::Vec2 position);
    void UpdateDynmicRects(int count);
    void SetListRenderSize(int count);
    void InstantiateItem(int index);
    void UpdateRender();
    void ClearAllListRenderDr();
    void DisposeList();
    // Cells, content size and item objects for `count` rows; every item freed and a pass due.
    void Rebuild(int count);
    void OnSpawn(engine::SceneObject* object, engine::Transform* parent);
    engine::RectTransform* Container() const;
    engine::RectTransform* Viewport() const;
    engine::Vec2 Position() const;
    void SetPosition(engine::Vec2 position);
    engine::Vec2 ContentSize() const;
    int VisibleRows() const;
    int RowCount(int count) const;
    // The centering target of index (already in range), unclamped.
    engine::Vec2 CenterTarget(int index) const;
    void MoveTo(engine::Vec2 target, float delay);
    engine::Routine CenterMove(engine::Vec2 from, engine::Vec2 to, float delay, std::uint64_t id);
    void Deselect(const SelectDataBase* except);

    std::vector<engine::Ref<engine::SceneObject>> spawned_;
    std::vector<DynamicRenderItem> mRenderList_items;
    std::vector<std::unique_ptr<BaseItem>> baseItems;
    std::vector<DynamicRect> mDynamicAll_Rects;
    std::vector<DynamicRow> mDataProviders;
    bool hasData_ = false;
    // Index -> cell, in index order (the cells are visited in index order). Copies: an item's
    // callback may rebuild the cells while a pass walks these.
    std::map<int, DynamicRect> inOverlaps;
    // Counts rebuilds, so that a pass ends when an item's callback rebuilt the list under it.
    std::uint64_t rebuilds_ = 0;
    engine::RoutineHandle centering_;
    std::uint64_t centeringId_ = 0;
};

}  // namespace GameFramework
