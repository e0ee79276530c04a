#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace GameFramework {

// One bundle of the bundle list: name (the key of every lookup), file name in the build's bundle
// folder, MD5 digest text, size in bytes and version.
struct PatchElement {
    std::string EName;
    std::string ObfuscatorName;
    std::string MD5;
    std::uint64_t Size = 0;
    std::int32_t Version = 0;

    // The list line: EName|ObfuscatorName|MD5|Size|Version.
    std::string GetFileString() const;

    friend bool operator==(const PatchElement&, const PatchElement&) = default;
};

// The bundle list "ABFiles.txt": lines by line feed, fields by "|". The header is
// ResourceVersion|ResourceVersionData, and 4 or more header fields mark the bundles as
// enciphered. Each further line of 4 or more fields is an element; 5 fields carry the element's
// own version, any other count takes the header's.
class PatchManifest {
public:
    PatchManifest() = default;

    // Parses a list. An empty text logs "清单文件为空" and gives an empty manifest. A header of
    // fewer than two fields, a whole-number field that is not a number, or a repeated name gives
    // nothing, with the reason in `error`.
    static std::optional<PatchManifest> Parse(std::string_view text, std::string* error = nullptr);

    // The list text: the header (with two empty fields more when enciphered), then one line per
    // element in name order, each ended by a line feed.
    std::string ToText() const;

    bool IsEncrypAB = false;
    std::int32_t ResourceVersion = 0;
    std::string ResourceVersionData;

    const std::map<std::string, PatchElement>& DicPatchInfo() const { return elements_; }
    void SetDicPatchInfo(std::map<std::string, PatchElement> elements) { elements_ = std::move(elements); }

    bool TryGetValue(std::string_view name, PatchElement& element) const;
    bool ContainsByBundleName(std::string_view name) const;
    // An element of the same name is present and its digest text equals exactly.
    bool ContainsByMD5(const PatchElement& element) const;
    // 1 when the name is absent or the present element's version is lower, 0 when equal, 2 when
    // higher.
    std::int32_t CheckVer(const PatchElement& element) const;

private:
    std::map<std::string, PatchElement> elements_;
};

}  // namespace GameFramework
