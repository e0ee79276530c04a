/*
 * Reads, writes, lists, moves and deletes files, with file operations first waiting for the saves
 * queued on the writer thread. Whole-file saves such as SaveFile and SaveAllLines meet in
 * WriteWhole, which creates the parent folder and replaces the file through SafeFile; SaveLine
 * appends on its own. Byte and text reads rest on ReadFile, and ReadEnciphered adds decryption. An
 * enciphered file that cannot be read or decrypted is moved aside by SetAside, and if that move
 * fails its path enters a shared set that makes WriteWhole refuse it.
 */
#include "framework/core/FileManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/AsciiText.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SafeFile.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/CLog.h"
#include "framework/core/FilePathHelper.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/MD5Utils.h"
#include "framework/core/SaveWriter.h"
#include "framework/core/StringTools.h"
#include "framework/core/Utility.h"
#include "framework/core/XXTEAHelper.h"

namespace fs = std::filesystem;

namespace GameFramework {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view DropByteOrderMark(std::string_view text) {
    // On text shorter than three bytes substr returns what there is, which then does not match.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    return text;
}

void LogFailure(std::string_view what, const std::string& path, std::string_view why) {
    CLog::Error("FileManager: cannot " + std::string(what) + " " + path + ": " + std::string(why));
}

// Saves queued on the writer thread come first: a read sees them, a write lands after them.
void WaitForQueuedSaves() {
    SaveWriter::Instance().Flush();
}

// Paths of unreadable files that could not be moved aside, compared exactly as spelled. SetAside
// adds them; a later successful SetAside, DelFile or Reset takes them out.
std::set<std::string>& KeptInPlace() {
    static std::set<std::string> kept;
    return kept;
}

// The kept-in-place check comes first, so a refused write neither creates a folder nor touches the
// file. Every failure is logged before false is returned, so callers need not log again.
bool WriteWhole(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (FileManager::IsKeptInPlace(path)) {
        LogFailure("write", path,
                   "it is an unreadable file that could not be set aside, so it is not written over");
        return false;
    }
    if (!FileManager::CheckFileSavePath(path)) {
        return false;
    }
    std::string error;
    if (!engine::SafeFile::WriteAtomically(path, bytes, &error)) {
        LogFailure("write", path, error);
        return false;
    }
    return true;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) {
        return folder + name;
    }
    return folder + "/" + name;
}

// Names of the entries directly inside, files or folders, in name order.
std::vector<std::string> Entries(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a folder that cannot be opened yields no names instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code typeError;
        if (folders ? entry.is_directory(typeError) : entry.is_regular_file(typeError)) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory iteration has no set order, so sorting is what makes the listings repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

using ExtensionFilter = std::function<bool(const std::optional<std::string>&)>;

void Collect(const std::string& folder, const ExtensionFilter& keep, bool recursive,
             std::vector<std::string>& out) {
    for (const std::string& name : Entries(folder, false)) {
        const std::string full = Join(folder, name);
        if (keep(FilePathHelper::GetExName(full))) {
            out.push_back(StringTools::ChangePathFormat(full));
        }
    }
    if (!recursive) {
        return;
    }
    for (const std::string& name : Entries(folder, true)) {
        Collect(Join(folder, name), keep, true, out);
    }
}

std::vector<std::string> Listing(const std::string& folder, const ExtensionFilter& keep, bool recursive) {
    std::vector<std::string> out;
    Collect(folder, keep, recursive, out);
    return out;
}

// Every file below `folder` whose extension is listed in `exts` (`include`) or is not (any letter
// case); `exts` is lowered in place.
std::vector<std::string> ListingByExtensions(const std::string& folder, std::vector<std::string>& exts,
                                             bool include) {
    for (std::string& e : exts) {
        e = engine::AsciiLower(e);
    }
    if (!FileManager::IsDirectoryExists(folder)) {
        LogFailure("list", folder, "no such folder");
        return {};
    }
    return Listing(
        folder,
        [&](const std::optional<std::string>& e) {
            // A file without an extension counts as not listed, so the include listing drops it
            // and the except listing keeps it.
            const bool listed =
                e && std::find(exts.begin(), exts.end(), engine::AsciiLower(*e)) != exts.end();
            return listed == include;
        },
        true);
}

// Works from the bottom up, so a folder holding nothing but empty folders goes too. True means
// that `folder` itself was removed; one file anywhere below keeps every folder above it.
bool RemoveEmpty(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return false;
    }
    bool subfolderLeft = false;
    bool fileLeft = false;
    // Gathered first, so that nothing is removed while the iterator is still walking the folder.
    std::vector<fs::path> subfolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code typeError;
        if (entry.is_directory(typeError)) {
            subfolders.push_back(entry.path());
        } else {
            fileLeft = true;
        }
    }
    if (ec) {
        return false;
    }
    for (const fs::path& sub : subfolders) {
        // The loop does not stop at a subfolder that stays, so its empty siblings are still
        // removed.
        if (!RemoveEmpty(sub)) {
            subfolderLeft = true;
        }
    }
    if (subfolderLeft || fileLeft) {
        return false;
    }
    return fs::remove(folder, ec) && !ec;
}

