#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

class BaseItem;

// A data row that can be selected in a dynamic list.
class SelectDataBase {
public:
    virtual ~SelectDataBase() = default;
    bool Selected = false;
};

// One row of a dynamic list's data: a shared row of any type. Rows are the same row when they are
// the same object.
class DynamicRow {
public:
    DynamicRow() = default;
    template <class T>
    DynamicRow(std::shared_ptr<T> row)  // NOLINT: rows are handed over as they are
        : row_(row), type_(typeid(T)) {
        if constexpr (std::is_base_of_v<SelectDataBase, T>) {
            select_ = row.get();
        }
    }

    explicit operator bool() const { return row_ != nullptr; }
    // The row seen as a selectable row; null when it is none.
    SelectDataBase* Select() const { return row_ ? select_ : nullptr; }
    // The row as T; null without a row. Asking for another type than the row's is misuse.
    template <class T>
    T* As() const {
        if (!row_) {
            return nullptr;
        }
        if (type_ != std::type_index(typeid(T))) {
            throw GameFrameworkException(std::string("DynamicRow holds ") + type_.name() + ", not " +
                                         typeid(T).name());
        }
        return static_cast<T*>(row_.get());
    }
    const void* Identity() const { return row_.get(); }

    friend bool operator==(const DynamicRow& a, const DynamicRow& b) { return a.row_ == b.row_; }

private:
    std::shared_ptr<void> row_;
    std::type_index type_ = typeid(void);
    SelectDataBase* select_ = nullptr;
};

// What a list item may do when the list hands it a row, hides it or selects it.
class IDynamicRender {
public:
    virtual ~IDynamicRender() = default;
    virtual void OnRenderer(const DynamicRow& row) = 0;
};

class IDynamicHidden {
public:
    virtual ~IDynamicHidden() = default;
    virtual void OnHidden() = 0;
};

class IDynamicRenderSelect {
public:
    virtual ~IDynamicRenderSelect() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeSelect() = 0;
};

// The rectangle of one cell (x, y its lowest corner) and the index of its data row.
class DynamicRect {
public:
    DynamicRect(float x, float y, float width, float height, int index)
        : mRect{x, y, width, height}, Index(index) {}

    engine::Rect mRect;
    int Index = 0;

    float x() const { return mRect.x; }
    float y() const { return mRect.y; }
    float width() const { return mRect.width; }
    float height() const { return mRect.height; }
    // Open intervals on both axes: cells that only touch do not overlap.
    bool Overlaps(const engine::Rect& other) const {
        return other.x + other.width > x() && x() + width() > other.x && other.y + other.height > y() &&
               y() + height() > other.y;
    }
    bool Overlaps(const DynamicRect& other) const { return Overlaps(other.mRect); }
    std::string ToString() const;
};

class DynamicRenderItem;
using OnSelectDelegate = std::function<void(DynamicRenderItem&)>;
using OnUpdateData = std::function<void(DynamicRenderItem&)>;

// One recycled item of a dynamic list: its object, its list item, the cell it shows and the row it
// was last given.
class DynamicRenderItem {
public:
    DynamicRenderItem() = default;
    DynamicRenderItem(const DynamicRenderItem&) = delete;
    DynamicRenderItem& operator=(const DynamicRenderItem&) = delete;
    DynamicRenderItem(DynamicRenderItem&&) = default;
    DynamicRenderItem& operator=(DynamicRenderItem&&) = default;

    engine::Ref<engine::SceneObject> item;
    OnSelectDelegate onSelectHandler;
    OnUpdateData OnUpdateDataHandler;
    IDynamicRender* dynamicRender = nullptr;
    IDynamicRenderSelect* dynamicRenderSelect = nullptr;
    IDynamicHidden* dynamicHidden = nullptr;
    DynamicRow mData;

    BaseItem* baseItem() const { return baseItem_; }
    // Also resolves the three item interfaces.
    void SetBaseItem(BaseItem* item);
    // The cell shown, none when the item is free.
    const DynamicRect* DRect() const { return dRect_ ? &*dRect_ : nullptr; }
    // Shows the object for a cell and hides it for none.
    void SetDRect(std::optional<DynamicRect> rect);

    void SetData(const DynamicRow& row);
    const DynamicRow& GetData() const { return mData; }
    template <class T>
    T* GetData() const {
        return mData.As<T>();
    }
    void OnHidden();
    void OnSelect();
    void OnDeSelect();
    void OnBeginSelect();
    void OnBeginDeSelect();

private:
    BaseItem* baseItem_ = nullptr;
    std::optional<DynamicRect> dRect_;
    // Expires with the item: the handlers run user code that may destroy the list holding it.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

}  // namespace GameFramework
