/*
 * Keeps a chosen index within a list of options and shows that option in a caption. A left click
 * leads to Show, which copies the template, makes one item per option from the copied item, and
 * puts a full-size blocker behind the list. An item's toggle leads through OnSelectItem to the
 * value change and then to Hide, while the blocker's button leads straight to Hide. The open list
 * and its blocker are held as Refs, and the list's Ref alone decides whether the dropdown counts
 * as expanded.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

// Over everything else on the canvas: the list, and just below it the blocker.
constexpr int kListOrder = 30000;
// One below the list, since the larger sorting order is in front: a click on an item reaches the
// list, a click elsewhere reaches the blocker.
constexpr int kBlockerOrder = kListOrder - 1;

// The path of `descendant` below `ancestor` ("" for the ancestor itself; nothing when it is not
// below it).
std::optional<std::string> PathBelow(const Transform* ancestor, const Transform* descendant) {
    // Built from the bottom up, each parent's name going in front: for Label under Row under the
    // ancestor it is "Label", then "Row/Label". The ancestor's own name is left out.
    std::string path;
    for (const Transform* t = descendant; t; t = t->Parent()) {
        if (t == ancestor) {
            return path;
        }
        path = path.empty() ? t->Name() : t->Name() + "/" + path;
    }
    return std::nullopt;
}

template <class T>
T* FindBelow(const Transform* root, const std::optional<std::string>& path) {
    if (!path) {
        return nullptr;
    }
    // An empty path means the root itself, which is different from no path at all, the case
    // handled above.
    const Transform* at = path->empty() ? root : root->Find(*path);
    return at ? at->GetObject()->GetComponent<T>() : nullptr;
}

void OverEverything(SceneObject* object, const Canvas* root, int order) {
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    if (root) {
        // Sorting orders are compared only within one sorting layer, so the new canvas takes over
        // the root's layer for its high order to count.
        canvas->SetSortingLayerID(root->SortingCanvas()->SortingLayerID());
    }
    canvas->SetSortingOrder(order);
    object->AddComponent<GraphicRaycaster>();
}

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Clamps the old index to the new options without raising the event: index 4 with three
    // options becomes 2. Set returns early when the index still fits, so the caption is refreshed
    // separately for the new text.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options_.push_back({text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetTemplate(RectTransform* list) {
    template_ = list;
}

void Dropdown::SetCaptionText(Text* text) {
    captionText_ = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // With no options this is 0 rather than -1, which keeps the clamp's range valid and leaves the
    // index at 0.
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    if (clamped == value_) {
        return;
    }
    // Stored before the listeners run, so they read the new value and a caption that already shows
    // it.
    value_ = clamped;
    RefreshShownValue();
    if (notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Dropdown::RefreshShownValue() {
    // The index can point past the options, for example at 0 when there are none; the caption then
    // becomes empty and its image is disabled.
    const OptionData* option = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                   ? &options_[static_cast<std::size_t>(value_)]
                                   : nullptr;
    if (Text* caption = captionText_.Get()) {
        caption->SetText(option ? option->text : std::string());
    }
    if (Image* image = captionImage_.Get()) {
        image->SetSprite(option ? option->image : nullptr);
        image->SetEnabled(option && option->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        Show();
    }
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable() || IsExpanded()) {
        return;
    }
    RectTransform* templateRect = template_.Get();
    Toggle* itemToggle = templateRect ? templateRect->GetComponentInChildren<Toggle>(true) : nullptr;
    if (!itemToggle) {
        Log::Error("Dropdown '" + Name() + "': its template has no item with a Toggle");
        return;
    }
    const Transform* itemRoot = itemToggle->GetTransform();
    // The label and image are remembered as paths relative to the item, because the Refs point
    // into the template while each copy needs its own. A part that is unset or outside the item
    // gives no path and is left alone in the copies.
    const std::optional<std::string> textPath =
        itemText_ ? PathBelow(itemRoot, itemText_->GetTransform()) : std::nullopt;
    const std::optional<std::string> imagePath =
        itemImage_ ? PathBelow(itemRoot, itemImage_->GetTransform()) : std::nullopt;
    const std::optional<std::string> itemPath = PathBelow(templateRect->GetTransform(), itemRoot);

    SceneObject* list = Instantiate(templateRect->GetObject(), templateRect->GetTransform()->Parent());
    if (!list) {
        return;
    }
    list->SetName("Dropdown List");
    const Canvas* rootCanvas = Canvas::Of(GetObject());
    OverEverything(list, rootCanvas ? rootCanvas->RootCanvas() : nullptr, kListOrder);
    Toggle* copiedItem = FindBelow<Toggle>(list->GetTransform(), itemPath);
    if (!copiedItem) {
        Log::Error("Dropdown '" + Name() + "': the copy of its template lost the item's Toggle");
        // list_ is not set yet, so Hide could not find this copy; it is destroyed here and the
        // dropdown stays closed.
        Destroy(list);
        return;
    }
    // The listeners below hold this Ref instead of a raw pointer, as they belong to other objects
    // and may run after the dropdown is gone.
    const Ref<Dropdown> self(this);
    SceneObject* itemTemplate = copiedItem->GetObject();
    const RectTransform* itemTemplateRect = itemTemplate->GetComponent<RectTransform>();
    const float step = itemTemplateRect ? itemTemplateRect->Size().y : 0.0f;
    const Vec2 first = itemTemplateRect ? itemTemplateRect->AnchoredPosition() : Vec2{};
    for (std::size_t i = 0; i < options_.size(); ++i) {
        SceneObject* item = Instantiate(itemTemplate, itemTemplate->GetTransform()->Parent());
        if (!item) {
            continue;
        }
        item->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
        item->SetActive(true);
        if (RectTransform* rect = item->GetComponent<RectTransform>()) {
            // Items go down by one item height each: with a first position of y = -10 and a height
            // of 20, item 2 sits at y = -50.
            rect->SetAnchoredPosition(first - Vec2{0, step * static_cast<float>(i)});
        }
        if (Text* label = FindBelow<Text>(item->GetTransform(), textPath)) {
            label->SetText(options_[i].text);
        }
        if (Image* image = FindBelow<Image>(item->GetTransform(), imagePath)) {
            image->SetSprite(options_[i].image);
            image->SetEnabled(options_[i].image != nullptr);
        }
        if (Toggle* toggle = item->GetComponent<Toggle>()) {
            // Marked before the listener is added and without notifying, so that showing the
            // current choice does not itself count as choosing.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
            const int index = static_cast<int>(i);
            // The toggle's new state is ignored on purpose of the flow: clicking the option
            // already chosen turns its toggle off, yet still selects the same index, which raises
            // no event, and closes the list.
            toggle->OnValueChanged().AddListener([self, index](bool) {
                if (Dropdown* dropdown = self.Get()) {
                    dropdown->OnSelectItem(index);
                }
            });
        }
    }
    // Hidden only now that the copies are made; it stays in the list as the pattern they came from
    // and must not appear as an extra item.
    itemTemplate->SetActive(false);
    list->SetActive(true);
    list_ = list;

    if (rootCanvas) {
        SceneObject* blocker = SceneObject::Create("Blocker", rootCanvas->RootCanvas()->GetTransform());
        auto* rect = RectTransform::Require(blocker);
        rect->SetAnchorMin(Vec2::Zero());
        rect->SetAnchorMax(Vec2::One());
        rect->SetSizeDelta(Vec2::Zero());
        rect->SetAnchoredPosition(Vec2::Zero());
        OverEverything(blocker, rootCanvas->RootCanvas(), kBlockerOrder);
        // A clear image draws nothing visible but gives the button a graphic for the pointer to
        // hit.
        blocker->AddComponent<Image>()->SetColor(Color::Clear());
        blocker->AddComponent<Button>()->OnClick().AddListener([self] {
            if (Dropdown* dropdown = self.Get()) {
                dropdown->Hide();
            }
        });
        blocker_ = blocker;
    }
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.Get()) {
        Destroy(list);
    }
    if (SceneObject* blocker = blocker_.Get()) {
        Destroy(blocker);
    }
    // Clearing the Refs makes IsExpanded false at once, so a later Show does not depend on when
    // Destroy takes effect. Calling Hide while closed does nothing.
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::OnSelectItem(int index) {
    // SetValue runs listeners that may destroy this dropdown, so its members are touched
    // afterwards only if the Ref still holds.
    const Ref<Dropdown> self(this);
    SetValue(index);
    if (self) {
        Hide();
    }
}

void Dropdown::OnDisable() {
    // The list hangs beside the template and the blocker under the root canvas, so disabling this
    // object need not hide them by itself.
    Hide();
    Selectable::OnDisable();
}

struct DropdownFields {
    static void Describe(TypeBuilder<Dropdown>& type) {
        type.Base<Selectable>();
        type.Field(
            "options", typeid(std::vector<Dropdown::OptionData>),
            [](const Dropdown& d) {
                nlohmann::json texts = nlohmann::json::array();
                for (const Dropdown::OptionData& option : d.options_) {
                    texts.push_back(option.text);
                }
                return texts;
            },
            [](Dropdown& d, const nlohmann::json& json) {
                if (!json.is_array()) {
                    return false;
                }
                // Filled apart from the dropdown and moved in at the end: for ["A", 3] the read
                // fails and the old options stay as they were. Only texts are stored, so options
                // read back have no image.
                std::vector<Dropdown::OptionData> options;
                for (const nlohmann::json& text : json) {
                    if (!text.is_string()) {
                        return false;
                    }
                    options.push_back({text.get<std::string>(), nullptr});
                }
                d.options_ = std::move(options);
                return true;
            });
        ui_fields::Value(type, "value", &Dropdown::value_);
        type.Field("template", &Dropdown::template_);
        type.Field("captionText", &Dropdown::captionText_);
        type.Field("captionImage", &Dropdown::captionImage_);
        type.Field("itemText", &Dropdown::itemText_);
        type.Field("itemImage", &Dropdown::itemImage_);
    }
};

TOWER_REGISTER_TYPE(engine::Dropdown, type) {
    DropdownFields::Describe(type);
}

}  // namespace engine