// Deletes files, then subfolders, then the folder itself, which must be empty by then. The first
// failure is logged and ends the whole run, leaving what was not reached yet in place.
bool DeleteTree(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        // A link to a folder is sorted with the files, so the link is removed and the folder it
        // points to is not entered.
        std::error_code typeError;
        (entry.is_directory(typeError) && !entry.is_symlink(typeError) ? folders : files)
            .push_back(entry.path());
    }
    if (ec) {
        LogFailure("list", folder.string(), ec.message());
        return false;
    }
    for (const fs::path& file : files) {
        std::error_code ignored;
        // Read-only files are made writable first, as they would be on a system that refuses to
        // delete them otherwise.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
        // remove returns false without an error when the entry is already gone, and that counts as
        // done.
        if (!fs::remove(file, ec) && ec) {
            LogFailure("delete", file.string(), ec.message());
            return false;
        }
    }
    for (const fs::path& sub : folders) {
        if (!DeleteTree(sub)) {
            return false;
        }
    }
    if (!fs::remove(folder, ec) && ec) {
        LogFailure("delete", folder.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace

TOWER_REGISTER_RESET(FileManager, [] { FileManager::Reset(); })

void FileManager::Reset() {
    KeptInPlace().clear();
}

bool FileManager::IsKeptInPlace(const std::string& path) {
    return KeptInPlace().contains(path);
}

const FileManager& FileManager::Instance() {
    static const FileManager instance;
    return instance;
}

// Makes sure the folder part of `path` exists. "save/a.dat" needs "save", while "a.dat" and
// "/a.dat" have no folder to create and pass at once. A backslash is looked for only when the path
// has no "/".
bool FileManager::CheckFileSavePath(const std::string& path) {
    WaitForQueuedSaves();
    std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        cut = path.rfind('\\');
    }
    if (cut == std::string::npos || cut == 0) {
        return true;
    }
    return CheckDirection(path.substr(0, cut));
}

// A missing, an unreadable and an empty file all give ""; callers that must tell them apart use
// ReadFile.
std::string FileManager::ReadFileText(const std::string& path, bool /*useUtf8*/) {
    WaitForQueuedSaves();
    const std::optional<Bytes> bytes = ReadFileBytes(path);
    if (!bytes) {
        return {};
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return std::string(DropByteOrderMark(text));
}

// Only a path that is not an existing regular file gives nullopt. A file that exists but cannot be
// read is split as empty text.
std::optional<std::vector<std::string>> FileManager::ReadAllLines(const std::string& path) {
    WaitForQueuedSaves();
    if (!IsFileExists(path)) {
        return std::nullopt;
    }
    return Utility::Text::SplitToLines(ReadFileText(path));
}

std::optional<std::vector<std::string>> FileManager::ReadSavedLines(const std::string& path) {
    WaitForQueuedSaves();
    if (!IsFileExists(path)) {
        return std::nullopt;
    }
    std::string text = ReadFileText(path);
    // SaveLine ends each line with a break, so a tail without one is taken as an unfinished
    // append. "a\nb\ncut" has its last break at 3, so 4 characters are kept and "cut" is dropped;
    // with no break at all nothing is kept.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        const std::size_t cut = text.find_last_of("\r\n");
        const std::size_t kept = cut == std::string::npos ? 0 : cut + 1;
        CLog::Warning("FileManager: the last line of " + path +
                      " has no line break (cut off); dropped: " + text.substr(kept));
        text.resize(kept);
    }
    return Utility::Text::SplitToLines(text);
}

FileManager::ReadResult FileManager::ReadFile(const std::string& path) {
    WaitForQueuedSaves();
    ReadResult result;
    std::string content;
    switch (engine::SafeFile::ReadWhole(path, content, &result.error)) {
        // Missing leaves the result as constructed and logs nothing, unlike Unreadable.
        case engine::SafeFile::ReadStatus::Missing:
            break;
        case engine::SafeFile::ReadStatus::Read:
            result.status = ReadResult::Status::Read;
            result.bytes.assign(content.begin(), content.end());
            break;
        case engine::SafeFile::ReadStatus::Unreadable:
            result.status = ReadResult::Status::Unreadable;
            LogFailure("read", path, result.error);
            break;
    }
    return result;
}

// Folds missing and unreadable into nullopt. An empty file still gives an empty vector, so test
// the optional and not the size.
std::optional<Bytes> FileManager::ReadFileBytes(const std::string& path) {
    WaitForQueuedSaves();
    ReadResult read = ReadFile(path);
    if (read.status != ReadResult::Status::Read) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

// Gives 0 both for an empty file and for one whose size cannot be had.
std::int64_t FileManager::GetFileSize(const std::string& path) {
    WaitForQueuedSaves();
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

bool FileManager::IsFileExists(const std::string& path) {
    WaitForQueuedSaves();
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileManager::IsDirectoryExists(const std::string& path) {
    WaitForQueuedSaves();
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Moves an unreadable file out of the way so that a later save cannot destroy it, and returns its
// new path. If the move fails, the path is blocked for WriteWhole instead.
std::optional<std::string> FileManager::SetAside(const std::string& path, std::string_view reason) {
    WaitForQueuedSaves();
    const std::optional<fs::path> aside = engine::SafeFile::MoveAside(path);
    if (!aside) {
        CLog::Error("FileManager: " + path + " is unreadable (" + std::string(reason) +
                    ") and could not be set aside; it is not written over");
        KeptInPlace().insert(path);
        return std::nullopt;
    }
    // The path is free again, so a block left by an earlier failed move is lifted.
    KeptInPlace().erase(path);
    CLog::Error("FileManager: " + path + " is unreadable (" + std::string(reason) + "); kept as " +
                aside->string());
    return aside->string();
}

FileManager::EncipheredText FileManager::ReadEnciphered(const std::string& path, std::string_view key) {
    WaitForQueuedSaves();
    EncipheredText result;
    // Saved files are read once at start: what killed saves left beside them goes now.
    engine::SafeFile::RemoveStaleTemporaries(path);
    const ReadResult read = ReadFile(path);
    // No file is an ordinary outcome: nothing is logged or moved, and the status stays Missing
    // because `result` is returned as constructed.
    if (read.status == ReadResult::Status::Missing) {
        return result;
    }
    if (read.status == ReadResult::Status::Unreadable) {
        result.status = EncipheredText::Status::Unreadable;
        result.error = read.error;
        SetAside(path, result.error);
        return result;
    }
    // A failed decryption is handled like a failed read: the enciphered bytes are moved aside as
    // they are, and the caller gets the Unreadable status with empty text.
    const std::optional<Bytes> plain = XXTEAHelper::Decrypt(read.bytes, key);
    if (!plain) {
        result.status = EncipheredText::Status::Unreadable;
        result.error = std::string(XXTEAHelper::kDecryptFailure);
        SetAside(path, result.error);
        return result;
    }
    result.status = EncipheredText::Status::Read;
    result.text = TextEncoding::GetString(*plain);
    return result;
}

// Reads what SaveFileByEncrypt and EncryptFile write, since all three use the same key.
// ReadGameData differs only in its key. Calling the wrong one matters, because a failed decryption
// moves the file away. Both return "" on any failure.
std::string FileManager::ReadFilByEncrypt(const std::string& path) {
    WaitForQueuedSaves();
    return ReadEnciphered(path, BuildSettings::QRXKey).text;
}

std::string FileManager::ReadGameData(const std::string& path) {
    WaitForQueuedSaves();
    return ReadEnciphered(path, BuildSettings::EncryptKey).text;
}

// Works on bytes in memory, so there are no queued saves to wait for and a failure moves no file.
std::optional<std::string> FileManager::DecryptString(std::span<const std::uint8_t> bytes) {
    const std::optional<Bytes> plain = XXTEAHelper::Decrypt(bytes, BuildSettings::QRXKey);
    if (!plain) {
        return std::nullopt;
    }
    return TextEncoding::GetString(*plain);
}

bool FileManager::SaveFile(const std::string& path, std::string_view text, bool /*useUtf8*/) {
    WaitForQueuedSaves();
    return WriteWhole(path, AsBytes(text));
}

// `encoding` has no effect: the bytes of `text` are written as they are, just as in SaveFile.
bool FileManager::SaveFileByCode(const std::string& path, std::string_view text, FileEncoding /*encoding*/) {
    WaitForQueuedSaves();
    return WriteWhole(path, AsBytes(text));
}

// Appends one line and its break without rewriting the file. ReadSavedLines is its counterpart and
// drops a last line that was cut short.
bool FileManager::SaveLine(const std::string& path, std::string_view text) {
    WaitForQueuedSaves();
    if (!CheckFileSavePath(path)) {
        return false;
    }
    // O_APPEND puts each write at the current end of the file, and O_RDWR is needed because the
    // last byte is read back below.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("append to", path, std::strerror(errno));
        return false;
    }
    std::string line;
    // A last line cut off by a kill or a short write is ended first, so it is not glued to this one.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // Starting from a line break means that an empty file, or a failed read of the last byte, adds
    // no blank line.
    char last = '\n';
    // If the file ends in "ab" and `text` is "cd", "\ncd\n" is written, which leaves "ab" and "cd"
    // on separate lines.
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') {
        line += '\n';
    }
    line += text;
    line += '\n';
    // One write call, so the line lands whole or not at all in ordinary conditions; the rest of a
    // short write follows.
    const char* data = line.data();
    std::size_t left = line.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        // A signal that interrupts the call before anything is written is no failure, so the same
        // bytes are tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            LogFailure("append to", path, written < 0 ? std::strerror(errno) : "nothing written");
            ok = false;
            break;
        }
        // After a short write of 5 out of 12 bytes, the next round sends the remaining 7.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ::close(fd);
    return ok;
}

// The last line gets its break too, so ReadSavedLines does not take it for a cut-off one. {"a",
// "b"} becomes "a\nb\n", and no lines give an empty file.
bool FileManager::SaveAllLines(const std::string& path, std::span<const std::string> lines) {
    WaitForQueuedSaves();
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return WriteWhole(path, AsBytes(text));
}

bool FileManager::SaveFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    WaitForQueuedSaves();
    return WriteWhole(path, bytes);
}

bool FileManager::SaveFileByEncrypt(const std::string& path, std::string_view text, bool /*flag*/) {
    WaitForQueuedSaves();
    return WriteWhole(path, XXTEAHelper::Encrypt(AsBytes(text), BuildSettings::QRXKey));
}

// Replaces the file with its enciphered form. Nothing marks a file as done, so a second call
// enciphers the result again.
bool FileManager::EncryptFile(const std::string& path) {
    WaitForQueuedSaves();
    const std::optional<Bytes> bytes = ReadFileBytes(path);
    if (!bytes) {
        return false;
    }
    return WriteWhole(path, XXTEAHelper::Encrypt(*bytes, BuildSettings::QRXKey));
}

// Puts a 32-byte header in front of the file and leaves the content itself unenciphered: 100 bytes
// become 132. The header is made from the MD5 of the content as it was before the call, so a
// second call adds another header over the first.
bool FileManager::EncryptAssetBundle(const std::string& path) {
    WaitForQueuedSaves();
    auto fail = [&](std::string_view why) {
        engine::Log::Error("加密文件错误：" + path);
        engine::Log::Error("异常信息：" + std::string(why));
        return false;
    };
    std::uint64_t size = 0;
    const std::optional<std::string> digest = MD5Utils::MD5File(path, size);
    if (!digest) {
        return fail("cannot read the file");
    }
    const std::optional<Bytes> previous = ReadFileBytes(path);
    if (!previous) {
        return fail("cannot read the file");
    }
    // 32 is the length of an MD5 digest in hexadecimal. The loop copies the digest's characters
    // from the end, so one ending in "9f" starts the block with 'f', '9'.
    Bytes block(32);
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<std::uint8_t>((*digest)[digest->size() - 1 - i]);
    }
    const Bytes cipher = XXTEAHelper::Encrypt(block, BuildSettings::QRXKey);
    // Only the first 32 bytes of the cipher are kept, so the header has a fixed length; the cipher
    // must be at least that long.
    Bytes content(cipher.begin(), cipher.begin() + 32);
    content.insert(content.end(), previous->begin(), previous->end());
    std::string error;
    if (!engine::SafeFile::WriteAtomically(path, content, &error)) {
        return fail(error);
    }
    return true;
}

