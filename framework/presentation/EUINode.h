#pragma once

#include <cstdint>
#include <string_view>

namespace GameFramework {

// The nodes of the UI root, each a direct child named after its enumerator.
enum class EUINode : std::int32_t {
    UIMain = 0,
    UIWindow = 1,  // windows by default; these get a canvas and sorting order of their own
    UIPopup = 2,
    UITip = 3,
    UIAlert = 4,
    UIStory = 5,
    UIMessage = 6,
};

// The standard window animations; Customize runs the window's own routine.
enum class EUIAnim : std::int32_t {
    None = 0,
    FadeIn = 1,
    FadeOut = 2,
    ScaleIn = 3,
    ScaleOut = 4,
    Customize = 5,
};

// The node's child name, "UIWindow" for UIWindow; empty for a value outside the enumeration.
constexpr std::string_view EUINodeName(EUINode node) {
    switch (node) {
        case EUINode::UIMain:
            return "UIMain";
        case EUINode::UIWindow:
            return "UIWindow";
        case EUINode::UIPopup:
            return "UIPopup";
        case EUINode::UITip:
            return "UITip";
        case EUINode::UIAlert:
            return "UIAlert";
        case EUINode::UIStory:
            return "UIStory";
        case EUINode::UIMessage:
            return "UIMessage";
    }
    return {};
}

}  // namespace GameFramework
