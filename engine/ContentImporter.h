#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/ObjectTree.h"

namespace engine {

// What one content source file becomes: assets in order, or a scene.
struct ImportedContent {
    std::vector<std::shared_ptr<Asset>> assets;
    std::optional<ObjectTree> scene;
};

// Turns content source files into engine assets, by extension (letter case ignored):
//   .prefab          a template: one object in the ObjectTree form; the root takes the asset name
//   .scene           a scene: {"roots": [object, ...]}
//   .texture         a texture {"width", "height", "fill" | "pixels"}, optionally with
//                    "sprites": [{"name", "rect", "pivot"}] on it (a sprite's name defaults to
//                    the texture's); the asset path drops ".texture"
//   .spriteatlas     a sprite atlas {"textures": [...], "sprites": [...]}
//   .mat             a material {"shader", "color", "floats", "colors"}
//   .audioclip       an audio clip {"length"}; the asset path drops ".audioclip"
//   .shadervariants  a shader-variant collection {"shaders": [...]}
//   .font            a font {"file", "narrowAdvance", "wideAdvance", "lineHeight"}
//   anything else    a text asset holding the file's bytes (".json", ".txt", ".bytes", ...)
class ContentImporter {
public:
    // Extensions that describe an asset rather than belong to its name.
    static constexpr std::string_view kTextureDescription = ".texture";
    static constexpr std::string_view kAudioClipDescription = ".audioclip";

    // A content file's asset path: its path without a description extension
    // ("Textures/icon.png.texture" is the asset "Textures/icon.png").
    static std::string AssetPath(std::string_view contentPath);
    // The name of the assets a content file makes: the last part of its asset path up to its
    // first dot ("Prefabs/Ball.prefab" makes "Ball"); for a texture, up to its last dot, as
    // textures are loaded ("Textures/sky.night.png.texture" makes "sky.night").
    static std::string AssetName(std::string_view contentPath);
    static bool IsScene(std::string_view contentPath);

    // Reads `file` (known to its bundle as `contentPath`). Every fault of the content is one line
    // in `problems` (a document nested deeper than kMaxDocumentDepth is one such fault); a file with faults
    // may still give what could be read, but a tool that ships content treats every problem as an error.
    // False when nothing could be made.
    static bool Import(const std::filesystem::path& file, std::string_view contentPath, ImportedContent& out,
                       std::vector<std::string>& problems);
};

}  // namespace engine
