#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;

// A choice among options. The caption shows the chosen option; a click opens a list copied from
// the template (an inactive object holding one item with a Toggle, its label text and image),
// one item per option stacked downwards, over everything else on its canvas, with a blocker
// behind it that closes it when clicked elsewhere. Choosing an item sets the value (raising
// onValueChanged with the index when it changes) and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int Value() const { return value_; }
    // Clamped to the options.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    UiEvent<int>& OnValueChanged() { return onValueChanged_; }

    RectTransform* Template() const { return template_.Get(); }
    void SetTemplate(RectTransform* list);
    Text* CaptionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* text);
    Image* CaptionImage() const { return captionImage_.Get(); }
    void SetCaptionImage(Image* image);
    // The item's label and image inside the template.
    Text* ItemText() const { return itemText_.Get(); }
    void SetItemText(Text* text) { itemText_ = text; }
    Image* ItemImage() const { return itemImage_.Get(); }
    void SetItemImage(Image* image) { itemImage_ = image; }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list; null while closed.
    SceneObject* List() const { return list_.Get(); }
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    friend struct DropdownFields;
    void Set(int value, bool notify);
    void OnSelectItem(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    UiEvent<int> onValueChanged_;
    Ref<RectTransform> template_;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<Text> itemText_;
    Ref<Image> itemImage_;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
};

}  // namespace engine
