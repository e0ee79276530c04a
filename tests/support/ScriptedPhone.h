#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Phone.h"

namespace testing_support {

// Scripts the stand-in phone for one test and reads its call log; the reset after the test puts
// the cooperative phone back. Any test folder can use it.
//
//   ScriptedPhone phone;
//   phone.Answer("isShowVideoStatic", false);
//   ... EXPECT_EQ(phone.Calls().back(), "com.vostrel.ad.AdsManagerTemplate.isShowVideoStatic()");
//   phone.Send("onBackPressedCallback", R"({"code":"1"})");   // arrives at the next step 3
class ScriptedPhone {
public:
    // The method answers `answer` from now on, over what the profile says.
    ScriptedPhone& Answer(std::string method, platform::PlatformResult answer) {
        platform::Phone::Script(std::move(method), std::move(answer));
        return *this;
    }
    bool UseProfile(std::string_view json) { return platform::Phone::UseProfile(json); }

    // The calls that reached the phone, as "class.method(name=value,...)".
    std::vector<std::string> Calls() const { return platform::Phone::CallTexts(); }
    void ClearCalls() { platform::Phone::ClearCalls(); }

    // The platform's message to the SDK object.
    void Send(std::string_view method, std::string text) { platform::Phone::Send(method, std::move(text)); }
    const std::vector<std::string>& Sent() const { return platform::Phone::SentMessages(); }
};

}  // namespace testing_support
