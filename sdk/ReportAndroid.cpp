/*
 * Turns each static reporting method into one command for the platform side: a class name, a
 * method name and named arguments, passed through Call, which holds the one check for an ignored
 * SDK. Overloads share a platform method name and differ in the arguments they list, so both forms
 * of OnEvent send onEvent. No state is kept here and no result comes back.
 */
#include "sdk/ReportAndroid.h"

#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"

namespace QRXSDK {
namespace {

// A dropped call looks the same to the caller as one that was sent. The array behind args lives
// only until the calling statement ends, so the list must not be kept for later.
void Call(std::string_view className, std::string_view method, std::initializer_list<PlatformArg> args) {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(className, method, args);
    }
}

}  // namespace

void ReportAndroid::OnEvent(const std::string& event_id, const std::string& label) {
    Call(AndroidClass::BaseActivityHelper, "onEvent", {{"event_id", event_id}, {"label", label}});
}

// n travels as given, zero included; leaving the number out takes the overload without it.
void ReportAndroid::OnEvent(const std::string& event_id, const std::string& label, std::int32_t n) {
    Call(AndroidClass::BaseActivityHelper, "onEvent", {{"event_id", event_id}, {"label", label}, {"n", n}});
}

void ReportAndroid::OnEventDuration(const std::string& event_id, std::int32_t ms) {
    Call(AndroidClass::BaseActivityHelper, "onEventDuration", {{"event_id", event_id}, {"ms", ms}});
}

void ReportAndroid::OnEventDuration(const std::string& event_id, const std::string& label, std::int32_t ms) {
    Call(AndroidClass::BaseActivityHelper, "onEventDuration",
         {{"event_id", event_id}, {"label", label}, {"ms", ms}});
}

void ReportAndroid::OnEventOnlyOnce(const std::string& event_id, const std::string& label) {
    Call(AndroidClass::BaseActivityHelper, "onEventOnlyOnce", {{"event_id", event_id}, {"label", label}});
}

void ReportAndroid::OnEventOnlyOnce(const std::string& event_id, const std::string& label, std::int32_t n) {
    Call(AndroidClass::BaseActivityHelper, "onEventOnlyOnce",
         {{"event_id", event_id}, {"label", label}, {"n", n}});
}

void ReportAndroid::TrackVideoStatic(std::int32_t type) {
    Call(AndroidClass::AdsManagerTemplate, "trackVideoStatic", {{"type", type}});
}

void ReportAndroid::OnEventHomeApp() {
    Call(AndroidClass::GameActHelper, "onEventHomeApp", {});
}

void ReportAndroid::OnNewEvent(const std::string& eventId) {
    // The argument name is part of the message: this family says eventId where the onEvent family
    // says event_id.
    Call(AndroidClass::BaseActivityHelper, "onNewEvent", {{"eventId", eventId}});
}

void ReportAndroid::OnNewEvent(const std::string& eventId, const std::string& jsonProperties) {
    Call(AndroidClass::BaseActivityHelper, "onNewEvent",
         {{"eventId", eventId}, {"jsonProperties", jsonProperties}});
}

void ReportAndroid::OnNewEventOnlyOnce(const std::string& eventId) {
    Call(AndroidClass::BaseActivityHelper, "onNewEventOnlyOnce", {{"eventId", eventId}});
}

void ReportAndroid::OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties) {
    Call(AndroidClass::BaseActivityHelper, "onNewEventOnlyOnce",
         {{"eventId", eventId}, {"jsonProperties", jsonProperties}});
}

}  // namespace QRXSDK
