/*
 * Reads bundle files and hands out their assets and scenes, each decoded when first asked for. A
 * load operation reads the file, FromBytes checks the magic and the whole table, and the finished
 * bundle joins the list behind Loaded(). Later loads find a table entry, parse its slice of the
 * bytes and keep the result in that entry. Unload takes the bundle off the list, drops those
 * results and frees the bytes, so loads check for an unloaded bundle first.
 */
#include "engine/Bundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/AssetBundleManifest.h"
#include "engine/AudioClip.h"
#include "engine/BundleFormat.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ObjectTree.h"
#include "engine/Prefab.h"
#include "engine/ResetRegistry.h"
#include "engine/ShaderVariantCollection.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

// Owns the bundles in the order their loads finished. BundleLoadOperation::OnFinish adds to it,
// and Unload and the registered reset take out; a bundle made straight through FromBytes never
// enters it.
std::vector<std::shared_ptr<Bundle>>& Loaded() {
    static std::vector<std::shared_ptr<Bundle>> loaded;
    return loaded;
}

// The rest of the file from `offset`; nothing when it cannot be read.
std::optional<Bundle::Bytes> ReadFrom(const std::string& path, std::uint64_t offset, std::string* error) {
    // A folder opens as a stream here and claims a size near 2^63.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *error = "cannot read '" + path + "': it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    // The stream was opened at its end, so this position is the file's size.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    // An offset equal to the size passes and gives zero bytes, which FromBytes then refuses for
    // lacking the magic.
    if (offset > static_cast<std::uint64_t>(size)) {
        *error = "'" + path + "' is not a valid bundle: it is shorter than its header";
        return std::nullopt;
    }
    Bundle::Bytes bytes;
    bytes.size = static_cast<std::size_t>(static_cast<std::uint64_t>(size) - offset);
    // The buffer is left uninitialized because the read below fills all of it or the function
    // fails.
    bytes.data = std::make_unique_for_overwrite<char[]>(bytes.size);
    in.seekg(static_cast<std::streamoff>(offset));
    if (bytes.size > 0 && !in.read(bytes.data.get(), static_cast<std::streamsize>(bytes.size))) {
        *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    return bytes;
}

// Reads the numbers and texts of a bundle's table; a read past its end fails.
class TableReader {
public:
    explicit TableReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t Left() const { return bytes_.size(); }

    // Takes a little-endian number of `size` bytes from the front: 2C 01 00 00 gives 0x2C + (0x01
    // << 8) = 300. When too few bytes are left, it consumes nothing and leaves `value` alone.
    bool Number(int size, std::uint64_t& value) {
        if (bytes_.size() < static_cast<std::size_t>(size)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < size; ++i) {
            // The cast to an unsigned byte comes first, since a negative char would otherwise be
            // sign-extended and set all the higher bits.
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[i])) << (8 * i);
        }
        bytes_.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }

    // Reads a 4-byte length and then that many bytes, without copying: the view points into the
    // bundle's own buffer. If the text is cut short the length has already been consumed, so a
    // reader must not be used after a failure.
    bool View(std::string_view& text) {
        std::uint64_t size = 0;
        if (!Number(4, size) || size > bytes_.size()) {
            return false;
        }
        text = bytes_.substr(0, static_cast<std::size_t>(size));
        bytes_.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }

    bool Text(std::string& text) {
        std::string_view view;
        if (!View(view)) {
            return false;
        }
        text.assign(view);
        return true;
    }

private:
    std::string_view bytes_;
};

// Builds the document as the plain parser does, and stops at the first value with more than
// kMaxDocumentDepth arrays and objects around it.
class DepthLimitedBuilder {
public:
    using json = nlohmann::json;

    // The false turns off exceptions in the wrapped builder; errors come back as return values and
    // through parse_error.
    explicit DepthLimitedBuilder(json& root) : dom_(root, false) {}

    bool TooDeep() const { return tooDeep_; }
    bool Failed() const { return failed_ || tooDeep_; }

