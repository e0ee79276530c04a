#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

namespace QRXSDK {

// The play-time notice that the user-services manager hosts.
class IAntiAddiction {
public:
    virtual ~IAntiAddiction() = default;
    virtual void InitAntiAddiction(engine::Transform* parent, const engine::Rect& UIrect, bool isTop,
                                   float OffsetY) = 0;
    virtual void ShowAntiAddiction(const engine::Color& ContentCorlor, const std::string& txtContent) = 0;
    virtual void CloseAntiAddiction() = 0;
};

// The healthy-gaming advice scrolling once per run in a band of the UI, on Chinese phones only.
// Prepared (hidden, tween paused) -> shown -> closed; there is no way back.
class AntiAddiction final : public engine::Component, public IAntiAddiction {
public:
    static constexpr std::string_view tips1 =
        "抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排时间,"
        "享受健康生活。";
    static constexpr std::string_view tipsBy8 =
        "抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排时间,"
        "享受健康生活。"
        "本游戏适合8周岁(含)以上的用户使用，为了您的健康，请合理控制游戏时间。";

    bool IsCanActive = false;
    engine::Ref<engine::RectTransform> AntiAddictionTxt;
    std::string txtContent;
    engine::Rect UIrect;
    engine::Tween AntiAddictionTxtTweener;
    static inline bool IsCloseAntiAddiction = false;
    static inline bool IsShowAntiAddiction = false;

    // The notice object: a band with the moving text in it, hidden once its first frame comes.
    static engine::SceneObject* Create(engine::Transform* parent);

    void Start() override;
    void InitAntiAddiction(engine::Transform* parent, const engine::Rect& UIrect, bool isTop,
                           float OffsetY) override;
    void ShowAntiAddiction(const engine::Color& ContentCorlor, const std::string& txtContent) override;
    void CloseAntiAddiction() override;

private:
    engine::Routine ChangeAntiAddictionTxtDoT();
};

// The age-rating badge: its picture shows the rating the platform reports, a press opens the
// platform's age notice.
class UnderAgeLimitLevel final : public engine::Component {
public:
    engine::Ref<engine::Button> m_button;
    std::vector<std::shared_ptr<engine::Sprite>> imgs;

    void Start() override;
    void OnClickBtn();
};

}  // namespace QRXSDK
