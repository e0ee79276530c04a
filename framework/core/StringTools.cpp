/*
 * Text helpers that work on UTF-8 bytes: pattern search and splitting, path and extension edits,
 * version comparison, placeholder filling, UTF-16 values and trimming. The pattern methods compile
 * their expression through MakeRegex on each call. The methods that return an optional answer
 * nullopt for empty text, so callers must test the result before using it. Version comparison
 * builds on SplitStr, Format on ReplaceAll, and Trim on WhiteSpaceAt.
 */
#include "framework/core/StringTools.h"

#include <regex>

#include "framework/core/GameFrameworkException.h"
#include "framework/core/NumberText.h"
#include "framework/core/TextEncoding.h"

namespace GameFramework {
namespace {

// Throws std::regex_error when the pattern is malformed, and the callers let it pass through.
// Matching is by char, so "." takes one byte of a multi-byte UTF-8 character, not the whole
// character.
std::regex MakeRegex(std::string_view pattern) {
    return std::regex(pattern.begin(), pattern.end(), std::regex::ECMAScript);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position without moving start forward, so the loop
    // would never end.
    if (from.empty()) {
        return;
    }
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

// Length of the white-space character that starts at `i`, 0 when there is none there.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) {
        // Reading past the end gives 0, which matches no byte tested below, so a character cut off
        // at the end of the text counts as no white space.
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    const unsigned b0 = byte(i);
    if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) {
        return 1;
    }
    if (b0 == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) {
        return 2;
    }
    if (b0 == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80) {
        return 3;
    }
    if (b0 == 0xE2 && byte(i + 1) == 0x80) {
        const unsigned b2 = byte(i + 2);
        // The third byte selects U+2000 to U+200A, the line and paragraph separators U+2028 and
        // U+2029, and the narrow no-break space U+202F.
        if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) {
            return 3;
        }
    }
    if (b0 == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F) {
        return 3;
    }
    if (b0 == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) {
        return 3;
    }
    return 0;
}

}  // namespace

const StringTools& StringTools::Instance() {
    static const StringTools instance;
    return instance;
}

std::optional<std::string> StringTools::GetFirstMatch(std::string_view text, std::string_view pattern) {
    if (text.empty() || pattern.empty()) {
        return std::nullopt;
    }
    std::match_results<std::string_view::const_iterator> match;
    // Only the leftmost match counts, and an empty one is refused: "a*" on "baa" matches nothing
    // at position 0, so the answer is nullopt although "aa" follows.
    if (!std::regex_search(text.begin(), text.end(), match, MakeRegex(pattern)) || match.length(0) == 0) {
        return std::nullopt;
    }
    return match.str(0);
}

std::optional<std::vector<std::string>> StringTools::GetAllMatchs(std::string_view text,
                                                                  std::string_view pattern) {
    if (text.empty() || pattern.empty()) {
        return std::nullopt;
    }
    // The iterator keeps a pointer to the regex, so it must be a named object that outlives the
    // loop.
    const std::regex regex = MakeRegex(pattern);
    std::vector<std::string> out;
    for (std::regex_iterator<std::string_view::const_iterator> it(text.begin(), text.end(), regex), end;
         it != end; ++it) {
        // Empty matches are kept here, unlike in GetFirstMatch: "a*" on "baa" gives "", "aa" and
        // "".
        out.push_back(it->str(0));
    }
    if (out.empty()) {
        return std::nullopt;
    }
    return out;
}

std::string StringTools::ChangePathFormat(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    return out;
}

std::optional<std::string> StringTools::GetExName(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    // A dot at the very end leaves no extension, so "a." answers nullopt like "a" does, while
    // "a.tar.gz" gives "gz".
    if (dot == std::string_view::npos || dot + 1 == text.size()) {
        return std::nullopt;
    }
    return std::string(text.substr(dot + 1));
}

std::string StringTools::RemoveExName(std::string_view text) {
    // A match of ".+(?=\.)": "." does not cross a line end, so each line is tried on its own.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        const std::size_t dot = line.rfind('.');
        // The pattern needs at least one character before the dot, so a line such as ".txt" is
        // passed over and the next line is tried. "a.tar.gz" gives "a.tar".
        if (dot != std::string_view::npos && dot > 0) {
            return std::string(line.substr(0, dot));
        }
        // After the last line this is one past the text's size, which ends the loop.
        start = end + 1;
    }
    return std::string(text);
}

std::optional<std::string> StringTools::Replace(std::string_view text, std::string_view pattern,
                                                std::string_view replacement) {
    if (text.empty() || pattern.empty()) {
        return std::nullopt;
    }
    std::string out;
    // The replacement follows the ECMAScript format rules: "$1" inserts the first group, "$&" the
    // whole match and "$$" a dollar sign.
    std::regex_replace(std::back_inserter(out), text.begin(), text.end(), MakeRegex(pattern),
                       std::string(replacement));
    return out;
}

std::optional<std::string> StringTools::RemoveReturn(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n') {
            out.push_back(c);
        }
    }
    // Text made only of line ends gives an empty string, not nullopt.
    return out;
}