    bool null() { return Within() && dom_.null(); }
    bool boolean(bool value) { return Within() && dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return Within() && dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Within() && dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return Within() && dom_.number_float(value, text);
    }
    bool string(json::string_t& value) { return Within() && dom_.string(value); }
    bool binary(json::binary_t& value) { return Within() && dom_.binary(value); }
    bool key(json::string_t& value) { return Within() && dom_.key(value); }
    bool start_object(std::size_t size) { return Open() && dom_.start_object(size); }
    // The depth cannot drop below zero, because each end event follows a start event that Open()
    // counted.
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Open() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        // Recorded here because the wrapped builder is not told of the error; returning false
        // stops the parse.
        failed_ = true;
        return false;
    }

private:
    // The flag is sticky, so no later event reaches the wrapped builder once the limit is passed.
    bool Within() {
        tooDeep_ = tooDeep_ || depth_ > kMaxDocumentDepth;
        return !tooDeep_;
    }
    // Checks before counting, so a container is judged by what surrounds it and not by itself.
    // With a limit of 2, [[[]]] passes, since the innermost array has two around it, while the 1
    // in [[[1]]] has three and is refused.
    bool Open() {
        if (!Within()) {
            return false;
        }
        ++depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    bool failed_ = false;
};

// One asset's or scene's document; nothing and `error` for one that is not JSON or too deep.
std::optional<nlohmann::json> ParseDocument(std::string_view bytes, std::string* error) {
    nlohmann::json document;
    DepthLimitedBuilder builder(document);
    const bool parsed = nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder);
    // Asked first, because stopping for depth also makes sax_parse return false and would
    // otherwise be reported as bad JSON.
    if (builder.TooDeep()) {
        *error = "its document is nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels";
        return std::nullopt;
    }
    if (!parsed || builder.Failed()) {
        *error = "its document is not JSON";
        return std::nullopt;
    }
    return document;
}

}  // namespace

// The base is initialized before path_, so the operation's name is built before `path` is moved
// from.
BundleLoadOperation::BundleLoadOperation(std::string path, std::uint64_t offset)
    : AsyncOperation("bundle:" + path), path_(std::move(path)), offset_(offset) {}

// Reads and checks the file in one go when the operation finishes. On failure bundle_ stays null,
// error_ holds the reason, and nothing is added to the list.
void BundleLoadOperation::OnFinish() {
    std::optional<Bundle::Bytes> bytes = ReadFrom(path_, offset_, &error_);
    if (bytes) {
        bundle_ = Bundle::FromBytes(std::move(*bytes), path_, &error_);
    }
    if (!bundle_) {
        Log::Error("Bundle: " + error_);
        return;
    }
    Loaded().push_back(bundle_);
}

// Accepts a null bundle: the name then has an empty bundle part, and OnFinish leaves the asset
// null.
AssetLoadOperation::AssetLoadOperation(std::shared_ptr<Bundle> bundle, std::string assetName, AssetKind kind)
    : AsyncOperation("asset:" + (bundle ? bundle->Name() : std::string()) + "/" + assetName),
      bundle_(std::move(bundle)),
      assetName_(std::move(assetName)),
      kind_(kind) {}

void AssetLoadOperation::OnFinish() {
    if (bundle_) {
        // The lookup happens now and not at the start, so a bundle unloaded in between gives an
        // error line and a null asset. The operation's own reference keeps the bundle object alive
        // until then.
        asset_ = bundle_->LoadAsset(assetName_, kind_);
    }
}

std::shared_ptr<BundleLoadOperation> Bundle::LoadFromFileAsync(std::string path, std::uint64_t offset) {
    auto operation = std::make_shared<BundleLoadOperation>(std::move(path), offset);
    AsyncOperation::Start(operation);
    return operation;
}

std::vector<std::shared_ptr<Bundle>> Bundle::AllLoaded() {
    return Loaded();
}

void Bundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    // Works on a copy, because Unload erases from the list and would invalidate an iteration over
    // it.
    const std::vector<std::shared_ptr<Bundle>> bundles = Loaded();
    for (const auto& bundle : bundles) {
        bundle->Unload(unloadAllLoadedObjects);
    }
}

