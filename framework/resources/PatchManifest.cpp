/*
 * Reads the bundle list into a map ordered by name, writes it back as text and answers comparisons
 * against it. Parse refuses the whole list at the first bad number or repeated name, so a caller
 * never gets a partly filled manifest. The comparisons take an element of another list and find
 * its counterpart by EName alone.
 */
#include "framework/resources/PatchManifest.h"

#include <vector>

#include "framework/core/CLog.h"
#include "framework/core/NumberText.h"
#include "framework/core/StringTools.h"

namespace GameFramework {
namespace {

// A split without a result becomes one empty field, so that element 0 can always be read.
std::vector<std::string> Fields(std::string_view line) {
    return StringTools::SplitStr(line, '|').value_or(std::vector<std::string>{""});
}

bool Fail(std::string* error, std::string why) {
    if (error) {
        *error = std::move(why);
    }
    return false;
}

}  // namespace

std::string PatchElement::GetFileString() const {
    return EName + "|" + ObfuscatorName + "|" + MD5 + "|" + std::to_string(Size) + "|" +
           std::to_string(Version);
}

std::optional<PatchManifest> PatchManifest::Parse(std::string_view text, std::string* error) {
    PatchManifest manifest;
    if (text.empty()) {
        CLog::Log("清单文件为空");
        return manifest;
    }
    // Dereferenced without a test, which relies on the empty text having returned above.
    const std::vector<std::string> lines = *StringTools::SplitStr(text, '\n');
    const std::vector<std::string> header = Fields(lines[0]);
    if (header.size() < 2) {
        Fail(error, "bundle list header has fewer than two fields: '" + lines[0] + "'");
        return std::nullopt;
    }
    const std::optional<std::int32_t> version = NumberText::ParseInt32(header[0]);
    if (!version) {
        Fail(error, "bundle list version is not a whole number: '" + header[0] + "'");
        return std::nullopt;
    }
    manifest.ResourceVersion = *version;
    // Only the number of fields counts, not their content: "7|data||" has four and sets the flag,
    // "7|data" does not.
    manifest.IsEncrypAB = header.size() >= 4;
    manifest.ResourceVersionData = header[1];

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        // Skips short lines without an error, among them the empty one after the final line feed.
        if (fields.size() <= 3) {
            continue;
        }
        PatchElement element;
        element.EName = fields[0];
        element.ObfuscatorName = fields[1];
        element.MD5 = fields[2];
        const std::optional<std::uint64_t> size = NumberText::ParseUInt64(fields[3]);
        if (!size) {
            Fail(error, "bundle size is not a whole number on line " + std::to_string(i + 1));
            return std::nullopt;
        }
        element.Size = *size;
        // With a header version of 7, "a|x|d|120" gets version 7 and "a|x|d|120|5" gets 5; a sixth
        // field would bring back 7.
        element.Version = manifest.ResourceVersion;
        if (fields.size() == 5) {
            const std::optional<std::int32_t> own = NumberText::ParseInt32(fields[4]);
            if (!own) {
                Fail(error, "bundle version is not a whole number on line " + std::to_string(i + 1));
                return std::nullopt;
            }
            element.Version = *own;
        }
        // emplace does not overwrite, so a false result reveals the repeated name.
        if (!manifest.elements_.emplace(element.EName, element).second) {
            Fail(error, "bundle '" + element.EName + "' is listed twice");
            return std::nullopt;
        }
    }
    return manifest;
}

std::string PatchManifest::ToText() const {
    std::string text = std::to_string(ResourceVersion) + "|" + ResourceVersionData;
    if (IsEncrypAB) {
        text += "||";
    }
    text += '\n';
    for (const auto& [name, element] : elements_) {
        // Each element is written with its own version, even one taken from the header. After a
        // round trip, a new header version no longer changes it.
        text += element.GetFileString();
        text += '\n';
    }
    return text;
}

bool PatchManifest::TryGetValue(std::string_view name, PatchElement& element) const {
    const auto it = elements_.find(std::string(name));
    if (it == elements_.end()) {
        // The caller's element is left untouched here.
        return false;
    }
    element = it->second;
    return true;
}

bool PatchManifest::ContainsByBundleName(std::string_view name) const {
    return elements_.contains(std::string(name));
}

bool PatchManifest::ContainsByMD5(const PatchElement& element) const {
    const auto it = elements_.find(element.EName);
    // False means either an absent name or a different digest; the size and version are not
    // compared.
    return it != elements_.end() && it->second.MD5 == element.MD5;
}

std::int32_t PatchManifest::CheckVer(const PatchElement& element) const {
    const auto it = elements_.find(element.EName);
    // With version 3 present, an element of version 5 gives 1, one of version 3 gives 0 and one of
    // version 2 gives 2.
    if (it == elements_.end() || it->second.Version < element.Version) {
        return 1;
    }
    return it->second.Version == element.Version ? 0 : 2;
}

}  // namespace GameFramework
