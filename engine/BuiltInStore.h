#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Bundle;
class BundleWriter;

// The built-in store: the resources that ship inside the build, each known by its path
// ("UI/ConfirmUI", "Font/SIMHEI"), apart from every bundle. A store file is this line, one line
// of JSON listing the entries in order, {"entries": [{"path": "UI/ConfirmUI", "size": bytes}, ...]},
// then each entry's bytes one after the other: the bytes of a bundle file holding the assets of
// that path, main asset first. Paths are matched without regard to letter case.
inline constexpr std::string_view kBuiltInStoreMagic = "ENGINE-RESOURCES/1\n";

// Collects the entries of a store and writes the file; tools make stores with it.
class BuiltInStoreWriter {
public:
    // False (and `error`) for an empty path or one the store already holds.
    bool Add(std::string path, const BundleWriter& bundle, std::string* error = nullptr);
    std::size_t Count() const { return entries_.size(); }

    std::string ToBytes() const;
    // Writes the file whole (a temporary file renamed into place); false and `error` on failure.
    bool WriteFile(const std::string& file, std::string* error = nullptr) const;

private:
    struct Entry {
        std::string path;
        std::string bytes;
    };
    std::vector<Entry> entries_;
};

// A read store: the entries' places, and each entry's bundle made from its bytes on first use.
class BuiltInStore {
public:
    // Null and `error` for bytes that are not a store.
    static std::unique_ptr<BuiltInStore> FromBytes(std::string bytes, std::string* error);

    bool Contains(std::string_view path) const;
    // The paths in the store's order.
    std::vector<std::string> Paths() const;
    // The bundle of a path, made once; null when the store has no such path (quietly) or its bytes
    // are not a bundle (error line). It is not among the loaded bundles, so that its names never
    // meet theirs.
    std::shared_ptr<Bundle> BundleOf(std::string_view path);
    // Forgets the bundle of a path, so that the next use makes it again from the bytes.
    void Forget(std::string_view path);

private:
    struct Entry {
        std::string path;
        std::size_t offset = 0;
        std::size_t size = 0;
        std::shared_ptr<Bundle> bundle;
    };
    Entry* Find(std::string_view path);

    std::string bytes_;
    std::vector<Entry> entries_;
    // Lower-cased path -> entry.
    std::unordered_map<std::string, std::size_t> byPath_;
};

}  // namespace engine