// Copies the bytes, so the caller's buffer may go away afterwards.
std::shared_ptr<Bundle> Bundle::FromBytes(std::string_view bytes, std::string path, std::string* error) {
    Bytes copy;
    copy.size = bytes.size();
    copy.data = std::make_unique_for_overwrite<char[]>(copy.size);
    std::copy(bytes.begin(), bytes.end(), copy.data.get());
    return FromBytes(std::move(copy), std::move(path), error);
}

std::shared_ptr<Bundle> Bundle::FromBytes(Bytes bytes, std::string path, std::string* error) {
    std::string why;
    if (!bytes.View().starts_with(kBundleMagic)) {
        why = "it does not begin with the bundle line";
    } else {
        // `path` is copied here because the error text below still needs it. A bundle whose table
        // fails is dropped at the end of this block, so a half-filled one never gets out.
        auto bundle = std::make_shared<Bundle>(Key{}, path, std::move(bytes));
        if (bundle->ReadTable(&why)) {
            return bundle;
        }
    }
    if (error) {
        *error = "'" + path + "' is not a valid bundle: " + why;
    }
    return nullptr;
}

Bundle::Bundle(Key, std::string path, Bytes bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}

// Must fold letters exactly as CaseBlindEqual does: if two names compared equal but hashed
// differently, lookups would miss. Only A to Z are folded; other bytes count as they are.
std::size_t Bundle::CaseBlindHash::operator()(std::string_view name) const {
    // FNV-1a over the lower-cased bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash = (hash ^ static_cast<std::uint8_t>(lower)) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

bool Bundle::CaseBlindEqual::operator()(std::string_view a, std::string_view b) const {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // The size check has to come first, since std::equal takes no end for `b` and would read past
    // a shorter one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Expects bytes that begin with the magic, which FromBytes has checked. After the magic come a
// 4-byte table size, the table and then the data. The table holds the bundle's name, a counted
// list of assets and a counted list of scenes, with offsets counted from the start of the data.
// False with `why` set can leave the members partly filled.
bool Bundle::ReadTable(std::string* why) {
    const std::string_view all = bytes_.View();
    TableReader header(all.substr(kBundleMagic.size()));
    std::uint64_t tableSize = 0;
    if (!header.Number(4, tableSize) || tableSize > header.Left()) {
        *why = "its table is cut short";
        return false;
    }
    // The table size was just checked against what is left, so dataStart_ is at most the file's
    // size and dataSize cannot wrap.
    dataStart_ = kBundleMagic.size() + 4 + static_cast<std::size_t>(tableSize);
    const std::uint64_t dataSize = all.size() - dataStart_;
    // Compares by subtraction because offset + size could overflow 64 bits. With 100 data bytes,
    // offset 90 and size 20 fail, as 20 is more than the 10 left.
    const auto inData = [dataSize](std::uint64_t offset, std::uint64_t size) {
        return offset <= dataSize && size <= dataSize - offset;
    };
    TableReader table(all.substr(kBundleMagic.size() + 4, tableSize));
    std::uint64_t count = 0;
    if (!table.Text(name_) || !table.Number(4, count)) {
        *why = "its table is cut short";
        return false;
    }
    if (name_.empty()) {
        name_ = path_;
    }
    // Each entry takes at least this many bytes of the table, which bounds the counts.
    constexpr std::uint64_t kAssetEntryBytes = 4 + 4 + 1 + 8 + 8;
    constexpr std::uint64_t kSceneEntryBytes = 4 + 8 + 8;
    // Checked before the reserves, so a false count cannot ask for huge memory. An asset entry
    // takes at least 25 bytes, so 250 bytes left allow a count of 10 at most.
    if (count > table.Left() / kAssetEntryBytes) {
        *why = "its table is cut short";
        return false;
    }
    entries_.reserve(static_cast<std::size_t>(count));
    byName_.reserve(static_cast<std::size_t>(count));
    // The last entry of each name, to chain the next one of the same name after it.
    std::vector<std::size_t> last(static_cast<std::size_t>(count), kNoEntry);
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        std::string_view kind;
        std::uint64_t form = 0;
        if (!table.Text(entry.name) || !table.View(kind) || !table.Number(1, form) ||
            !table.Number(8, entry.offset) || !table.Number(8, entry.size)) {
            *why = "its table is cut short";
            return false;
        }
        const std::optional<AssetKind> known = AssetKindFromString(kind);
        // The form is compared as a number before it is cast, so no value above RawText becomes a
        // BundleAssetForm. Raw text goes with the Text kind alone, because Decode makes a
        // TextAsset from it without looking at the kind.
        if (!known || form > static_cast<std::uint64_t>(BundleAssetForm::RawText) ||
            (form == static_cast<std::uint64_t>(BundleAssetForm::RawText) && *known != AssetKind::Text)) {
            *why = "the asset '" + entry.name + "' has no known kind or form";
            return false;
        }
        if (!inData(entry.offset, entry.size)) {
            *why = "the asset '" + entry.name + "' lies beyond the end of the file";
            return false;
        }
        entry.kind = *known;
        entry.form = static_cast<BundleAssetForm>(form);
        const std::size_t index = entries_.size();
        // The map keeps the first entry of a name; later ones hang off it through `next`. For one
        // name at indexes 0, 1 and 2, the second sets entries_[0].next = 1 and last[0] = 1, and
        // the third sets entries_[1].next = 2 and last[0] = 2. Chains therefore run in table
        // order, and appending needs no walk.
        const auto [at, first] = byName_.try_emplace(entry.name, index);
        if (!first) {
            // Chained after the last of its name so far, which the first one's slot tracks.
            std::size_t& tail = last[at->second];
            entries_[tail == kNoEntry ? at->second : tail].next = index;
            tail = index;
        }
        // Comes last because the move empties entry.name, which the map insertion above still
        // reads.
        entries_.push_back(std::move(entry));
    }
    if (!table.Number(4, count) || count > table.Left() / kSceneEntryBytes) {
        *why = "its table is cut short";
        return false;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        SceneEntry scene;
        if (!table.Text(scene.name) || !table.Number(8, scene.offset) || !table.Number(8, scene.size)) {
            *why = "its table is cut short";
            return false;
        }
        if (!inData(scene.offset, scene.size)) {
            *why = "the scene '" + scene.name + "' lies beyond the end of the file";
            return false;
        }
        scenes_.push_back(std::move(scene));
    }
    // Leftover bytes mean the counts and the table size disagree, so the bundle is refused.
    if (table.Left() != 0) {
        *why = "its table has bytes after its last entry";
        return false;
    }
    return true;
}

// Makes no range check of its own: ReadTable has already tested each entry with inData. The view
// points into bytes_ and is dead once Unload replaces them.
std::string_view Bundle::Data(std::uint64_t offset, std::uint64_t size) const {
    return bytes_.View().substr(dataStart_ + static_cast<std::size_t>(offset),
                                static_cast<std::size_t>(size));
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        out.push_back(entry.name);
    }
    return out;
}