// Holds the whole file in memory and writes through WriteWhole, so the target's folder is created
// if needed and a blocked target is refused.
bool FileManager::CopyFile(const std::string& source, const std::string& target) {
    WaitForQueuedSaves();
    const std::optional<Bytes> bytes = ReadFileBytes(source);
    if (!bytes) {
        return false;
    }
    return WriteWhole(target, *bytes);
}

bool FileManager::MoveFile(const std::string& source, const std::string& target) {
    WaitForQueuedSaves();
    if (!IsFileExists(source)) {
        return false;
    }
    std::error_code ec;
    // A rename replaces the target in one step.
    fs::rename(source, target, ec);
    // A rename cannot cross file systems, so the file is copied instead, and the source is deleted
    // only once the copy has succeeded.
    if (ec == std::errc::cross_device_link) {
        if (!CopyFile(source, target)) {
            return false;
        }
        // This sets `ec` anew, so the check below reports a failed delete and not the failed
        // rename.
        fs::remove(source, ec);
    }
    if (ec) {
        LogFailure("move", source + " to " + target, ec.message());
        return false;
    }
    return true;
}

// True when the folder exists afterwards, whether or not it had to be made. Missing parents are
// created along with it.
bool FileManager::CheckDirection(const std::string& path) {
    WaitForQueuedSaves();
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return true;
    }
    fs::create_directories(path, ec);
    if (ec) {
        LogFailure("create the folder", path, ec.message());
        return false;
    }
    return true;
}

