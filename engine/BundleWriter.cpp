/*
 * Collects assets and scenes and lays them out as the bytes of one bundle. Each add turns its
 * content into a byte string at once, so later changes to the asset or tree do not reach the
 * bundle. ToBytes walks the same two lists twice, first for the table with its running offsets and
 * then for the data, and WriteFile hands that result to SafeFile.
 */
#include "engine/BundleWriter.h"

#include "engine/ObjectTree.h"
#include "engine/SafeFile.h"
#include "engine/TextAsset.h"

namespace engine {
namespace {

// Texts that are not UTF-8 are written as bytes by their assets; names inside a document are
// replaced rather than let a stray byte stop the write.
std::string Dump(const nlohmann::json& document) {
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Lowest byte first on any host: 300 in 4 bytes goes out as 2C 01 00 00.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void PutText(std::string& out, std::string_view text) {
    PutNumber(out, text.size(), 4);
    out.append(text);
}

}  // namespace

BundleWriter::BundleWriter(std::string bundleName) : name_(std::move(bundleName)) {}

void BundleWriter::Add(const Asset& asset) {
    // The kind is what makes the cast below valid. The text goes in unquoted, so stray bytes that
    // Dump would replace are kept.
    if (asset.Kind() == AssetKind::Text) {
        assets_.push_back({asset.Name(), AssetKind::Text, BundleAssetForm::RawText,
                           static_cast<const TextAsset&>(asset).Text()});
        return;
    }
    assets_.push_back({asset.Name(), asset.Kind(), BundleAssetForm::Json, Dump(asset.ContentToJson())});
}

void BundleWriter::Add(std::string name, AssetKind kind, const nlohmann::json& content) {
    assets_.push_back({std::move(name), kind, BundleAssetForm::Json, Dump(content)});
}

void BundleWriter::AddScene(std::string name, const ObjectTree& scene) {
    AddScene(std::move(name), scene.ToSceneJson());
}

void BundleWriter::AddScene(std::string name, const nlohmann::json& scene) {
    // Kind and form only fill the shared Item; the scene table carries neither.
    scenes_.push_back({std::move(name), AssetKind::Any, BundleAssetForm::Json, Dump(scene)});
}

std::string BundleWriter::ToBytes() const {
    std::string table;
    std::uint64_t offset = 0;
    PutText(table, name_);
    PutNumber(table, assets_.size(), 4);
    for (const Item& asset : assets_) {
        PutText(table, asset.name);
        PutText(table, ToString(asset.kind));
        PutNumber(table, static_cast<std::uint8_t>(asset.form), 1);
        PutNumber(table, offset, 8);
        PutNumber(table, asset.bytes.size(), 8);
        // Offsets run on from assets to scenes: after assets of 10 and 5 bytes the first scene
        // lies at 15.
        offset += asset.bytes.size();
    }
    PutNumber(table, scenes_.size(), 4);
    for (const Item& scene : scenes_) {
        PutText(table, scene.name);
        PutNumber(table, offset, 8);
        PutNumber(table, scene.bytes.size(), 8);
        offset += scene.bytes.size();
    }
    std::string out(kBundleMagic);
    out.reserve(out.size() + 4 + table.size() + offset);
    PutNumber(out, table.size(), 4);
    out += table;
    // The data must follow the order in which the table counted its offsets, or entries would
    // point at each other's bytes.
    for (const Item& asset : assets_) {
        out += asset.bytes;
    }
    for (const Item& scene : scenes_) {
        out += scene.bytes;
    }
    return out;
}

bool BundleWriter::WriteFile(const std::string& path, std::string* error) const {
    return SafeFile::WriteAtomically(path, ToBytes(), error);
}

}  // namespace engine
