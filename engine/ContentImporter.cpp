/*
 * Reads a content file whole and picks what to make of it by its extension: unknown kinds become
 * text assets at once, while the known ones are parsed as JSON and handed to the reader of their
 * type. Names come from the path, so Import works the name out first and passes it on. Faults are
 * added to the caller's list, each line led by the content path; some are only noted, others end
 * the import with false.
 */
#include "engine/ContentImporter.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/AsciiText.h"
#include "engine/AssetJson.h"
#include "engine/AudioClip.h"
#include "engine/BundleFormat.h"
#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/ShaderVariantCollection.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

// Counts a dot only after the last slash: "a.b/readme" has no extension,
// "Textures/icon.png.texture" has ".texture".
std::string LowerExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return AsciiLower(path.substr(dot));
}

// Nothing when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string ContentImporter::AssetPath(std::string_view contentPath) {
    const std::string extension = LowerExtension(contentPath);
    if (extension == kTextureDescription || extension == kAudioClipDescription) {
        // Only the extension's length is used, so ".TEXTURE" is cut off too and the rest keeps its
        // letter case.
        contentPath.remove_suffix(extension.size());
    }
    return std::string(contentPath);
}

std::string ContentImporter::AssetName(std::string_view contentPath) {
    const std::string path = AssetPath(contentPath);
    const std::size_t slash = path.find_last_of('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool texture = LowerExtension(contentPath) == kTextureDescription;
    // Without a dot the search gives npos and the whole part is the name. "Ball.v2.prefab" makes
    // "Ball"; "a.b.png.texture" has already lost ".texture" here and makes "a.b".
    return last.substr(0, texture ? last.rfind('.') : last.find('.'));
}

bool ContentImporter::IsScene(std::string_view contentPath) {
    return LowerExtension(contentPath) == kSceneExtension;
}

bool ContentImporter::Import(const std::filesystem::path& file, std::string_view contentPath,
                             ImportedContent& out, std::vector<std::string>& problems) {
    const std::string where(contentPath);
    const std::string name = AssetName(contentPath);
    const std::string extension = LowerExtension(contentPath);
    const std::optional<std::string> bytes = ReadWhole(file);
    if (!bytes) {
        problems.push_back(where + ": cannot be read");
        return false;
    }
    const bool isText = extension != ".prefab" && extension != kSceneExtension &&
                        extension != kTextureDescription && extension != ".spriteatlas" &&
                        extension != ".mat" && extension != kAudioClipDescription &&
                        extension != ".shadervariants" && extension != ".font";
    // Settled before parsing, so a ".json" file is kept as it is even when it is not valid JSON.
    // Each extension excluded above needs its own branch below, as the last else takes whatever is
    // left for a shader-variant collection.
    if (isText) {
        out.assets.push_back(std::make_shared<TextAsset>(name, *bytes));
        return true;
    }

    nlohmann::json json;
    bool tooDeep = false;
    // Returning false makes the parser drop a value and read on, so the parse can end without an
    // exception. The flag stays set once raised, and the check after the parse reports it.
    const auto depthLimit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > kMaxDocumentDepth;
        return !tooDeep;
    };
    try {
        json = nlohmann::json::parse(*bytes, depthLimit);
    } catch (const nlohmann::json::exception& e) {
        problems.push_back(where + ": not JSON: " + e.what());
        return false;
    }
    if (tooDeep) {
        problems.push_back(where + ": nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels");
        return false;
    }
    std::string error;
    auto fail = [&]() {
        problems.push_back(where + ": " + error);
        return false;
    };
    auto note = [&](const std::vector<std::string>& found) {
        for (const std::string& problem : found) {
            problems.push_back(where + ": " + problem);
        }
    };

    if (extension == ".prefab") {
        if (json.is_object()) {
            // A missing name is filled in silently; a wrong one is reported and replaced, and the
            // import goes on. In "Ball.prefab" a root named "Sphere" gives a problem and a
            // template named "Ball".
            const nlohmann::json* given = asset_json::Member(json, "name");
            if (!given) {
                json["name"] = name;
            } else if (!given->is_string() || given->get<std::string>() != name) {
                problems.push_back(where + ": the root object is named " + given->dump() +
                                   ", but a template's root takes its file's name '" + name + "'");
                json["name"] = name;
            }
        }
        std::vector<std::string> found;
        std::optional<ObjectTree> tree = ObjectTree::FromTemplateJson(json, &found, &error);
        // Comes before the check for a tree, so what was found is reported even when no tree could
        // be made.
        note(found);
        if (!tree) {
            return fail();
        }
        note(tree->CheckFieldValues());
        out.assets.push_back(std::make_shared<Prefab>(std::move(*tree)));
        return true;
    }
    if (extension == kSceneExtension) {
        std::vector<std::string> found;
        std::optional<ObjectTree> tree = ObjectTree::FromSceneJson(json, &found, &error);
        note(found);
        if (!tree) {
            return fail();
        }
        // Bad field values are reported but do not hold the scene back.
        note(tree->CheckFieldValues());
        out.scene = std::move(*tree);
        return true;
    }
    if (extension == kTextureDescription) {
        std::shared_ptr<Texture2D> texture = Texture2D::FromJson(name, json, &error);
        if (!texture) {
            return fail();
        }
        out.assets.push_back(texture);
        if (const nlohmann::json* sprites = asset_json::Member(json, "sprites")) {
            if (!sprites->is_array()) {
                error = "\"sprites\" is a list";
                return fail();
            }
            for (const nlohmann::json& entry : *sprites) {
                // An entry that is not an object becomes an empty one, since setting a key on a
                // number or text would throw.
                nlohmann::json withTexture = entry.is_object() ? entry : nlohmann::json::object();
                withTexture["texture"] = name;
                const nlohmann::json* spriteName = asset_json::Member(entry, "name");
                if (spriteName && !spriteName->is_string()) {
                    error = "a sprite's \"name\" is a text";
                    return fail();
                }
                // The lookup ignores the name it is asked for and gives the texture just made, so
                // the sprite sits on this file's texture.
                auto sprite = Sprite::FromJson(
                    spriteName ? spriteName->get<std::string>() : name, withTexture,
                    [&texture](std::string_view) { return texture; }, &error);
                if (!sprite) {
                    return fail();
                }
                out.assets.push_back(std::move(sprite));
            }
        }
        return true;
    }
    std::shared_ptr<Asset> asset;
    if (extension == ".spriteatlas") {
        asset = SpriteAtlas::FromJson(name, json, &error);
    } else if (extension == ".mat") {
        asset = Material::FromJson(name, json, &error);
    } else if (extension == kAudioClipDescription) {
        asset = AudioClip::FromJson(name, json, &error);
    } else if (extension == ".font") {
        asset = Font::FromJson(name, json, &error);
    } else {
        asset = ShaderVariantCollection::FromJson(name, json, &error);
    }
    if (!asset) {
        return fail();
    }
    out.assets.push_back(std::move(asset));
    return true;
}

}  // namespace engine
