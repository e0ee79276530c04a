#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace GameFramework {

// Parts taken out of a path, each the first match of a fixed pattern (written out by hand, as the
// patterns look behind). Nothing when the pattern finds nothing.
class FilePathHelper {
public:
    // The extension of the last path element: "(?<=\\[^\\]+.)[^\\.]+$|(?<=/[^/]+.)[^/.]+$".
    // Like the pattern, a name without a dot in a subfolder answers the name itself.
    static std::optional<std::string> GetExName(std::string_view path);
    // The last path element: "(?<=\\)[^\\]+$|(?<=/)[^/]+$".
    static std::optional<std::string> GetFileName(std::string_view path);
    // The name without extension after a backslash: "(?<=\\)[^\\\.]+(?=\.)".
    static std::optional<std::string> GetTableName(std::string_view path);
    // The last element after a backslash, when it has no dot: "(?<=\\)[^\\\.]+$".
    static std::optional<std::string> GetPackName(std::string_view path);
    // The text before the first dot ("[^\.]+(?=\.)"), or the path itself.
    static std::string RemoveExName(std::string_view path);
};

}  // namespace GameFramework
