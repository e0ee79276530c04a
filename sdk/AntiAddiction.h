#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"

namespace engine {
class Transform;
}

namespace QRXSDK {

// The play-time notice that the user-services manager hosts.
class IAntiAddiction {
public:
    virtual ~IAntiAddiction() = default;
    virtual void InitAntiAddiction(engine::Transform* parent, const engine::Rect& area, bool isTop,
                                   float offsetY) = 0;
    virtual void ShowAntiAddiction(const engine::Color& contentColor, const std::string& txtContent) = 0;
    virtual void CloseAntiAddiction() = 0;
};

// The notice's stand-in until the notice itself is built: each call writes one line and shows
// nothing.
class AntiAddiction final : public engine::Component, public IAntiAddiction {
public:
    void InitAntiAddiction(engine::Transform* parent, const engine::Rect& area, bool isTop,
                           float offsetY) override;
    void ShowAntiAddiction(const engine::Color& contentColor, const std::string& txtContent) override;
    void CloseAntiAddiction() override;
};

}  // namespace QRXSDK
