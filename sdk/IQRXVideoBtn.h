#pragma once

#include <cstdint>

namespace QRXSDK {

// The states of a rewarded-video button.
enum class BtnState : std::int32_t {
    Hide = 0,
    ActiveNotClick = 1,
    Active = 2,
};

// A rewarded-video button: the SDK manager pushes video readiness to the bound ones through it.
class IQRXVideoBtn {
public:
    virtual ~IQRXVideoBtn() = default;
    virtual void SetButtonState(BtnState state) = 0;
    // Reports the button's showing; `IsAvailable` false reports it unusable.
    virtual void VideoBtnShow(bool IsAvailable) = 0;
};

}  // namespace QRXSDK
