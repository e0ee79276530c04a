/*
 * Packs bundles into a single store file and reads such a file back, checking the whole list
 * before an entry can be used. The writer keeps each bundle as finished bytes; the reader turns
 * the listed sizes into offsets inside the one string it keeps. A lookup goes from lower-cased
 * path to entry index to bundle, which is made on first use. After FromBytes the entries are
 * neither added to nor removed, so indexes and entry pointers stay valid.
 */
#include "engine/BuiltInStore.h"

#include <nlohmann/json.hpp>

#include "engine/AsciiText.h"
#include "engine/AssetJson.h"
#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/Log.h"
#include "engine/SafeFile.h"

namespace engine {

bool BuiltInStoreWriter::Add(std::string path, const BundleWriter& bundle, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return false;
    };
    if (path.empty()) {
        return fail("a built-in resource needs a path");
    }
    const std::string key = AsciiLower(path);
    for (const Entry& entry : entries_) {
        if (AsciiLower(entry.path) == key) {
            return fail("the built-in resource '" + path + "' clashes with '" + entry.path + "'");
        }
    }
    // The bundle is serialized now, so later changes to the BundleWriter do not reach the store.
    entries_.push_back({std::move(path), bundle.ToBytes()});
    return true;
}

std::string BuiltInStoreWriter::ToBytes() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& entry : entries_) {
        list.push_back({{"path", entry.path}, {"size", entry.bytes.size()}});
    }
    std::string out(kBuiltInStoreMagic);
    // dump() without an indent writes one line and escapes line breaks inside paths, so the
    // newline added next is the first one after the magic. FromBytes relies on that to find the
    // end of the list.
    out += nlohmann::json{{"entries", std::move(list)}}.dump();
    out += '\n';
    for (const Entry& entry : entries_) {
        out += entry.bytes;
    }
    return out;
}

bool BuiltInStoreWriter::WriteFile(const std::string& file, std::string* error) const {
    // The temporary string lives until the full call ends, so the view stays valid while the file
    // is written.
    return SafeFile::WriteAtomically(file, std::string_view(ToBytes()), error);
}

std::unique_ptr<BuiltInStore> BuiltInStore::FromBytes(std::string bytes, std::string* error) {
    auto invalid = [error](std::string why) -> std::unique_ptr<BuiltInStore> {
        if (error) {
            *error = "not a built-in store: " + std::move(why);
        }
        return nullptr;
    };
    if (!std::string_view(bytes).starts_with(kBuiltInStoreMagic)) {
        return invalid("it does not begin with the store line");
    }
    // The search starts behind the magic because the magic itself ends in a newline.
    const std::size_t end = bytes.find('\n', kBuiltInStoreMagic.size());
    if (end == std::string::npos) {
        return invalid("its list of entries has no end");
    }
    // With exceptions off, malformed JSON gives a discarded value instead of a throw.
    const nlohmann::json list =
        nlohmann::json::parse(bytes.begin() + static_cast<std::ptrdiff_t>(kBuiltInStoreMagic.size()),
                              bytes.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
    const nlohmann::json* entries = asset_json::Member(list, "entries");
    if (!entries || !entries->is_array()) {
        return invalid("its list of entries is not {\"entries\": [...]}");
    }
    auto store = std::make_unique<BuiltInStore>();
    std::size_t offset = end + 1;
    for (const nlohmann::json& item : *entries) {
        const nlohmann::json* path = asset_json::Member(item, "path");
        const nlohmann::json* size = asset_json::Member(item, "size");
        if (!path || !path->is_string() || path->get_ref<const std::string&>().empty() || !size ||
            !size->is_number_unsigned()) {
            return invalid("an entry is not {\"path\", \"size\"}");
        }
        const std::uint64_t length = size->get<std::uint64_t>();
        // offset never exceeds the size, so the subtraction cannot wrap, while offset + length
        // could. With 100 bytes and offset 60, a length of 50 is more than the 40 left and is
        // refused.
        if (length > bytes.size() - offset) {
            return invalid("the entry '" + path->get<std::string>() + "' runs past the end of the file");
        }
        const std::string key = AsciiLower(path->get_ref<const std::string&>());
        if (!store->byPath_.emplace(key, store->entries_.size()).second) {
            return invalid("the path '" + path->get<std::string>() + "' is listed twice");
        }
        store->entries_.push_back(
            {path->get<std::string>(), offset, static_cast<std::size_t>(length), nullptr});
        offset += static_cast<std::size_t>(length);
    }
    if (offset != bytes.size()) {
        return invalid("it holds bytes that no entry lists");
    }
    store->bytes_ = std::move(bytes);
    return store;
}

BuiltInStore::Entry* BuiltInStore::Find(std::string_view path) {
    const auto it = byPath_.find(AsciiLower(path));
    return it == byPath_.end() ? nullptr : &entries_[it->second];
}

bool BuiltInStore::Contains(std::string_view path) const {
    return byPath_.count(AsciiLower(path)) > 0;
}

std::vector<std::string> BuiltInStore::Paths() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        out.push_back(entry.path);
    }
    return out;
}

std::shared_ptr<Bundle> BuiltInStore::BundleOf(std::string_view path) {
    Entry* entry = Find(path);
    if (!entry) {
        return nullptr;
    }
    if (!entry->bundle) {
        std::string error;
        // This overload copies the bytes, so the bundle does not depend on the store's lifetime. A
        // failure leaves the pointer null, and the next call tries and logs again.
        entry->bundle = Bundle::FromBytes(std::string_view(bytes_).substr(entry->offset, entry->size),
                                          "builtin:" + entry->path, &error);
        if (!entry->bundle) {
            Log::Error("Built-in resources: " + error);
        }
    }
    return entry->bundle;
}

void BuiltInStore::Forget(std::string_view path) {
    // This drops the store's own reference; a bundle held elsewhere lives on beside the new one.
    if (Entry* entry = Find(path)) {
        entry->bundle = nullptr;
    }
}

}  // namespace engine
