/*
 * Keeps one process-wide table of described C++ types and answers lookups by dotted name or by
 * type_index. Add takes ownership of a finished record and files it under both keys and in
 * registration order. Base classes are links holding a type_index and a cast, so base walks,
 * upcasts and inherited field lists look bases up at call time, and a base may register after its
 * derived type. Reference, asset and struct list fields get JSON getters and setters built here
 * from their typed accessors. Add takes no lock, so registration must not overlap with reads from
 * other threads.
 */
#include "engine/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "engine/Log.h"

namespace engine {
namespace {

// Together with std::equal_to<>, is_transparent lets byName.find take a string_view without
// building a std::string; the standard guarantees equal hashes for both.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The raw pointers in the other three containers point into the records held by owned, whose heap
// addresses stay put when the vectors grow.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::vector<const TypeInfo*> ordered;
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Built on first call, so types registering during static initialisation find it ready whatever
// order the source files initialise in.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The last dot outside template arguments splits namespace from name.
std::size_t FindNameSplit(std::string_view fullName) {
    // For "ns.Box<a.B>" the dot at 2 counts and the one at 8 is skipped at depth 1, giving "ns"
    // and "Box<a.B>".
    int depth = 0;
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (c == '.' && depth == 0) {
            split = i;
        }
    }
    return split;
}

}  // namespace

std::string_view TypeInfo::Namespace() const {
    return nameSplit_ == std::string::npos ? std::string_view()
                                           : std::string_view(fullName_).substr(0, nameSplit_);
}

std::string_view TypeInfo::Name() const {
    return nameSplit_ == std::string::npos ? std::string_view(fullName_)
                                           : std::string_view(fullName_).substr(nameSplit_ + 1);
}

bool TypeInfo::IsDerivedFrom(std::type_index base) const {
    // A direct base matches even when it is not registered, but the walk cannot go past it: with C
    // to B to A and B unregistered, C derives from B and not from A.
    for (const BaseLink& link : bases_) {
        if (link.type == base) {
            return true;
        }
        const TypeInfo* registered = TypeRegistry::Find(link.type);
        if (registered != nullptr && registered->IsDerivedFrom(base)) {
            return true;
        }
    }
    return false;
}

void* TypeInfo::Upcast(void* object, std::type_index base) const {
    for (const BaseLink& link : bases_) {
        // The cast may shift the address under multiple inheritance, so the recursion must
        // continue from viewed, which points to the link's type, and not from object.
        void* viewed = link.upcast(object);
        if (link.type == base) {
            return viewed;
        }
        const TypeInfo* registered = TypeRegistry::Find(link.type);
        if (registered != nullptr) {
            if (void* found = registered->Upcast(viewed, base)) {
                return found;
            }
        }
    }
    return nullptr;
}

// A marker yields a non-null pointer to a JSON null, so test the pointer for presence, not the
// value.
const nlohmann::json* TypeInfo::FindMark(std::string_view name) const {
    for (const TypeMark& mark : marks_) {
        if (mark.name == name) {
            return &mark.value;
        }
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_) {
        if (field.Name() == name) {
            return &field;
        }
    }
    return nullptr;
}

FieldInfo::FieldInfo(std::string name, std::type_index type, FieldKind kind, References references)
    : name_(std::move(name)), type_(type), kind_(kind), references_(std::move(references)) {
    const bool list = kind == FieldKind::ReferenceList;
    // The lambdas capture copies of the accessors rather than this, because a FieldInfo changes
    // address when the vector holding it grows.
    get_ = [list, get = references_->get](const void* object) {
        if (!list) {
            return nlohmann::json();
        }
        return nlohmann::json(nlohmann::json::array_t(get(object).size()));
    };
    set_ = [list, set = references_->set](void* object, const nlohmann::json& value) {
        if (value.is_null()) {
            set(object, {});
            return true;
        }
        if (!list || !value.is_array()) {
            return false;
        }
        // All items are checked before anything is stored, so a refused array leaves the field
        // unchanged.
        for (const nlohmann::json& item : value) {
            if (!item.is_null()) {
                return false;
            }
        }
        const std::vector<Handle> nulls(value.size());
        set(object, nulls);
        return true;
    };
}

FieldInfo::FieldInfo(std::string name, std::type_index type, Assets assets)
    : name_(std::move(name)), type_(type), kind_(FieldKind::Asset), assets_(std::move(assets)) {
    get_ = [](const void*) {
        return nlohmann::json();
    };
    set_ = [set = assets_->set](void* object, const nlohmann::json& value) {
        return value.is_null() && set(object, nullptr);
    };
}

