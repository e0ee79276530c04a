#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PlatformCall.h"

namespace QRXSDK {

using platform::IPlatformSide;
using platform::PlatformArg;
using platform::PlatformCall;
using platform::PlatformResult;
using platform::PlatformResultType;

// Every call of the bridge into the platform side, each writing one line through CLog::LogCode
// after the call: "调用安卓" + method, then
//   a command: ": " and each argument as name[value], without separators;
//   a query:   "::" and, with arguments, " " + the arguments + " ", or else two blanks; then
//              "返回值为：[" + result + "]".
// Texts are written as they are (a null text as nothing), booleans as True and False, lists
// joined by ",". The wrappers check QRXSDKManager::IsIgnoreSDK before they call. The platform side
// is the stand-in phone (platform::Phone). Main thread only.
class PlatformCalls {
public:
    // `separator` stands between the method and the arguments in the log line.
    static void Command(std::string_view className, std::string_view method,
                        std::initializer_list<PlatformArg> args = {}, std::string_view separator = ": ");
    // A command without arguments that writes no line, for calls repeated every few seconds.
    static void QuietCommand(std::string_view className, std::string_view method);
    static bool QueryBool(std::string_view className, std::string_view method,
                          std::initializer_list<PlatformArg> args = {});
    static std::int32_t QueryInt(std::string_view className, std::string_view method,
                                 std::initializer_list<PlatformArg> args = {});
    static std::int64_t QueryLong(std::string_view className, std::string_view method,
                                  std::initializer_list<PlatformArg> args = {});
    static float QueryFloat(std::string_view className, std::string_view method,
                            std::initializer_list<PlatformArg> args = {});
    // Null when the platform side answers a null text.
    static std::optional<std::string> QueryText(std::string_view className, std::string_view method,
                                                std::initializer_list<PlatformArg> args = {});
    // The same for device identifiers and the like: the line shows "***" in place of a result
    // that is not empty, so logs never carry them.
    static std::optional<std::string> QuerySecretText(std::string_view className, std::string_view method);
    // A command whose text arguments the line shows as "***".
    static void SecretCommand(std::string_view className, std::string_view method,
                              std::initializer_list<PlatformArg> args);
    // What the logs show of such a text.
    static std::string Masked(const std::optional<std::string>& text);
};

}  // namespace QRXSDK
