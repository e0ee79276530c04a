#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The file suffix of every bundle name ("prefabs/ball.prefab.bundle").
inline constexpr std::string_view kBundleSuffix = ".bundle";
// The extension of scene files, which scene bundle names carry before the suffix
// ("scene/levels/main.scene.bundle").
inline constexpr std::string_view kSceneExtension = ".scene";

// A bundle file: an optional header that the reader is told to skip, this line, then
//   u32 table size, the table, the data.
// The table, read whole when the bundle opens:
//   text bundle name
//   u32 asset count, per asset: text name, text kind, u8 form, u64 offset, u64 size
//   u32 scene count, per scene: text name, u64 offset, u64 size
// where a text is a u32 byte count and the bytes, numbers are little-endian, and offsets count
// from the start of the data. Each asset's and scene's bytes lie apart in the data, so that
// loading one reads nothing of the others. An asset's bytes are, by its form, one JSON document
// of its kind's content (the kinds and content forms of Asset.h), or a text asset's own bytes; a
// scene's bytes are one JSON document {"roots": [object, ...]} in the form of ObjectTree.
inline constexpr std::string_view kBundleMagic = "ENGINE-BUNDLE/2\n";

enum class BundleAssetForm : std::uint8_t {
    Json = 0,
    RawText = 1,
};

// The deepest nesting of a JSON document read from a bundle or from content sources. Reading is
// fine at any depth, but copying or writing out a value recurses once a level; this leaves room
// for object trees at their deepest (two levels a node) and their field values.
inline constexpr int kMaxDocumentDepth = 1000;

// The size of the header that enciphered builds put before each bundle file.
inline constexpr std::uint64_t kEncipheredBundleHeaderSize = 32;

}  // namespace engine
