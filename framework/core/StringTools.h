#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CLog.h"

namespace GameFramework {

// Text operations, most of them over regular expressions (ECMAScript syntax). An absent result
// (nothing matched, or an empty input where a text is required) is an empty optional.
class StringTools {
public:
    // The operations keep no state; the instance exists for callers that reach it this way.
    static const StringTools& Instance();

    static std::optional<std::string> GetFirstMatch(std::string_view text, std::string_view pattern);
    static std::optional<std::vector<std::string>> GetAllMatchs(std::string_view text,
                                                                std::string_view pattern);
    static std::optional<std::vector<std::string>> GetAllMatchs2(std::string_view text,
                                                                 std::string_view pattern) {
        return GetAllMatchs(text, pattern);
    }

    // Every backslash turned into "/".
    static std::string ChangePathFormat(std::string_view path);
    // The text after the last dot; nothing when there is no dot or nothing follows it.
    static std::optional<std::string> GetExName(std::string_view text);
    // The text before the last dot of the first line that has a dot after its first character;
    // the text itself when there is none.
    static std::string RemoveExName(std::string_view text);

    static std::optional<std::string> Replace(std::string_view text, std::string_view pattern,
                                              std::string_view replacement);
    // The text without carriage returns and line feeds; nothing for an empty text.
    static std::optional<std::string> RemoveReturn(std::string_view text);
    static std::optional<std::vector<std::string>> Split(std::string_view text, std::string_view pattern);
    static std::optional<std::vector<std::string>> Split2(std::string_view text, std::string_view pattern) {
        return Split(text, pattern);
    }
    // The pieces between occurrences of `separator`, empty pieces included.
    static std::optional<std::vector<std::string>> SplitStr(std::string_view text, char separator);

    static bool IsNumber(std::string_view text);

    // Fills "{0}", "{1}", ... in turn with the arguments, as many as the text has placeholders:
    // the i-th argument replaces every "{i}" of the text as it stands after the earlier ones.
    static std::string Format(std::string_view text, const std::vector<std::string>& args);
    template <class... Args>
    static std::string Format(std::string_view text, const Args&... args) {
        std::vector<std::string> texts;
        texts.reserve(sizeof...(Args));
        (texts.push_back(ArgText(args)), ...);
        return Format(text, texts);
    }

    // Whether `version` is newer than `current` by dotted whole-number parts (a missing part is 0);
    // true when `current` is empty. A part that is not a whole number throws
    // GameFrameworkException.
    static bool isNeedUpdata(std::string_view version, std::string_view current);

    // The text cut before the n-th (from 0) occurrence of `c`, or before the last one when there
    // are fewer; the text itself when n is negative or `c` does not occur.
    static std::string SubstringIndexOf(std::string_view text, char c, int n);

    // The number made of the text's UTF-16LE bytes read little-endian (the first eight bytes):
    // for one character its UTF-16 code unit.
    static std::uint64_t String2Unicode(std::string_view text);
    // The UTF-16 code unit of every character, in order.
    static std::vector<std::uint64_t> String2Unicodes(std::string_view text);

    // The text without white space (as Unicode defines it) at either end.
    static std::string_view Trim(std::string_view text);

private:
    template <class T>
    static std::string ArgText(const T& value) {
        std::string out;
        AppendObjectText(out, value);
        return out;
    }
};

}  // namespace GameFramework
