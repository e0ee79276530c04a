#include "framework/core/FilePathHelper.h"

#include <vector>

namespace GameFramework {
namespace {

// Start offsets of the characters of a UTF-8 text (patterns work on characters, not bytes).
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    return starts;
}

// Where "(?<=S[^S]+.)[^S.]+$" first matches for the separator S, or npos.
std::size_t ExtensionStart(std::string_view path, char separator) {
    const std::vector<std::size_t> starts = CharacterStarts(path);
    // The match runs to the end over characters that are neither the separator nor a dot.
    std::size_t tail = starts.size();
    while (tail > 0 && path[starts[tail - 1]] != separator && path[starts[tail - 1]] != '.') {
        --tail;
    }
    const std::size_t firstSeparator = path.find(separator);
    for (std::size_t k = tail; k < starts.size(); ++k) {
        // Behind: the separator, one or more other characters, then any character but a line feed.
        if (k < 2 || path[starts[k - 1]] == '\n' || path[starts[k - 2]] == separator) {
            continue;
        }
        if (firstSeparator != std::string_view::npos && firstSeparator < starts[k - 2]) {
            return starts[k];
        }
    }
    return std::string_view::npos;
}

// Where "(?<=S)[^S]+$" matches, or npos.
std::size_t LastElementStart(std::string_view path, char separator) {
    const std::size_t at = path.rfind(separator);
    if (at == std::string_view::npos || at + 1 == path.size()) {
        return std::string_view::npos;
    }
    return at + 1;
}

std::optional<std::string> FromEarlier(std::string_view path, std::size_t a, std::size_t b) {
    const std::size_t start = std::min(a, b);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(path.substr(start));
}

}  // namespace

std::optional<std::string> FilePathHelper::GetExName(std::string_view path) {
    return FromEarlier(path, ExtensionStart(path, '\\'), ExtensionStart(path, '/'));
}

std::optional<std::string> FilePathHelper::GetFileName(std::string_view path) {
    return FromEarlier(path, LastElementStart(path, '\\'), LastElementStart(path, '/'));
}

std::optional<std::string> FilePathHelper::GetTableName(std::string_view path) {
    for (std::size_t at = path.find('\\'); at != std::string_view::npos; at = path.find('\\', at + 1)) {
        std::size_t end = at + 1;
        while (end < path.size() && path[end] != '\\' && path[end] != '.') {
            ++end;
        }
        if (end > at + 1 && end < path.size() && path[end] == '.') {
            return std::string(path.substr(at + 1, end - at - 1));
        }
    }
    return std::nullopt;
}

std::optional<std::string> FilePathHelper::GetPackName(std::string_view path) {
    const std::size_t at = path.rfind('\\');
    if (at == std::string_view::npos || at + 1 == path.size()) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(at + 1);
    if (rest.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(rest);
}

std::string FilePathHelper::RemoveExName(std::string_view path) {
    std::size_t start = 0;
    while (start < path.size() && path[start] == '.') {
        ++start;
    }
    const std::size_t dot = path.find('.', start);
    if (start == path.size() || dot == std::string_view::npos) {
        return std::string(path);
    }
    return std::string(path.substr(start, dot - start));
}

}  // namespace GameFramework