std::vector<std::string> Bundle::SceneNames() const {
    std::vector<std::string> out;
    for (const SceneEntry& scene : scenes_) {
        out.push_back(scene.name);
    }
    return out;
}

// Follows the chain of entries sharing the name and returns the first of the wanted kind, so Any
// gives the one listed first.
std::optional<std::size_t> Bundle::FindEntry(std::string_view name, AssetKind kind) const {
    const auto it = byName_.find(name);
    if (it == byName_.end()) {
        return std::nullopt;
    }
    for (std::size_t index = it->second; index != kNoEntry; index = entries_[index].next) {
        if (kind == AssetKind::Any || entries_[index].kind == kind) {
            return index;
        }
    }
    return std::nullopt;
}

bool Bundle::Contains(std::string_view assetName, AssetKind kind) const {
    return FindEntry(assetName, kind).has_value();
}

// Returns true, with an error line, when the load has to be refused. Callers test unloaded_
// themselves first, which spares building the message on each normal load.
bool Bundle::RefuseUnloaded(std::string_view what) const {
    if (!unloaded_) {
        return false;
    }
    Log::Error("Bundle '" + name_ + "': " + std::string(what) + " from a bundle that is unloaded");
    return true;
}

// Gives the same object on each call until Unload, as the entry keeps a reference to it. An absent
// name or kind gives null without a log line. A failed decode is not remembered, so the next call
// decodes and logs again.
std::shared_ptr<Asset> Bundle::LoadAsset(std::string_view name, AssetKind kind) {
    if (unloaded_ && RefuseUnloaded("a load of '" + std::string(name) + "'")) {
        return nullptr;
    }
    const std::optional<std::size_t> index = FindEntry(name, kind);
    if (!index) {
        return nullptr;
    }
    Entry& entry = entries_[*index];
    if (!entry.loaded) {
        // Decoding a sprite calls LoadAsset again on this bundle. The reference to this entry
        // stays valid because entries_ does not grow after ReadTable.
        entry.loaded = Decode(entry);
    }
    return entry.loaded;
}

