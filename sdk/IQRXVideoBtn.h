#pragma once

#include <cstdint>
#include <string>

#include "sdk/VideFlag.h"

namespace QRXSDK {

enum class BtnReportState : std::int32_t;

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

// The analytics steps every rewarded-video button sends, under its row's label. Each does
// nothing while the analytics manager is not there.
namespace VideoBtnReport {

// The platform's video tracking: created (1), then ready (2); each moves the report state on.
void CreateVideoReport(BtnReportState& state);
void VideoIsReadyReport(BtnReportState& state);
// Unusable, shown with a ready video, or shown without one.
void ShowReport(bool IsAvailable, const std::string& label);
// The click: tracked as 3 and reported.
void ClickReport(const std::string& label);
void PlayReport(const std::string& label);
void FailReport(const std::string& label);
// A video watched to the end: the success event and the purpose's keyed events under the game's
// name, and under the label unless it is empty. False when the label is empty, so the button
// makes its own report.
bool ReportVideoPlayOver(VideFlag videFlag, const std::string& label);

}  // namespace VideoBtnReport

}  // namespace QRXSDK
