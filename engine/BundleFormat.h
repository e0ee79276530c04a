#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The file suffix of every bundle name ("prefabs/ball.prefab.bundle").
inline constexpr std::string_view kBundleSuffix = ".bundle";
// The extension of scene files, which scene bundle names carry before the suffix
// ("scene/levels/main.scene.bundle").
inline constexpr std::string_view kSceneExtension = ".scene";

// A bundle file: an optional header that the reader is told to skip, this line, then one JSON
// document:
//   {"name": bundle name,
//    "assets": [{"name", "kind", ...the kind's content}, ...],   in order
//    "scenes": [{"name", "roots": [object, ...]}, ...]}
// with the asset kinds and content forms of Asset.h and its kinds, and objects in the form of
// ObjectTree.
inline constexpr std::string_view kBundleMagic = "ENGINE-BUNDLE/1\n";

// The size of the header that enciphered builds put before each bundle file.
inline constexpr std::uint64_t kEncipheredBundleHeaderSize = 32;

}  // namespace engine
