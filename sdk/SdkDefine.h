#pragma once

#include <string_view>

namespace QRXSDK {

// Constants of the SDK bridge.
struct SdkDefine {
    static constexpr std::string_view AdsClassName = "com.vostrel.ad.AdsManagerTemplate";
    static constexpr std::string_view ReportClassName = "com.vostrel.common.BaseActivityHelper";

    // The online values of the rating prompt: "3.4" and "3.5" select the rewarded rating, the
    // others a style of the rating window.
    struct EvaluateDefine {
        static constexpr std::string_view EvaluateType0 = "0";
        static constexpr std::string_view EvaluateType1 = "1";
        static constexpr std::string_view EvaluateType2p4 = "2.4";
        static constexpr std::string_view EvaluateType2p5 = "2.5";
        static constexpr std::string_view EvaluateType2p51 = "2.51";
        static constexpr std::string_view EvaluateType3p4 = "3.4";
        static constexpr std::string_view EvaluateType3p5 = "3.5";
    };
};

}  // namespace QRXSDK
