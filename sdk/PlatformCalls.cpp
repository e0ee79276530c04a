#include "sdk/PlatformCalls.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"

namespace QRXSDK {
namespace {

std::shared_ptr<IPlatformSide>& Side() {
    static std::shared_ptr<IPlatformSide> side = std::make_shared<CooperativePhone>();
    return side;
}

void AppendValue(std::string& out, const PlatformArg::Value& value) {
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::vector<std::int32_t>>) {
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0) {
                        out += ",";
                    }
                    GameFramework::AppendObjectText(out, v[i]);
                }
            } else {
                GameFramework::AppendObjectText(out, v);
            }
        },
        value);
}

void AppendArgs(std::string& out, std::span<const PlatformArg> args) {
    for (const PlatformArg& arg : args) {
        out += arg.name;
        out += "[";
        AppendValue(out, arg.value);
        out += "]";
    }
}

// Calls, logs and returns the result read as T.
template <class T>
T Call(std::string_view className, std::string_view method, std::initializer_list<PlatformArg> args,
       PlatformResultType type) {
    const std::span<const PlatformArg> argSpan(args.begin(), args.size());
    // Held for the call, so a side that replaces itself while it answers stays alive.
    const std::shared_ptr<IPlatformSide> side = Side();
    const PlatformResult answer = side->CallStatic(PlatformCall{className, method, argSpan, type});
    std::string line = "调用安卓";
    line += method;
    if constexpr (std::is_void_v<T>) {
        line += ": ";
        AppendArgs(line, argSpan);
        GameFramework::CLog::LogCode(line);
    } else {
        T result{};
        if (const T* typed = std::get_if<T>(&answer)) {
            result = *typed;
        }
        line += "::";
        if (argSpan.empty()) {
            line += "  ";
        } else {
            line += " ";
            AppendArgs(line, argSpan);
            line += " ";
        }
        line += "返回值为：[";
        GameFramework::AppendObjectText(line, result);
        line += "]";
        GameFramework::CLog::LogCode(line);
        return result;
    }
}

bool Among(std::string_view method, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), method) != names.end();
}

}  // namespace

TOWER_REGISTER_RESET(PlatformCalls, [] { PlatformCalls::SetPlatformSide(nullptr); })

PlatformResult CooperativePhone::CallStatic(const PlatformCall& call) {
    static constexpr std::array<std::string_view, 5> kOff = {"isDebugVersion", "isRootSystem",
                                                             "isRequestLocationInEeaOrUnknownStatic",
                                                             "isNeedResotreStatic", "isOpenRemoveAds"};
    static constexpr std::array<std::string_view, 2> kOne = {"getGameHomePageEngineStatic",
                                                             "getNetworkingStateStatic"};
    switch (call.resultType) {
        case PlatformResultType::Void:
            return std::monostate{};
        case PlatformResultType::Bool:
            return !Among(call.method, kOff);
        case PlatformResultType::Int:
            return Among(call.method, kOne) ? 1 : 0;
        case PlatformResultType::Float:
            return 0.0f;
        case PlatformResultType::Text:
            return std::string();
    }
    return std::monostate{};
}

void PlatformCalls::Command(std::string_view className, std::string_view method,
                            std::initializer_list<PlatformArg> args) {
    Call<void>(className, method, args, PlatformResultType::Void);
}

bool PlatformCalls::QueryBool(std::string_view className, std::string_view method,
                              std::initializer_list<PlatformArg> args) {
    return Call<bool>(className, method, args, PlatformResultType::Bool);
}

std::int32_t PlatformCalls::QueryInt(std::string_view className, std::string_view method,
                                     std::initializer_list<PlatformArg> args) {
    return Call<std::int32_t>(className, method, args, PlatformResultType::Int);
}

float PlatformCalls::QueryFloat(std::string_view className, std::string_view method,
                                std::initializer_list<PlatformArg> args) {
    return Call<float>(className, method, args, PlatformResultType::Float);
}

std::string PlatformCalls::QueryText(std::string_view className, std::string_view method,
                                     std::initializer_list<PlatformArg> args) {
    return Call<std::string>(className, method, args, PlatformResultType::Text);
}

void PlatformCalls::SetPlatformSide(std::shared_ptr<IPlatformSide> side) {
    Side() = side ? std::move(side) : std::make_shared<CooperativePhone>();
}

}  // namespace QRXSDK
