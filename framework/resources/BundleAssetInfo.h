#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace GameFramework {

// What the bundle services tell about one bundle; read-only once made.
class BundleAssetInfo {
public:
    // The short form: remote address empty, version 0, not enciphered.
    BundleAssetInfo(std::string bundleName, std::string localPath)
        : BundleAssetInfo(std::move(bundleName), std::move(localPath), {}, 0, false) {}
    // `size` is the file's size in bytes as the bundle list gives it, when the maker knows it.
    BundleAssetInfo(std::string bundleName, std::string localPath, std::string remoteURL,
                    std::int32_t version, bool isEncrypAB, std::optional<std::uint64_t> size = std::nullopt)
        : bundleName_(std::move(bundleName)),
          localPath_(std::move(localPath)),
          remoteURL_(std::move(remoteURL)),
          version_(version),
          isEncrypAB_(isEncrypAB),
          size_(size) {}

    const std::string& BundleName() const { return bundleName_; }
    const std::string& LocalPath() const { return localPath_; }
    const std::string& RemoteURL() const { return remoteURL_; }
    std::int32_t Version() const { return version_; }
    bool IsEncrypAB() const { return isEncrypAB_; }
    // The bundle manager refuses a file of another size.
    const std::optional<std::uint64_t>& Size() const { return size_; }

private:
    std::string bundleName_;
    std::string localPath_;
    std::string remoteURL_;
    std::int32_t version_;
    bool isEncrypAB_;
    std::optional<std::uint64_t> size_;
};

}  // namespace GameFramework
