/*
 * Turns any mix of arguments into one log line and passes it on to the engine log. The public
 * templates check IsShowLog where it applies, then ObjectsToString joins the arguments by calling
 * AppendObjectText for each, and the private writers send the result out. Which text form a type
 * gets is decided at compile time, so logging a type without one fails to build. The switch is
 * shared by all callers, and Reset restores its default.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Color.h"
#include "framework/core/NumberText.h"

namespace GameFramework {

template <class T>
void AppendObjectText(std::string& out, const T& value);

namespace detail {

// Tried before the free function, so a type that has both uses its member.
template <class T>
concept HasToStringMember = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// The unqualified call is resolved at instantiation through the argument's namespace, so an
// overload belongs beside its type. Returning a view or a character pointer is enough.
template <class T>
concept HasToStringFree = requires(const T& t) {
    { ToString(t) } -> std::convertible_to<std::string_view>;
};

// Streaming is the last resort, used when no other form fits.
template <class T>
concept Streamable = requires(std::ostream& os, const T& t) {
    os << t;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
// The deleter is a parameter too, so unique pointers with a custom deleter are also recognised.
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
void AppendNumber(std::string& out, T value) {
    // A 64-bit integer needs at most 20 characters. to_chars writes no terminator, so the end
    // comes from result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace detail

// The text form of one logged object, as the framework's log lines show it: absent values
// (null pointers, empty optionals, nullptr) are "null", booleans "True" and "False", floats and
// doubles the general number text (NumberText::Format).
template <class T>
void AppendObjectText(std::string& out, const T& value) {
    using V = std::remove_cvref_t<T>;
    // The first matching branch wins, so special types stand before general ones: bool and char
    // are arithmetic too, and further down true would print as 1 and 'A' as 65.
    if constexpr (std::is_same_v<V, std::nullptr_t> || std::is_same_v<V, std::nullopt_t>) {
        out += "null";
    } else if constexpr (std::is_same_v<V, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        out.push_back(value);
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        // Character pointers are handled before the string_view branch because building a view
        // from a null pointer is undefined.
        out += value ? value : "null";
    } else if constexpr (std::is_array_v<V> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>) {
        // The view ends at the first null character, so unused space in a larger buffer is not
        // printed.
        out += std::string_view(value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        out += NumberText::Format(value);
    } else if constexpr (std::is_arithmetic_v<V>) {
        detail::AppendNumber(out, value);
    } else if constexpr (detail::IsOptional<V>::value) {
        // The recursive call applies the same rules to the content, so nested optionals and
        // pointers unwrap down to a value or "null".
        if (value) {
            AppendObjectText(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (std::is_pointer_v<V> || detail::IsSmartPointer<V>::value) {
        // What is shown is the object pointed to, not its address, so a raw pointer that is not
        // null has to point to a live object.
        if (value) {
            AppendObjectText(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (detail::HasToStringMember<V>) {
        out += value.ToString();
    } else if constexpr (detail::HasToStringFree<V>) {
        out += std::string_view(ToString(value));
    } else if constexpr (std::is_enum_v<V>) {
        // An enum without a ToString shows its underlying number.
        detail::AppendNumber(out, static_cast<std::underlying_type_t<V>>(value));
    } else {
        // The condition depends on V, so it is checked only for types that reach this branch.
        static_assert(detail::Streamable<V>, "no text form for this type");
        std::ostringstream stream;
        stream << value;
        out += stream.str();
    }
}

// The framework's logging facade over the engine log. Information and warning lines are
// written only while IsShowLog is set; errors always.
class CLog {
public:
    static inline bool IsShowLog = true;

    static void SetIsShowLog(bool show) { IsShowLog = show; }

    // What a log line shows of a login value or a device identifier: "***" in place of a value
    // that is there, so logs never carry them; nothing for an empty one.
    static std::string Masked(std::string_view value) { return value.empty() ? std::string() : "***"; }

    // The prefix (when not empty), then every object's text joined by ", ".
    template <class... Args>
    static std::string ObjectsToString(std::string_view prefix, const Args&... objects) {
        std::string out(prefix);
        // With no arguments the fold below is empty and leaves this flag unused, hence the
        // attribute.
        [[maybe_unused]] bool first = true;
        ((AppendSeparated(out, first, objects)), ...);
        return out;
    }

    template <class... Args>
    static void Log(const Args&... objects) {
        // Testing the switch first saves building the text when logging is off, though the caller
        // still evaluates the arguments.
        if (IsShowLog) {
            WriteInfo(ObjectsToString({}, objects...), kMyGameFilter);
        }
    }

    template <class... Args>
    static void LogCode(const Args&... objects) {
        if (IsShowLog) {
            WriteInfo(ObjectsToString({}, objects...), kCodeFilter);
        }
    }

    template <class... Args>
    static void LogByColor(const engine::Color& color, const Args&... objects) {
        if (IsShowLog) {
            // The filter is added after colouring, so it stays outside the color tags.
            WriteInfo(Colored(color.ToHtmlRGB(), ObjectsToString({}, objects...)), kMyGameFilter);
        }
    }

    template <class... Args>
    static void LogCodeByColor(const engine::Color& color, const Args&... objects) {
        if (IsShowLog) {
            WriteInfo(Colored(color.ToHtmlRGB(), ObjectsToString({}, objects...)), kCodeFilter);
        }
    }

    template <class... Args>
    static void NetLog(const Args&... objects) {
        if (IsShowLog) {
            // The prefix is coloured along with the objects, and no separator follows it: the
            // values 1 and true give "[NetWork:]1, True". No filter suffix is added.
            WriteInfo(Colored("D95BA5", ObjectsToString("[NetWork:]", objects...)));
        }
    }

    template <class... Args>
    static void Sys(const Args&... objects) {
        if (IsShowLog) {
            WriteInfo(Colored("FF8000", ObjectsToString("[SYS:]", objects...)));
        }
    }

    template <class... Args>
    static void LogProcedure(const Args&... objects) {
        if (IsShowLog) {
            WriteInfo(Colored("F1EB0C", ObjectsToString("[Procedure:]", objects...)));
        }
    }

    template <class... Args>
    static void Warning(const Args&... objects) {
        if (IsShowLog) {
            WriteWarning(ObjectsToString({}, objects...));
        }
    }

    template <class... Args>
    static void Error(const Args&... objects) {
        // The text is built on each call whatever the switch says, so costly arguments are not
        // skipped here.
        WriteError(ObjectsToString({}, objects...));
    }

    // Called by the reset registered in CLog.cpp, so a changed switch does not outlive a reset.
    static void Reset() { IsShowLog = true; }

    // The leading newline puts the filter on a line of its own below the message.
    static constexpr std::string_view kMyGameFilter = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"MyGame\"}";
    static constexpr std::string_view kCodeFilter = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";

private:
    template <class T>
    static void AppendSeparated(std::string& out, bool& first, const T& value) {
        // A flag is needed because out may already hold the prefix, and an empty first object must
        // still be followed by a separator.
        if (!first) {
            out += ", ";
        }
        first = false;
        AppendObjectText(out, value);
    }

    static std::string Colored(std::string_view rgb, std::string_view text);
    static void WriteInfo(std::string line, std::string_view suffix = {});
    static void WriteWarning(const std::string& line);
    static void WriteError(const std::string& line);
};

}  // namespace GameFramework