FieldInfo::FieldInfo(std::string name, std::type_index type, Structs structs)
    : name_(std::move(name)), type_(type), kind_(FieldKind::StructList), structs_(std::move(structs)) {
    get_ = [access = *structs_](const void* object) {
        nlohmann::json items = nlohmann::json::array();
        // Looked up on each read, so the element type may register after the type that holds the
        // list. Until then each item reads as an empty object.
        const TypeInfo* element = TypeRegistry::Find(access.element);
        for (std::size_t i = 0; i < access.size(object); ++i) {
            nlohmann::json item = nlohmann::json::object();
            if (element) {
                for (const FieldInfo& field : element->Fields()) {
                    item[std::string(field.Name())] = field.Get(access.atConst(object, i));
                }
            }
            items.push_back(std::move(item));
        }
        return items;
    };
    set_ = [resize = structs_->resize](void* object, const nlohmann::json& value) {
        // An array with items is refused, including one that Get returned.
        if (!value.is_null() && !(value.is_array() && value.empty())) {
            return false;
        }
        resize(object, 0);
        return true;
    };
}

const std::vector<TypeInfo::FieldOf>& TypeInfo::AllFields() const {
    // Types register only by being added, so the count of registered types tells whether the
    // bases found last time are still all there are.
    const std::size_t registered = TheRegistry().ordered.size();
    // The acquire pairs with the release store below: a thread that sees the current count also
    // sees the finished list. The initial 0 cannot match once a type is registered.
    if (allFieldsAt_.load(std::memory_order_acquire) == registered) {
        return allFields_;
    }
    // Recursive: the bases' lists are filled on the way.
    static std::recursive_mutex filling;
    const std::lock_guard<std::recursive_mutex> lock(filling);
    // Another thread may have filled the list while this one waited for the lock.
    if (allFieldsAt_.load(std::memory_order_relaxed) != registered) {
        std::vector<FieldOf> out;
        for (const BaseLink& link : bases_) {
            if (const TypeInfo* base = TypeRegistry::Find(link.type)) {
                for (const FieldOf& field : base->AllFields()) {
                    // With own field hp and a base listing hp and name, the result is the base's
                    // name, then the own hp. The check against out also keeps a base shared by two
                    // paths from listing its fields twice.
                    if (FindField(field.field->Name()) == nullptr &&
                        FindIn(out, field.field->Name()) == nullptr) {
                        out.push_back(field);
                    }
                }
            }
        }
        for (const FieldInfo& field : fields_) {
            out.push_back({&field, this});
        }
        // A rebuild replaces the contents, so pointers into the list last only until a call that
        // follows a further registration.
        allFields_ = std::move(out);
        allFieldsAt_.store(registered, std::memory_order_release);
    }
    return allFields_;
}

const TypeInfo::FieldOf* TypeInfo::FindIn(const std::vector<FieldOf>& fields, std::string_view name) {
    for (const FieldOf& field : fields) {
        if (field.field->Name() == name) {
            return &field;
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    const Registry& registry = TheRegistry();
    const auto it = registry.byName.find(fullName);
    return it == registry.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const Registry& registry = TheRegistry();
    const auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

// The span views the vector directly, so a later registration can invalidate it.
std::span<const TypeInfo* const> TypeRegistry::Types() {
    return TheRegistry().ordered;
}

std::string TypeRegistry::FullNameOf(std::type_index type) {
    // The registry comes first because a description may have replaced the name derived from C++.
    if (const TypeInfo* registered = Find(type)) {
        return std::string(registered->FullName());
    }
    return FullNameFromCpp(type);
}

std::string TypeRegistry::FullNameFromCpp(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free. It must outlive cppName, which
    // views it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string_view cppName = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(cppName.size());
    for (std::size_t i = 0; i < cppName.size(); ++i) {
        // "a::B<c::D>" becomes "a.B<c.D>"; the extra increment skips the second colon.
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(cppName[i]);
        }
    }
    return out;
}

const TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    Registry& registry = TheRegistry();
    // Both checks come before any change, so a refusal leaves the table as it was and info is
    // destroyed on return.
    if (registry.byType.contains(info->cppType_)) {
        Log::Error("TypeRegistry: type '" + info->fullName_ + "' is registered twice");
        return nullptr;
    }
    if (registry.byName.contains(info->fullName_)) {
        Log::Error("TypeRegistry: the name '" + info->fullName_ + "' is already taken");
        return nullptr;
    }
    // Computed here because the description, which may replace the full name, has already run.
    info->nameSplit_ = FindNameSplit(info->fullName_);
    // The size before the push is the record's position in ordered, starting at 0.
    info->index_ = registry.ordered.size();
    const TypeInfo* added = info.get();
    registry.byName.emplace(info->fullName_, added);
    registry.byType.emplace(info->cppType_, added);
    registry.ordered.push_back(added);
    registry.owned.push_back(std::move(info));
    return added;
}

}  // namespace engine
