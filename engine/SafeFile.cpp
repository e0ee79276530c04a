/*
 * Reads whole files and replaces them so that an interrupted write leaves the target's old content
 * in place. New bytes go to a temporary file beside the target, are flushed, and take the target's
 * name by a rename, after which the folder is flushed too. The temporary's name carries the
 * writer's process id, which the cleanup reads back to spare files whose writer still runs. A file
 * can also be moved aside under a free name, which keeps its content.
 */
#include "engine/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Reads errno as it stands, so call it before anything else that may change it, such as close().
std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// write() may take only part of the data: if 6 of 10 bytes go out, the next round starts at byte 6
// with 4 left. An interrupted call is repeated. With size 0 nothing is written and the result is
// true. On false, errno still tells why.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Opens a temporary file that no other writer has, in this process or another.
int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
    // Shared by all threads, so two writers of the same path in this process draw different
    // numbers. The process id in the prefix separates processes.
    static std::atomic<unsigned> counter{0};
    const std::string prefix = SafeFile::TemporaryPrefix(path).string() + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = prefix + std::to_string(counter.fetch_add(1));
        // O_EXCL makes the open fail when the name exists, for instance one left by an earlier
        // process with the same id. Only that case tries the next number; another error returns at
        // once with errno set for the caller.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Flushes the folder's entries, so that a rename in it reaches the disk. File systems that cannot
// flush a folder say so with EINVAL; they keep their entries by other means.
bool SyncFolder(const std::filesystem::path& folder, std::string& why) {
    // The parent path of a bare name such as "save.dat" is empty, which stands for the current
    // folder.
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = ErrnoText(dir.string());
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) {
        why = ErrnoText(dir.string());
    }
    ::close(fd);
    return ok;
}

// The process id in a temporary file's name after the prefix ("<pid>.<n>"), or 0.
pid_t WriterOf(std::string_view rest) {
    // "412.7" gives 412, while "412", ".7" and "x.7" give 0. What follows the dot is not checked.
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0) {
        return 0;
    }
    long pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dot, pid);
    if (ec != std::errc() || end != rest.data() + dot || pid <= 0) {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

}  // namespace

// Appends to the file name, so "save.dat" becomes "save.dat.tmp." in the same folder. Staying
// there keeps the later rename within one folder. RemoveStaleTemporaries() matches on this same
// prefix, so both change together.
std::filesystem::path SafeFile::TemporaryPrefix(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp.";
    return temp;
}

// A missing file is told apart from an unreadable one and leaves `error` untouched. In either case
// `out` ends up empty. An empty file counts as Read.
SafeFile::ReadStatus SafeFile::ReadWhole(const std::filesystem::path& path, std::string& out,
                                         std::string* error) {
    out.clear();
    auto fail = [&](std::string why) {
        out.clear();
        if (error) {
            *error = std::move(why);
        }
        return ReadStatus::Unreadable;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return ReadStatus::Missing;
        }
        return fail(ErrnoText(path.string()));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // The text is taken before close(), which may overwrite errno.
        const std::string why = ErrnoText(path.string());
        ::close(fd);
        return fail(why);
    }
    // Opening a folder read-only succeeds, so the type has to be checked here.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(path.string() + ": " + (S_ISDIR(info.st_mode) ? "is a folder" : "is no file"));
    }
    // Only a size hint: the loop reads until read() returns 0, so a file that grows or shrinks
    // meanwhile is still read to its end.
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const std::string why = ErrnoText(path.string());
            ::close(fd);
            return fail(why);
        }
        if (got == 0) {
            break;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadStatus::Read;
}

bool SafeFile::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                               std::string* error) {
    std::filesystem::path temp;
    // A non-empty `temp` means that this call owns a temporary file, which a failure must delete.
    auto fail = [&](std::string why) {
        if (!temp.empty()) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
        }
        if (error) {
            *error = std::move(why);
        }
        return false;
    };

    const int fd = OpenTemporary(path, temp);
    if (fd < 0) {
        const std::string why = ErrnoText(temp.string());
        // No file was created, and the last name tried may belong to another writer, so it must
        // not be deleted.
        temp.clear();
        return fail(why);
    }
    std::string why;
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // Flushed before the rename, so a power loss leaves either the old or the new file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
    }
    if (!ok) {
        why = ErrnoText(temp.string());
    }
    // The descriptor is closed even after a failure, but a close error is reported only when
    // nothing failed earlier, so the first cause is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText(temp.string());
    }
    if (!ok) {
        return fail(why);
    }

    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        return fail("cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message());
    }
    // After the rename the temporary name no longer exists, so a failure from here on has nothing
    // to delete.
    temp.clear();
    // False from here differs from the earlier failures: `path` already holds the new content, and
    // only its survival of a power loss is uncertain.
    if (!SyncFolder(path.parent_path(), why)) {
        return fail(path.string() + " is written, but its folder did not reach the disk: " + why);
    }
    return true;
}

bool SafeFile::WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return WriteAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        error);
}

int SafeFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
    // For "save.dat" this is "save.dat.tmp.", so in "save.dat.tmp.412.7" the part handed to
    // WriterOf() is "412.7". The legacy name lacks the last dot and is compared separately, with
    // no writer to ask about.
    const std::string prefix = TemporaryPrefix(path).filename().string();
    // The single temporary name that earlier builds used.
    const std::string legacy = path.filename().string() + ".tmp";
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code ec;
    int removed = 0;
    // Stepped with error codes: a folder that changes or fails under the walk ends it, never throws.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name != legacy) {
            if (!name.starts_with(prefix)) {
                continue;
            }
            const pid_t writer = WriterOf(std::string_view(name).substr(prefix.size()));
            // A name of another form, this process's own, or one whose writer still runs stays.
            if (writer == 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno == EPERM) {
                continue;
            }
        }
        std::error_code removeError;
        // Folders and other non-regular entries stay, and a file that cannot be removed is skipped
        // without being counted.
        if (entry.is_regular_file(removeError) && std::filesystem::remove(entry.path(), removeError)) {
            ++removed;
        }
    }
    return removed;
}

// Returns the new name, or nothing when the file is missing, the rename fails or all the names are
// taken; the file is then not moved.
std::optional<std::filesystem::path> SafeFile::MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return std::nullopt;
    }
    // Earlier copies are kept: each unreadable version may be all that is left of someone's data.
    constexpr int kMaxCopies = 1000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::filesystem::path aside = path;
        // The names run ".bad", ".bad2", ".bad3" and so on up to ".bad1000", and the first free
        // one is used.
        aside += n == 1 ? std::string(".bad") : ".bad" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) {
            continue;
        }
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            return std::nullopt;
        }
        return aside;
    }
    return std::nullopt;
}

}  // namespace engine
