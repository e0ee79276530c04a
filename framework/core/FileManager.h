#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/TextEncoding.h"

namespace GameFramework {

enum class FileEncoding {
    UTF8,     // UTF-8 without byte-order mark
    Default,  // the system's default text encoding, which is UTF-8 here
};

// Local files and folders, read and written whole. Paths are texts; the folder of a path is what
// comes before its last "/" (or, without one, its last backslash).
//
// Saves write a temporary file and rename it into place, so a failed or interrupted save leaves
// the old file; they answer false and log an error line when the file system refuses. Enciphered
// reads that do not decipher move the file aside (see SetAside) rather than let a caller's
// defaults overwrite it.
class FileManager {
public:
    // The operations keep no state but the files kept in place (SetAside); the instance exists for
    // callers that reach it this way.
    static const FileManager& Instance();

    // Creates the folder of `path` with its missing parents.
    static bool CheckFileSavePath(const std::string& path);

    struct ReadResult {
        enum class Status { Missing, Read, Unreadable };
        Status status = Status::Missing;
        Bytes bytes;        // the file when Read
        std::string error;  // why it is Unreadable
    };
    // Reads never throw. Something at the path that cannot be read (a folder, no permission, an
    // I/O error) is Unreadable, with an error line.
    static ReadResult ReadFile(const std::string& path);

    // Reads; a missing file is no error, an unreadable one reads as missing after its error line. A
    // UTF-8 byte-order mark is dropped from texts.
    static std::string ReadFileText(const std::string& path, bool useUtf8 = true);
    static std::optional<std::vector<std::string>> ReadAllLines(const std::string& path);
    // The lines that SaveLine appended. A last line without its line break was cut off (a kill
    // or a short write) and is dropped with a warning.
    static std::optional<std::vector<std::string>> ReadSavedLines(const std::string& path);
    static std::optional<Bytes> ReadFileBytes(const std::string& path);
    static std::int64_t GetFileSize(const std::string& path);
    static bool IsFileExists(const std::string& path);
    static bool IsDirectoryExists(const std::string& path);

    // The text of a file enciphered under the build's 8-character key; "" when the file is
    // missing, and "" when it does not decipher (the file is then set aside).
    static std::string ReadFilByEncrypt(const std::string& path);
    // The same under the 6-character key of the local text store.
    static std::string ReadGameData(const std::string& path);
    // Bytes deciphered under the 8-character key; nothing when they do not decipher.
    static std::optional<std::string> DecryptString(std::span<const std::uint8_t> bytes);

    struct EncipheredText {
        enum class Status { Missing, Read, Unreadable };
        Status status = Status::Missing;
        std::string text;   // the deciphered text when Read
        std::string error;  // why it is Unreadable
    };
    // Reads an enciphered file under `key`; an unreadable one is set aside. The temporary files
    // that killed saves of the file left are removed first.
    static EncipheredText ReadEnciphered(const std::string& path, std::string_view key);

    // Keeps an unreadable saved file next to itself under a new name (path + ".bad", ".bad2",
    // ...) and logs an error line with `reason`; answers the new path. A file that cannot be
    // moved stays kept in place: every save over it is refused until it is deleted.
    static std::optional<std::string> SetAside(const std::string& path, std::string_view reason);
    // True for a damaged file that SetAside could not move.
    static bool IsKeptInPlace(const std::string& path);
    // The state at start-up: no file kept in place.
    static void Reset();

    // Writes (each replaces the whole file, except SaveLine). A file kept in place is not written
    // over (error line, false).
    static bool SaveFile(const std::string& path, std::string_view text, bool useUtf8 = true);
    static bool SaveFileByCode(const std::string& path, std::string_view text, FileEncoding encoding);
    // Appends the text and a line feed. Appending never rewrites what is there, so it is done in
    // place rather than through a temporary copy of the whole file. A file whose last line was cut
    // off gets its line break first, so the new line stands on its own.
    static bool SaveLine(const std::string& path, std::string_view text);
    static bool SaveAllLines(const std::string& path, std::span<const std::string> lines);
    static bool SaveFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    // Enciphers the text under the 8-character key; `flag` has no effect.
    static bool SaveFileByEncrypt(const std::string& path, std::string_view text, bool flag = false);
    // Replaces the file's bytes by their cipher bytes; false for a missing file.
    static bool EncryptFile(const std::string& path);
    // Puts a 32-byte header before a bundle file: the first 32 cipher bytes of its MD5 digest text
    // taken backwards. A failure logs "加密文件错误：" + path and "异常信息：" + why, and leaves the
    // file as it was.
    static bool EncryptAssetBundle(const std::string& path);
    static bool CopyFile(const std::string& source, const std::string& target);
    // Replaces an existing target.
    static bool MoveFile(const std::string& source, const std::string& target);

    // Folders and deletion.
    static bool CheckDirection(const std::string& path);
    static void DelFile(const std::string& path);
    static void DeleteFile(const std::string& path) { DelFile(path); }
    static void DelFolder(const std::string& path);
    static void DelDir(const std::string& path);
    // Empties the folder and keeps it; a failure logs "删除文件夹发生异常=" + why and stops.
    static void DeletDir(const std::string& path);
    // Removes the folder when nothing but empty folders is below it. An empty path throws
    // GameFrameworkException "Directory name is invalid.".
    static bool RemoveEmptyDirectory(const std::string& path);
    // Moves the folder to `target`, which must be missing or empty.
    static bool MoveFolder(const std::string& source, const std::string& target);

    // Listings: paths with "/" for backslashes; a folder's own files first (by name), then the
    // results of its subfolders (by name). Extensions come from FilePathHelper::GetExName.
    static std::optional<std::vector<std::string>> GetSubFolders(const std::string& path);
    static std::vector<std::string> GetSubFiles(const std::string& path, std::string_view ext);
    static std::vector<std::string> GetSubFilesExcept(const std::string& path, std::string_view ext);
    // Every file below; only those with the extension (any letter case) when `ext` is not empty.
    static std::optional<std::vector<std::string>> GetAllFiles(const std::string& path, std::string_view ext);
    static std::optional<std::vector<std::string>> GetAllFilesExcept(const std::string& path,
                                                                     std::string_view ext);
    // `exts` is turned to lower case in place first. The folder must exist (else an error line and
    // an empty list).
    static std::vector<std::string> GetAllFilesIncludeList(const std::string& path,
                                                           std::vector<std::string>& exts);
    static std::vector<std::string> GetAllFilesExceptList(const std::string& path,
                                                          std::vector<std::string>& exts);
};

}  // namespace GameFramework