void FileManager::DelFile(const std::string& path) {
    WaitForQueuedSaves();
    if (!IsFileExists(path)) {
        return;
    }
    std::error_code ec;
    if (!fs::remove(path, ec) && ec) {
        LogFailure("delete", path, ec.message());
        return;
    }
    // With the file gone there is nothing left to protect, so the path may be written again.
    KeptInPlace().erase(path);
}

// Removes the folder with its content in one library call. DelDir does so step by step and makes
// files writable first, while DeletDir empties the folder but keeps it.
void FileManager::DelFolder(const std::string& path) {
    WaitForQueuedSaves();
    if (!IsDirectoryExists(path)) {
        return;
    }
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        LogFailure("delete", path, ec.message());
    }
}

void FileManager::DelDir(const std::string& path) {
    WaitForQueuedSaves();
    if (IsDirectoryExists(path)) {
        DeleteTree(path);
    }
}

void FileManager::DeletDir(const std::string& path) {
    WaitForQueuedSaves();
    if (!IsDirectoryExists(path)) {
        return;
    }
    std::error_code ec;
    // The entries are collected before any is deleted, so the iterator does not walk a folder that
    // is changing.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, ec)) {
        entries.push_back(entry.path());
    }
    for (const fs::path& entry : entries) {
        // `ec` carries a failure of the listing or of the previous delete, so the first failure
        // ends the loop and the remaining entries stay.
        if (ec) {
            break;
        }
        fs::remove_all(entry, ec);
    }
    if (ec) {
        CLog::Log("删除文件夹发生异常=" + ec.message());
    }
}

