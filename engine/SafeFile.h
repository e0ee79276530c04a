#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Whole-file reads that never throw, whole-file writes that never leave a half-written file in
// place, and the moving aside of saved files that cannot be read, so that defaults never
// overwrite them.
class SafeFile {
public:
    enum class ReadStatus {
        Missing,     // nothing at the path
        Read,        // `out` holds the whole file
        Unreadable,  // something is there but cannot be read: a folder, no permission, an I/O error
    };
    // Reads the whole file into `out`; `error` (when given) says why it is Unreadable.
    static ReadStatus ReadWhole(const std::filesystem::path& path, std::string& out,
                                std::string* error = nullptr);

    // Writes the bytes to a temporary file of its own next to `path` (TemporaryPrefix + the
    // process id and a number, so that writers never share one), flushes it to the disk, renames
    // it over `path` and flushes the folder, so that the new name survives a power cut. The folder
    // must exist. On failure the temporary file is removed and `error` (when given) says why,
    // naming the temporary file when the rename failed; `path` is untouched, unless only the
    // folder's flush failed after the rename (the error says so).
    static bool WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string* error = nullptr);
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view text,
                                std::string* error = nullptr);

    // Removes the temporary files of `path` left by writers that no longer run (a crash or a kill
    // during a save); those of running processes stay. Answers how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

    // Renames an unreadable file to the first free name of `path` + ".bad", ".bad2", ".bad3", ...
    // and answers the new path; nothing when the file is missing or cannot be renamed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

    // What every temporary file of `path` begins with: `path` + ".tmp.".
    static std::filesystem::path TemporaryPrefix(const std::filesystem::path& path);
};

}  // namespace engine
