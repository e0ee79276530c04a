#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/core/CLog.h"

namespace GameFramework::Utility::Text {

// Composite formatting with numbered placeholders "{0}" to "{n}"; "{{" and "}}" stand for single
// braces. Throws GameFrameworkException for an empty format ("Format is invalid."), a placeholder
// beyond the arguments or a lone brace. Built in one reused buffer per thread.
std::string FormatArgs(std::string_view format, std::span<const std::string> args);

// One to four arguments, each written as the framework's log lines write objects.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "Format takes one to four arguments");
    std::string texts[sizeof...(Args)];
    std::size_t i = 0;
    ((AppendObjectText(texts[i++], args)), ...);
    return FormatArgs(format, texts);
}

// The type's full name, or the type's full name, "." and the name when the name is not empty.
std::string GetFullName(std::string_view typeFullName, std::string_view name);

}  // namespace GameFramework::Utility::Text
