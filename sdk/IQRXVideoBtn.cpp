/*
 * Sends a rewarded-video button's analytics steps to the report manager, which is looked up anew
 * at each call. Nothing is kept here between calls: the progress lives in the caller's
 * BtnReportState, which the first two steps overwrite without reading it, so calling the steps
 * once and in order is up to the button. A step made without a manager is dropped, not queued.
 */
#include "sdk/IQRXVideoBtn.h"

#include "framework/core/AppSetting.h"
#include "sdk/AdsManager.h"
#include "sdk/ReportManager.h"
#include "sdk/VideoBtnManager.h"

namespace QRXSDK::VideoBtnReport {
namespace {

ReportManager* Report() {
    return ReportManager::Instance();
}

}  // namespace

void CreateVideoReport(BtnReportState& state) {
    if (ReportManager* report = Report()) {
        report->TrackVideo(1);
    }
    // Moves on even when no manager took the tracking call.
    state = BtnReportState::Create;
}

void VideoIsReadyReport(BtnReportState& state) {
    if (ReportManager* report = Report()) {
        report->TrackVideo(2);
    }
    state = BtnReportState::Ready;
}

void ShowReport(bool IsAvailable, const std::string& label) {
    const bool ready = AdsManager::isVideoReady();
    ReportManager* report = Report();
    if (report == nullptr) {
        return;
    }
    // Unavailability outranks readiness: an unusable button is reported as unable even while a
    // video is ready.
    if (!IsAvailable) {
        report->NewReportVideoUnable(label);
    } else if (ready) {
        report->NewReportVideoShow(label);
    } else {
        report->NewReportVideoNoAds(label);
    }
}

void ClickReport(const std::string& label) {
    if (ReportManager* report = Report()) {
        report->TrackVideo(3);
        report->NewReportVideoClick(label);
    }
}

void PlayReport(const std::string& label) {
    if (ReportManager* report = Report()) {
        report->NewReportVideoPlay(label);
    }
}

void FailReport(const std::string& label) {
    if (ReportManager* report = Report()) {
        report->NewReportVideoFail(label);
    }
}

bool ReportVideoPlayOver(VideFlag videFlag, const std::string& label) {
    ReportManager* report = Report();
    if (report != nullptr) {
        report->NewReportVideoSuccess(label);
    }
    const std::string& game = GameFramework::AppSetting::MineGameName();
    std::string key;
    switch (videFlag) {
        case VideFlag::Flag1:
            key = "videoreward";
            break;
        case VideFlag::Flag2:
            key = "videoalive";
            break;
        case VideFlag::Flag3:
            key = "videounlock";
            break;
    }
    // The game's name is appended so the label's counts stay apart per game: "videoreward" in a
    // game named "abc" gives "videoreward_abc".
    const std::string secondKey = key.empty() ? std::string() : key + "_" + game;
    if (report != nullptr) {
        report->ReportEvent(key, game, 1);
    }
    // The success and the game-level event have gone out by now; false holds back only the label's
    // event.
    if (label.empty()) {
        return false;
    }
    if (report != nullptr) {
        report->ReportEvent(secondKey, label, 1);
    }
    return true;
}

}  // namespace QRXSDK::VideoBtnReport
