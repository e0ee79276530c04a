#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace GameFramework {

// MD5 digests as 32 lower-case hexadecimal digits.
class MD5Utils {
public:
    // The digest of the text's UTF-8 bytes.
    static std::string MD5(std::string_view text);
    static std::string MD5ByteFile(std::span<const std::uint8_t> bytes);
    // The digest of a whole file, read in pieces; `size` gets its length. Nothing (and `size` 0)
    // when the file cannot be read.
    static std::optional<std::string> MD5File(const std::string& path, std::uint64_t& size);

    // The running digest under the three operations.
    class Hasher {
    public:
        Hasher();
        void Update(std::span<const std::uint8_t> bytes);
        std::array<std::uint8_t, 16> Finish();

    private:
        void Block(const std::uint8_t* block);

        std::array<std::uint32_t, 4> state_;
        std::array<std::uint8_t, 64> buffer_{};
        std::uint64_t length_ = 0;
    };

    static std::string ToHex(std::span<const std::uint8_t> digest);
};

}  // namespace GameFramework
