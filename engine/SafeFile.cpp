#include "engine/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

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

}  // namespace

std::filesystem::path SafeFile::TemporaryPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

bool SafeFile::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                               std::string* error) {
    const std::filesystem::path temp = TemporaryPath(path);
    auto fail = [&](std::string why) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        if (error) {
            *error = std::move(why);
        }
        return false;
    };

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(ErrnoText(temp.c_str()));
    }
    std::string why;
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // Flushed before the rename, so a power loss leaves either the old or the new file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
    }
    if (!ok) {
        why = ErrnoText(temp.c_str());
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText(temp.c_str());
    }
    if (!ok) {
        return fail(why);
    }

    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        return fail(path.string() + ": " + ec.message());
    }
    return true;
}

bool SafeFile::WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return WriteAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        error);
}

std::optional<std::filesystem::path> SafeFile::MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return std::nullopt;
    }
    // Earlier copies are kept: each unreadable version may be all that is left of someone's data.
    constexpr int kMaxCopies = 1000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::filesystem::path aside = path;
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
