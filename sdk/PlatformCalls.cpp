/*
 * Sends static method calls to the platform side and logs them with their arguments and results.
 * Most public methods only pick a result type and go through the Call template, which makes the
 * call, reads the answer as a C++ type and writes the log line. QuietCommand goes to the side
 * directly and logs nothing. The secret variants mask texts in the log line alone, so the platform
 * and the caller still get the real values.
 */
#include "sdk/PlatformCalls.h"

#include <vector>

#include "framework/core/CLog.h"
#include "platform/Phone.h"

namespace QRXSDK {
namespace {

// The one instance is created on the first call and used through its interface, so the code below
// does not depend on the concrete class.
IPlatformSide& Side() {
    static platform::PhoneSide phone;
    return phone;
}

template <class T>
void AppendList(std::string& out, const std::vector<T>& list) {
    // Joins without brackets, so 1, 2 and 3 read "1,2,3" and an empty list adds nothing.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            out += ",";
        }
        GameFramework::AppendObjectText(out, list[i]);
    }
}

void AppendValue(std::string& out, const PlatformArg::Value& value) {
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Chosen at compile time for each alternative of the variant. A new alternative must
            // either be accepted by AppendObjectText or get a branch here.
            if constexpr (std::is_same_v<V, std::vector<std::int32_t>> ||
                          std::is_same_v<V, std::vector<std::string>>) {
                AppendList(out, v);
            } else {
                GameFramework::AppendObjectText(out, v);
            }
        },
        value);
}

void AppendArgs(std::string& out, std::span<const PlatformArg> args, bool secret) {
    for (const PlatformArg& arg : args) {
        out += arg.name;
        out += "[";
        const std::string* text = std::get_if<std::string>(&arg.value);
        // A secret text shows as name[***], or as name[] when empty, so the log still tells
        // whether there was a value.
        if (secret && text != nullptr) {
            out += PlatformCalls::Masked(*text);
        } else {
            AppendValue(out, arg.value);
        }
        out += "]";
    }
}

// What the result reads as when the side answered another type.
template <class T>
T Typed(const PlatformResult& answer) {
    // Text keeps "no answer" apart from an empty one: an answer of another type becomes nullopt,
    // not "".
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (const std::string* text = std::get_if<std::string>(&answer)) {
            return *text;
        }
        return std::nullopt;
    } else {
        // get_if gives null on a type mismatch instead of throwing, so a wrong answer reads as 0
        // or false. The caller cannot tell that from a real 0 or false.
        const T* typed = std::get_if<T>(&answer);
        return typed != nullptr ? *typed : T{};
    }
}

template <class T>
void AppendResult(std::string& out, const T& result) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (result) {
            out += *result;
        }
    } else {
        GameFramework::AppendObjectText(out, result);
    }
}

// Calls, logs and returns the result read as T.
template <class T>
T Call(std::string_view className, std::string_view method, std::initializer_list<PlatformArg> args,
       PlatformResultType type, std::string_view separator = ": ", bool secret = false) {
    // The span does not own the arguments. They live in the caller's initializer list, which lasts
    // until the call expression ends, so the span must not be kept beyond it.
    const std::span<const PlatformArg> argSpan(args.begin(), args.size());
    // The call runs before the line is built, so its log entry appears only after the platform has
    // returned.
    const PlatformResult answer = Side().CallStatic(PlatformCall{className, method, argSpan, type});
    std::string line = "调用安卓";
    line += method;
    // A void result cannot be stored, hence the compile-time branch. The answer is dropped, and
    // this is the only form that uses the separator: method foo with argument a of 1 logs
    // "调用安卓foo: a[1]".
    if constexpr (std::is_void_v<T>) {
        line += separator;
        AppendArgs(line, argSpan, secret);
        GameFramework::CLog::LogCode(line);
    } else {
        const T result = Typed<T>(answer);
        line += "::";
        // Keeps two spaces in the line when there are no arguments: foo answering 5 logs
        // "调用安卓foo::  返回值为：[5]", and with a of 1 it logs "调用安卓foo:: a[1] 返回值为：[5]".
        if (argSpan.empty()) {
            line += "  ";
        } else {
            line += " ";
            AppendArgs(line, argSpan, secret);
            line += " ";
        }
        line += "返回值为：[";
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // In the log a null text and an empty one both read as [], but the returned value
            // keeps them apart.
            line += secret ? PlatformCalls::Masked(result) : result.value_or("");
        } else {
            AppendResult(line, result);
        }
        line += "]";
        GameFramework::CLog::LogCode(line);
        return result;
    }
}

}  // namespace

void PlatformCalls::Command(std::string_view className, std::string_view method,
                            std::initializer_list<PlatformArg> args, std::string_view separator) {
    Call<void>(className, method, args, PlatformResultType::Void, separator);
}

void PlatformCalls::QuietCommand(std::string_view className, std::string_view method) {
    Side().CallStatic(PlatformCall{className, method, {}, PlatformResultType::Void});
}

bool PlatformCalls::QueryBool(std::string_view className, std::string_view method,
                              std::initializer_list<PlatformArg> args) {
    // The template type and the enum value must name the same type: the enum tells the side what
    // to answer, and the template type decides how the answer is read. If they disagreed, Typed
    // would return its default.
    return Call<bool>(className, method, args, PlatformResultType::Bool);
}

std::int32_t PlatformCalls::QueryInt(std::string_view className, std::string_view method,
                                     std::initializer_list<PlatformArg> args) {
    return Call<std::int32_t>(className, method, args, PlatformResultType::Int);
}

std::int64_t PlatformCalls::QueryLong(std::string_view className, std::string_view method,
                                      std::initializer_list<PlatformArg> args) {
    return Call<std::int64_t>(className, method, args, PlatformResultType::Long);
}

float PlatformCalls::QueryFloat(std::string_view className, std::string_view method,
                                std::initializer_list<PlatformArg> args) {
    return Call<float>(className, method, args, PlatformResultType::Float);
}

std::optional<std::string> PlatformCalls::QueryText(std::string_view className, std::string_view method,
                                                    std::initializer_list<PlatformArg> args) {
    return Call<std::optional<std::string>>(className, method, args, PlatformResultType::Text);
}

std::optional<std::string> PlatformCalls::QuerySecretText(std::string_view className,
                                                          std::string_view method) {
    return Call<std::optional<std::string>>(className, method, {}, PlatformResultType::Text, ": ", true);
}

void PlatformCalls::SecretCommand(std::string_view className, std::string_view method,
                                  std::initializer_list<PlatformArg> args) {
    Call<void>(className, method, args, PlatformResultType::Void, ": ", true);
}

std::string PlatformCalls::Masked(const std::optional<std::string>& text) {
    // The mask has a fixed length, so it does not reveal how long the text is.
    return text && !text->empty() ? "***" : "";
}

}  // namespace QRXSDK