std::shared_ptr<Asset> Bundle::Decode(Entry& entry) {
    const std::string_view bytes = Data(entry.offset, entry.size);
    // Raw text bypasses JSON, so its bytes reach the asset unparsed.
    if (entry.form == BundleAssetForm::RawText) {
        return std::make_shared<TextAsset>(entry.name, std::string(bytes));
    }
    std::string error;
    std::vector<std::string> problems;
    std::shared_ptr<Asset> asset;
    const std::optional<nlohmann::json> document = ParseDocument(bytes, &error);
    const nlohmann::json& content = document ? *document : nlohmann::json();
    // A document that failed to parse is sent to the Any case, which leaves the asset null so that
    // the error line below reports the parse error.
    switch (document ? entry.kind : AssetKind::Any) {
        case AssetKind::Text:
            asset = TextAsset::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Prefab:
            asset = Prefab::FromJson(entry.name, content, &problems, &error);
            break;
        case AssetKind::Texture2D:
            asset = Texture2D::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Sprite:
            // The texture is looked up by name in this same bundle and through its cache, so
            // sprites naming one texture are offered the same object.
            asset = Sprite::FromJson(
                entry.name, content,
                [this](std::string_view texture) { return LoadAsset<Texture2D>(texture); }, &error);
            break;
        case AssetKind::SpriteAtlas:
            asset = SpriteAtlas::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Material:
            asset = Material::FromJson(entry.name, content, &error);
            break;
        case AssetKind::AudioClip:
            asset = AudioClip::FromJson(entry.name, content, &error);
            break;
        case AssetKind::ShaderVariantCollection:
            asset = ShaderVariantCollection::FromJson(entry.name, content, &error);
            break;
        case AssetKind::BundleManifest:
            asset = AssetBundleManifest::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Font:
            asset = Font::FromJson(entry.name, content, &error);
            break;
        case AssetKind::Any:
            break;
    }
    // Problems are warnings and do not by themselves fail the asset; a null asset does.
    for (const std::string& problem : problems) {
        Log::Warning("Bundle '" + name_ + "', asset '" + entry.name + "': " + problem);
    }
    if (!asset) {
        Log::Error("Bundle '" + name_ + "': the asset '" + entry.name + "' cannot be read: " + error);
    }
    return asset;
}

std::shared_ptr<AssetLoadOperation> Bundle::LoadAssetAsync(std::string name, AssetKind kind) {
    // shared_from_this needs a bundle owned by a shared_ptr, which FromBytes ensures. The
    // operation then keeps the bundle alive.
    auto operation = std::make_shared<AssetLoadOperation>(shared_from_this(), std::move(name), kind);
    AsyncOperation::Start(operation);
    return operation;
}

