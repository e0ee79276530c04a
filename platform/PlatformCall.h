#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// One argument of a call into the platform side: its name and its boxed value.
struct PlatformArg {
    using Value = std::variant<bool, std::int32_t, std::int64_t, float, std::string,
                               std::vector<std::int32_t>, std::vector<std::string>>;
    std::string_view name;
    Value value;
};

// A text result that is null, as the platform side answers a text it does not have.
struct NullText {
    friend bool operator==(NullText, NullText) = default;
};

enum class PlatformResultType { Void, Bool, Int, Long, Float, Text };
// A call's result; monostate for Void. A Text call may answer NullText.
using PlatformResult =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, NullText>;

// One static call on a platform-side class, by method name.
struct PlatformCall {
    std::string_view className;
    std::string_view method;
    std::span<const PlatformArg> args;
    PlatformResultType resultType;
};

// What answers the bridge's static calls into the platform side. A result of another type than
// the one asked reads as that type's neutral value (false, 0, 0.0, null text).
class IPlatformSide {
public:
    virtual ~IPlatformSide() = default;
    virtual PlatformResult CallStatic(const PlatformCall& call) = 0;
};

// An argument value as the phone's call log writes it: texts as they are, booleans true and
// false, numbers in their shortest decimal form, lists as [a,b].
std::string ArgText(const PlatformArg::Value& value);

}  // namespace platform
