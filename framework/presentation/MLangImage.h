#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "framework/presentation/IUILang.h"

namespace GameFramework {

// Shows the sprite of `key` in the current language (the image table's sprite and atlas names)
// on the UI image of its own object, from its first active frame on and again on every Refresh
// and every change of Key. A key without an atlas name leaves the image as it is.
class MLangImage final : public engine::Component, public IUILang {
public:
    engine::Image* Target();

    const std::string& Key() const override { return key; }
    void SetKey(const std::string& value) override;
    // A plain stored text; nothing reads it.
    std::string Value() const override { return value_; }
    void SetValue(const std::string& value) override { value_ = value; }
    void Refresh() override;

    std::string key;
    engine::Ref<engine::Image> target;
    bool autoSetSize = true;

protected:
    void Start() override;

private:
    void ApplySprite();

    std::string value_;
};

}  // namespace GameFramework
