#pragma once

#include <cstdint>
#include <string>

namespace QRXSDK {

// The analytics calls into the platform side, each a static call on one platform class followed
// by its "调用安卓..." line. While the SDK is ignored none is made (and no line is written).
class ReportAndroid {
public:
    static void OnEvent(const std::string& event_id, const std::string& label);
    static void OnEvent(const std::string& event_id, const std::string& label, std::int32_t n);
    static void OnEventDuration(const std::string& event_id, std::int32_t ms);
    static void OnEventDuration(const std::string& event_id, const std::string& label, std::int32_t ms);
    static void OnEventOnlyOnce(const std::string& event_id, const std::string& label);
    static void OnEventOnlyOnce(const std::string& event_id, const std::string& label, std::int32_t n);
    static void TrackVideoStatic(std::int32_t type);
    static void OnEventHomeApp();
    static void OnNewEvent(const std::string& eventId);
    static void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
    static void OnNewEventOnlyOnce(const std::string& eventId);
    static void OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties);
};

// The counterpart for a platform without the Android side: it offers no calls.
class ReportIOS {};

}  // namespace QRXSDK
