/*
 * Turns a boxed argument into the text that the phone logs, matches against placeholders and reads
 * whole numbers back from.
 */
#include "platform/PlatformCall.h"

#include <charconv>

namespace platform {
namespace {

template <class T>
void AppendNumber(std::string& out, T value) {
    char buffer[64];
    // to_chars ignores the locale and gives the shortest form that reads back the same, so 0.5f is
    // "0.5". The buffer is ample for the 32- and 64-bit types used here.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <class T>
void AppendOne(std::string& out, const T& value) {
    // Booleans need their own branch, as to_chars does not accept them.
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += value;
    } else {
        AppendNumber(out, value);
    }
}

}  // namespace

// Texts are neither quoted nor escaped, and an empty list gives "[]".
std::string ArgText(const PlatformArg::Value& value) {
    std::string out;
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::vector<std::int32_t>> ||
                          std::is_same_v<V, std::vector<std::string>>) {
                out += "[";
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0) {
                        out += ",";
                    }
                    AppendOne(out, v[i]);
                }
                out += "]";
            } else {
                AppendOne(out, v);
            }
        },
        value);
    return out;
}

}  // namespace platform