// Matches the name exactly, letter case included, and the first scene listed under it wins. The
// pointer stays valid because scenes_ does not grow after ReadTable.
Bundle::SceneEntry* Bundle::FindSceneEntry(std::string_view sceneName) {
    for (SceneEntry& scene : scenes_) {
        if (scene.name == sceneName) {
            return &scene;
        }
    }
    return nullptr;
}

// Parses the scene once and keeps the tree for later builds. An unreadable scene gives an empty
// function and is not remembered, so the next request parses and logs again.
std::function<void()> Bundle::SceneBuilder(SceneEntry& scene) {
    if (!scene.tree) {
        std::string error;
        std::vector<std::string> problems;
        std::optional<ObjectTree> tree;
        if (const std::optional<nlohmann::json> document =
                ParseDocument(Data(scene.offset, scene.size), &error)) {
            tree = ObjectTree::FromSceneJson(*document, &problems, &error);
        }
        for (const std::string& problem : problems) {
            Log::Warning("Bundle '" + name_ + "', scene '" + scene.name + "': " + problem);
        }
        if (!tree) {
            Log::Error("Bundle '" + name_ + "': the scene '" + scene.name + "' cannot be read: " + error);
            return {};
        }
        scene.tree = std::make_shared<const ObjectTree>(std::move(*tree));
    }
    // The function shares ownership of the tree, so it still works after Unload has dropped
    // scene.tree and the bytes.
    return [tree = scene.tree] {
        tree->Build();
    };
}

std::shared_ptr<SceneLoadOperation> Bundle::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
    if (unloaded_ && RefuseUnloaded("a load of the scene '" + sceneName + "'")) {
        return nullptr;
    }
    SceneEntry* scene = FindSceneEntry(sceneName);
    if (!scene) {
        Log::Error("Bundle '" + name_ + "' has no scene '" + sceneName + "'");
        return nullptr;
    }
    // Parsed before the operation exists, so an unreadable scene gives null at once instead of an
    // operation that fails later.
    std::function<void()> build = SceneBuilder(*scene);
    if (!build) {
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(sceneName, mode, std::move(build));
    AsyncOperation::Start(operation);
    return operation;
}

// Searches the bundles in load order and takes the first with the scene. A scene that exists but
// cannot be read gives true with an empty function, which differs from the default result for no
// scene at all. Unloaded bundles need no check, as Unload removes them from the list.
Bundle::SceneSource Bundle::FindScene(std::string_view sceneName) {
    for (const auto& bundle : Loaded()) {
        if (SceneEntry* scene = bundle->FindSceneEntry(sceneName)) {
            return {true, bundle->SceneBuilder(*scene)};
        }
    }
    return {};
}

// Looks at the names alone, so unlike FindScene it parses nothing and logs nothing.
bool Bundle::HoldsScene(std::string_view sceneName) {
    return std::any_of(Loaded().begin(), Loaded().end(),
                       [&](const auto& bundle) { return bundle->FindSceneEntry(sceneName) != nullptr; });
}

void Bundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) {
        return;
    }
    // Set before anything is released, so a nested call to Unload returns at once and a nested
    // load is refused.
    unloaded_ = true;
    // The list may hold the last owner.
    const std::shared_ptr<Bundle> self = shared_from_this();
    auto& loaded = Loaded();
    std::erase_if(loaded, [this](const std::shared_ptr<Bundle>& bundle) { return bundle.get() == this; });
    for (Entry& entry : entries_) {
        if (entry.loaded && unloadAllLoadedObjects) {
            entry.loaded->Destroy();
        }
        // Without Destroy, an asset lives on for whoever still holds it; the bundle just gives up
        // its reference.
        entry.loaded.reset();
    }
    for (SceneEntry& scene : scenes_) {
        scene.tree.reset();
    }
    // Frees the file's memory while the table stays, so AssetNames, SceneNames and Contains still
    // answer afterwards.
    bytes_ = Bytes{};
}

// Clearing the list does not call Unload: a bundle held elsewhere is not marked unloaded and keeps
// its bytes and assets.
TOWER_REGISTER_RESET(
    EngineBundles, [] { Loaded().clear(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