std::optional<std::vector<std::string>> StringTools::Split(std::string_view text, std::string_view pattern) {
    if (text.empty() || pattern.empty()) {
        return std::nullopt;
    }
    const std::regex regex = MakeRegex(pattern);
    std::vector<std::string> out;
    auto previous = text.begin();
    for (std::regex_iterator<std::string_view::const_iterator> it(text.begin(), text.end(), regex), end;
         it != end; ++it) {
        // Each piece runs from the end of the previous match to the start of this one, so a match
        // at the very start gives an empty piece. Captured groups are not added.
        out.emplace_back(previous, (*it)[0].first);
        previous = (*it)[0].second;
    }
    // The rest is added even when empty: ",a," split at "," gives "", "a" and "".
    out.emplace_back(previous, text.end());
    return out;
}

std::optional<std::vector<std::string>> StringTools::SplitStr(std::string_view text, char separator) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Added unconditionally, so non-empty text gives at least one piece, and "1..2" split at '.'
    // gives "1", "" and "2".
    out.emplace_back(text.substr(start));
    return out;
}

bool StringTools::IsNumber(std::string_view text) {
    // "^\-?[0-9]+(\.[0-9]*)?$", where "$" also matches before one final line feed.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    // At least one digit must stand before the dot: "-5." and "5.25" pass, while ".5", "-" and
    // "+5" fail.
    if (i == digitsStart) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
    }
    return i == text.size();
}

std::string StringTools::Format(std::string_view text, const std::vector<std::string>& args) {
    std::size_t placeholders = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            ++j;
        }
        // Only braces around one or more digits count, so "{}" and "{a}" are left alone. Repeated
        // numbers count each time.
        if (j > i + 1 && j < text.size() && text[j] == '}') {
            ++placeholders;
            i = j;
        }
    }
    std::string out(text);
    // Stops at the shorter of the two counts, so a placeholder without an argument stays in the
    // text: "{0} {1}" with the single argument "x" gives "x {1}".
    for (std::size_t i = 0; i < placeholders && i < args.size(); ++i) {
        ReplaceAll(out, "{" + std::to_string(i) + "}", args[i]);
    }
    return out;
}

// Compares the dot-separated parts as numbers from the left, and the first difference decides:
// "1.10" against "1.9" is true because 10 > 9. Equal versions give false.
bool StringTools::isNeedUpdata(std::string_view version, std::string_view current) {
    if (current.empty()) {
        return true;
    }
    // An empty version is one empty part, which is not a number.
    const std::vector<std::string> mine = SplitStr(version, '.').value_or(std::vector<std::string>{""});
    const std::vector<std::string> theirs = *SplitStr(current, '.');
    const auto part = [](const std::vector<std::string>& parts, std::size_t i) -> std::int32_t {
        if (i >= parts.size()) {
            // A missing part counts as 0, so "1.2" and "1.2.0" are equal.
            return 0;
        }
        const std::optional<std::int32_t> value = NumberText::ParseInt32(parts[i]);
        if (!value) {
            throw GameFrameworkException("Version part is not a whole number: '" + parts[i] + "'.");
        }
        return *value;
    };
    const std::size_t count = std::max(mine.size(), theirs.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Parts are parsed only when reached: "2.x" against "1.0" is decided by 2 > 1 and does not
        // throw, while "1.x" against "1.0" does.
        const std::int32_t a = part(mine, i);
        const std::int32_t b = part(theirs, i);
        if (a > b) {
            return true;
        }
        if (a < b) {
            return false;
        }
    }
    return false;
}

// Cuts before the occurrence of c numbered n, counting from 0: "a.b.c" with '.' gives "a" for 0
// and "a.b" for 1. With fewer occurrences the last one found is the cut, so 5 also gives "a.b". A
// negative n or no occurrence returns the whole text.
std::string StringTools::SubstringIndexOf(std::string_view text, char c, int n) {
    if (n < 0) {
        return std::string(text);
    }
    std::size_t cut = std::string_view::npos;
    std::size_t at = text.find(c);
    for (int seen = 0; at != std::string_view::npos; ++seen) {
        cut = at;
        if (seen == n) {
            break;
        }
        at = text.find(c, at + 1);
    }
    if (cut == std::string_view::npos) {
        return std::string(text);
    }
    return std::string(text.substr(0, cut));
}

std::uint64_t StringTools::String2Unicode(std::string_view text) {
    const Bytes bytes = TextEncoding::Utf16LeBytes(text);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i) {
        // Packs up to eight bytes, that is four UTF-16 units, with the first unit lowest: "AB" is
        // the bytes 41 00 42 00 and gives 0x00420041. Later units are ignored.
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

std::vector<std::uint64_t> StringTools::String2Unicodes(std::string_view text) {
    const std::u16string units = TextEncoding::Utf8ToUtf16(text);
    // One value per UTF-16 unit, so a character outside the basic plane gives two values, its
    // surrogates.
    return std::vector<std::uint64_t>(units.begin(), units.end());
}

// The result is a view into the caller's text, so that text must outlive it. Text of white space
// alone gives an empty view.
std::string_view StringTools::Trim(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t length = WhiteSpaceAt(text, start);
        if (length == 0) {
            break;
        }
        start += length;
    }
    std::size_t end = text.size();
    while (end > start) {
        // Step back over one character (UTF-8 continuation bytes are 10xxxxxx).
        std::size_t begin = end - 1;
        while (begin > start && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) {
            --begin;
        }
        // The white space must fill the whole span stepped over. A space followed by a stray
        // continuation byte has length 1 in a span of 2, so trimming stops there.
        if (WhiteSpaceAt(text, begin) != end - begin) {
            break;
        }
        end = begin;
    }
    return text.substr(start, end - start);
}

}  // namespace GameFramework
