#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Whole-file writes that never leave a half-written file in place, and the moving aside of
// saved files that cannot be read, so that defaults never overwrite them.
class SafeFile {
public:
    // Writes the bytes to a temporary file next to `path`, flushes it to the disk and renames
    // it over `path`. The folder must exist. On failure `path` is untouched, the temporary file
    // is removed and `error` (when given) says why.
    static bool WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string* error = nullptr);
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view text,
                                std::string* error = nullptr);

    // Renames an unreadable file to the first free name of `path` + ".bad", ".bad2", ".bad3", ...
    // and answers the new path; nothing when the file is missing or cannot be renamed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

    // The temporary file that WriteAtomically uses for `path`.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};

}  // namespace engine
