/*
 * Holds the full platform class names that wrappers pass to PlatformCalls as plain text. The
 * compiler cannot check them against the platform side, so a class renamed or moved there needs
 * the same change here.
 */
#pragma once

#include <string_view>

namespace QRXSDK {

// The seven platform-side classes that the bridge's wrappers call static methods on.
struct AndroidClass {
    static constexpr std::string_view GameActHelper = "com.vostrel.game.GameActHelper";
    static constexpr std::string_view BaseActivityHelper = "com.vostrel.common.BaseActivityHelper";
    static constexpr std::string_view AdsManagerTemplate = "com.vostrel.ad.AdsManagerTemplate";
    static constexpr std::string_view Cocos2dxAdsViewHelper = "com.vostrel.game.feed.Cocos2dxAdsViewHelper";
    static constexpr std::string_view FeedAdsGameHelper = "com.vostrel.game.feed.FeedAdsGameHelper";
    static constexpr std::string_view ShareHelper = "com.vostrel.game.helper.ShareHelper";
    static constexpr std::string_view PayManagerTemplate = "com.vostrel.ad.PayManagerTemplate";
};

}  // namespace QRXSDK
