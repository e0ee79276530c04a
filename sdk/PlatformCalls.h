#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QRXSDK {

// One argument of a platform call: its name, which the log line shows, and its value.
struct PlatformArg {
    using Value =
        std::variant<bool, std::int32_t, std::int64_t, float, std::string, std::vector<std::int32_t>>;
    std::string_view name;
    Value value;
};

enum class PlatformResultType { Void, Bool, Int, Float, Text };
// A call's result; monostate for Void.
using PlatformResult = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

// One static call on a platform-side class, by method name.
struct PlatformCall {
    std::string_view className;
    std::string_view method;
    std::span<const PlatformArg> args;
    PlatformResultType resultType;
};

// What answers the bridge's calls into the platform side. A result of another type than the one
// asked reads as that type's neutral value (false, 0, 0.0, empty text).
class IPlatformSide {
public:
    virtual ~IPlatformSide() = default;
    virtual PlatformResult CallStatic(const PlatformCall& call) = 0;
};

// The default platform side: a cooperative phone running a store build. Features are on except
// those a store build has off (debug build, rooted system, an EEA user, purchases to restore,
// ads removed); the hub's home runs on this engine, the network is up, the build is not under
// review, and other numbers are 0, floats 0.0 and texts empty.
class CooperativePhone final : public IPlatformSide {
public:
    PlatformResult CallStatic(const PlatformCall& call) override;
};

// Every call of the bridge into the platform side, each writing one line through CLog::LogCode
// after the call: "调用安卓" + method, then
//   a command: ": " and each argument as name[value], without separators;
//   a query:   "::" and, with arguments, " " + the arguments + " ", or else two blanks; then
//              "返回值为：[" + result + "]".
// Texts are written as they are, booleans as True and False, int arrays joined by ",".
// The wrappers check QRXSDKManager::IsIgnoreSDK before they call. Main thread only.
class PlatformCalls {
public:
    static void Command(std::string_view className, std::string_view method,
                        std::initializer_list<PlatformArg> args = {});
    static bool QueryBool(std::string_view className, std::string_view method,
                          std::initializer_list<PlatformArg> args = {});
    static std::int32_t QueryInt(std::string_view className, std::string_view method,
                                 std::initializer_list<PlatformArg> args = {});
    static float QueryFloat(std::string_view className, std::string_view method,
                            std::initializer_list<PlatformArg> args = {});
    static std::string QueryText(std::string_view className, std::string_view method,
                                 std::initializer_list<PlatformArg> args = {});

    // Puts a platform side in place (tests script theirs; the stand-in phone side goes here);
    // null puts the cooperative phone back.
    static void SetPlatformSide(std::shared_ptr<IPlatformSide> side);
};

}  // namespace QRXSDK
