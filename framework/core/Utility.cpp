#include "framework/core/Utility.h"

#include <algorithm>

#include "framework/core/GameFrameworkException.h"

namespace GameFramework::Utility::Text {
namespace {

constexpr std::size_t kBuilderCapacity = 1024;

std::string& Builder() {
    thread_local std::string builder = [] {
        std::string s;
        s.reserve(kBuilderCapacity);
        return s;
    }();
    return builder;
}

[[noreturn]] void BadFormat() {
    throw GameFrameworkException("Input string was not in a correct format.");
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const std::string> args) {
    if (format.empty()) {
        throw GameFrameworkException("Format is invalid.");
    }
    std::string& out = Builder();
    out.clear();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            BadFormat();
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = 0;
        for (; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j) {
            // Saturates: any index this large is beyond the arguments anyway.
            index = std::min<std::size_t>(index * 10 + static_cast<std::size_t>(format[j] - '0'), 1u << 20);
        }
        if (j == i + 1 || j >= format.size() || format[j] != '}') {
            BadFormat();
        }
        if (index >= args.size()) {
            throw GameFrameworkException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        }
        out += args[index];
        i = j;
    }
    return out;
}

std::string GetFullName(std::string_view typeFullName, std::string_view name) {
    std::string out(typeFullName);
    if (!name.empty()) {
        out += '.';
        out += name;
    }
    return out;
}

}  // namespace GameFramework::Utility::Text