bool FileManager::RemoveEmptyDirectory(const std::string& path) {
    WaitForQueuedSaves();
    // An empty name is the one input that throws; a missing folder just gives false.
    if (path.empty()) {
        throw GameFrameworkException("Directory name is invalid.");
    }
    return RemoveEmpty(path);
}

bool FileManager::MoveFolder(const std::string& source, const std::string& target) {
    WaitForQueuedSaves();
    if (!IsDirectoryExists(source)) {
        return false;
    }
    // Creating the target also creates its parents, which the rename needs.
    if (!CheckDirection(target)) {
        return false;
    }
    std::error_code ec;
    // Removing the target again clears the place for the rename. It fails on a folder with
    // content, so an existing target is neither merged nor replaced.
    fs::remove(target, ec);
    if (!ec) {
        fs::rename(source, target, ec);
    }
    if (ec) {
        LogFailure("move the folder", source + " to " + target, ec.message());
        return false;
    }
    return true;
}

// nullopt means that `path` is no folder; a folder without subfolders gives an empty list.
std::optional<std::vector<std::string>> FileManager::GetSubFolders(const std::string& path) {
    WaitForQueuedSaves();
    if (!IsDirectoryExists(path)) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const std::string& name : Entries(path, true)) {
        out.push_back(StringTools::ChangePathFormat(Join(path, name)));
    }
    return out;
}

// Looks at the folder itself only and compares the extension exactly, letter case included. A
// missing folder gives an empty list, not a failure.
std::vector<std::string> FileManager::GetSubFiles(const std::string& path, std::string_view ext) {
    WaitForQueuedSaves();
    return Listing(
        path, [&](const std::optional<std::string>& e) { return e == ext; }, false);
}

std::vector<std::string> FileManager::GetSubFilesExcept(const std::string& path, std::string_view ext) {
    WaitForQueuedSaves();
    // A file without an extension differs from any `ext`, so it is listed.
    return Listing(
        path, [&](const std::optional<std::string>& e) { return e != ext; }, false);
}

std::optional<std::vector<std::string>> FileManager::GetAllFiles(const std::string& path,
                                                                 std::string_view ext) {
    WaitForQueuedSaves();
    if (!IsDirectoryExists(path)) {
        return std::nullopt;
    }
    const std::string lowered = engine::AsciiLower(ext);
    return Listing(
        path,
        [&](const std::optional<std::string>& e) {
            // An empty `ext` lets every file through, even one without an extension; otherwise
            // letter case does not matter.
            return ext.empty() || (e && engine::AsciiLower(*e) == lowered);
        },
        true);
}

// Unlike GetAllFiles, this compares letter case as well, so a file whose extension differs from
// `ext` only in case is still listed.
std::optional<std::vector<std::string>> FileManager::GetAllFilesExcept(const std::string& path,
                                                                       std::string_view ext) {
    WaitForQueuedSaves();
    if (!IsDirectoryExists(path)) {
        return std::nullopt;
    }
    return Listing(
        path, [&](const std::optional<std::string>& e) { return e != ext; }, true);
}

// The caller's `exts` come back in lower case. A missing folder is logged and gives an empty list,
// where GetAllFiles returns nullopt.
std::vector<std::string> FileManager::GetAllFilesIncludeList(const std::string& path,
                                                             std::vector<std::string>& exts) {
    WaitForQueuedSaves();
    return ListingByExtensions(path, exts, true);
}

// The complement of GetAllFilesIncludeList: for the same folder and extensions, each file found is
// in exactly one of the two lists.
std::vector<std::string> FileManager::GetAllFilesExceptList(const std::string& path,
                                                            std::vector<std::string>& exts) {
    WaitForQueuedSaves();
    return ListingByExtensions(path, exts, false);
}

}  // namespace GameFramework
