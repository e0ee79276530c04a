#pragma once

#include <atomic>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/FrameHooks.h"
#include "engine/Ref.h"

namespace engine {

class TypeInfo;
template <class T>
class TypeBuilder;

// Value fields are read and written as JSON. Reference fields hold engine objects or components
// (Ref<T>, or a std::vector of them); JSON cannot name a live object, so their JSON form is null
// and they are read and written as handles, which object trees turn into paths. Asset fields
// hold a loaded asset (std::shared_ptr<T>, T an Asset kind), which object trees name by where it
// is loaded from (AssetReference.h). Struct lists hold a std::vector of a small registered
// structure whose own fields are values, references and assets (a list of outlet entries, say).
enum class FieldKind { Value, Reference, ReferenceList, Asset, StructList };

// One described field of a type: a value read and written as JSON, or a reference (see
// FieldKind). The object pointers given to Get and Set point to an instance of the type the field
// was described on.
class FieldInfo {
public:
    using Getter = std::function<nlohmann::json(const void* object)>;
    using Setter = std::function<bool(void* object, const nlohmann::json& value)>;

    // The handles a reference field holds (one for a single reference, null handles included),
    // and how to store them; a handle that does not name a live target of the field's type is
    // stored as null.
    struct References {
        // typeid(SceneObject) or the component type the field refers to.
        std::type_index target;
        std::function<std::vector<Handle>(const void* object)> get;
        std::function<void(void* object, std::span<const Handle> handles)> set;
    };

    // How an asset field is read and stored. Set refuses (false) an asset of another kind and
    // takes null, which empties the field.
    struct Assets {
        AssetKind kind;
        std::function<std::shared_ptr<Asset>(const void* object)> get;
        std::function<bool(void* object, std::shared_ptr<Asset> asset)> set;
    };

    // The items of a struct list: each is an instance of `element`, a registered type whose
    // fields describe it.
    struct Structs {
        std::type_index element;
        std::function<std::size_t(const void* object)> size;
        std::function<void(void* object, std::size_t count)> resize;
        std::function<void*(void* object, std::size_t index)> at;
        std::function<const void*(const void* object, std::size_t index)> atConst;
    };

    FieldInfo(std::string name, std::type_index type, Getter get, Setter set)
        : name_(std::move(name)), type_(type), get_(std::move(get)), set_(std::move(set)) {}
    // A reference field: Get gives null (an array of as many nulls for a list); Set takes null,
    // which empties the field, and for a list also an array of nulls, which it holds as that
    // many null references.
    FieldInfo(std::string name, std::type_index type, FieldKind kind, References references);
    // An asset field: Get gives null; Set takes null, which empties the field.
    FieldInfo(std::string name, std::type_index type, Assets assets);
    // A struct list: Get gives an array of the items' value fields; Set takes null or an empty
    // array, which empties the list (object trees set the items through StructAccess).
    FieldInfo(std::string name, std::type_index type, Structs structs);

    std::string_view Name() const { return name_; }
    std::type_index Type() const { return type_; }
    FieldKind Kind() const { return kind_; }
    nlohmann::json Get(const void* object) const { return get_(object); }
    // False, leaving the field as it was, when the value does not fit the field's type.
    bool Set(void* object, const nlohmann::json& value) const { return set_(object, value); }
    // The handle access of a reference field; null for a value field.
    const References* ReferenceAccess() const { return references_ ? &*references_ : nullptr; }
    // The access of an asset field or a struct list; null for other fields.
    const Assets* AssetAccess() const { return assets_ ? &*assets_ : nullptr; }
    const Structs* StructAccess() const { return structs_ ? &*structs_ : nullptr; }

private:
    std::string name_;
    std::type_index type_;
    FieldKind kind_ = FieldKind::Value;
    Getter get_;
    Setter set_;
    std::optional<References> references_;
    std::optional<Assets> assets_;
    std::optional<Structs> structs_;
};

// A named value attached to a type; markers carry null.
struct TypeMark {
    std::string name;
    nlohmann::json value;
};

// What the registry knows of one type: its names, its declared bases, how to make one, its marks
// and its fields.
class TypeInfo {
public:
    // Made by the registry only; public so that it can be held in a unique_ptr.
    explicit TypeInfo(std::type_index type) : cppType_(type) {}

    std::string_view FullName() const { return fullName_; }
    // The full name up to its last dot, and the part after it ("GameFramework", "FsmManager").
    std::string_view Namespace() const;
    std::string_view Name() const;
    std::type_index CppType() const { return cppType_; }
    // The place in registration order.
    std::size_t Index() const { return index_; }

    bool IsCreatable() const { return create_ != nullptr; }
    // For a component type, the frame hooks it overrides (detail::FrameHooksOf); components made
    // here carry them, so the loop calls only those.
    std::uint8_t FrameHooks() const { return frameHooks_; }

    // A new default-made instance viewed as Base; null when the type cannot be made or is not a Base.
    template <class Base>
    std::unique_ptr<Base> Create() const {
        static_assert(std::is_polymorphic_v<Base> ? std::has_virtual_destructor_v<Base> : true,
                      "a type created as a polymorphic base is deleted through it");
        if (create_ == nullptr) {
            return nullptr;
        }
        if (cppType_ == typeid(Base)) {
            return std::unique_ptr<Base>(static_cast<Base*>(create_()));
        }
        if constexpr (std::has_virtual_destructor_v<Base>) {
            if (IsDerivedFrom(typeid(Base))) {
                return std::unique_ptr<Base>(static_cast<Base*>(Upcast(create_(), typeid(Base))));
            }
        }
        return nullptr;
    }

    // Whether the type is `base` or reaches it through declared bases.
    bool IsA(std::type_index base) const { return base == cppType_ || IsDerivedFrom(base); }
    // Whether the type reaches `base` through declared bases (a type does not derive from itself).
    bool IsDerivedFrom(std::type_index base) const;
    template <class Base>
    bool IsA() const {
        return IsA(typeid(Base));
    }
    template <class Base>
    bool IsDerivedFrom() const {
        return IsDerivedFrom(typeid(Base));
    }

    // Marks are the type's own; a base's marks do not count.
    std::span<const TypeMark> Marks() const { return marks_; }
    const nlohmann::json* FindMark(std::string_view name) const;
    bool HasMark(std::string_view name) const { return FindMark(name) != nullptr; }

    // Fields in the order they were described.
    std::span<const FieldInfo> Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;

    // A field of the type or of one of its registered bases, with the type that describes it.
    struct FieldOf {
        const FieldInfo* field;
        const TypeInfo* owner;
    };
    // The fields of the registered bases (depth-first, in declaration order), then the type's own.
    // A field of the type hides a base's field of the same name, and an earlier base a later one.
    // Worked out once for the registry's contents: a base registered later shows from then on.
    const std::vector<FieldOf>& AllFields() const;
    static const FieldOf* FindIn(const std::vector<FieldOf>& fields, std::string_view name);
    // An object of this type viewed as `type` (itself or a declared base, reached through
    // registered bases), for the Get and Set of fields that `type` describes; null when it is
    // neither.
    void* ViewAs(void* object, std::type_index type) const {
        return type == cppType_ ? object : Upcast(object, type);
    }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    struct BaseLink {
        std::type_index type;
        void* (*upcast)(void*);
    };

    // Follows declared bases (through registered base types) from an object of this type to `base`;
    // null when there is no such path.
    void* Upcast(void* object, std::type_index base) const;

    std::string fullName_;
    std::size_t nameSplit_ = 0;
    std::type_index cppType_;
    std::size_t index_ = 0;
    void* (*create_)() = nullptr;
    std::uint8_t frameHooks_ = detail::kAllFrameHooks;
    std::vector<BaseLink> bases_;
    std::vector<TypeMark> marks_;
    std::vector<FieldInfo> fields_;
    // AllFields, and the registry's size when it was worked out (a base may register after this
    // type). Filled under a lock: once the registry is complete it is only read.
    mutable std::vector<FieldOf> allFields_;
    mutable std::atomic<std::size_t> allFieldsAt_{0};
};

namespace detail {

template <class F>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// Maps and unordered maps, which JSON holds as objects (text keys) or as lists of [key, value].
template <class F>
concept JsonMap = requires {
    typename F::key_type;
    typename F::mapped_type;
}
&&requires(F& map, typename F::key_type key, typename F::mapped_type value) {
    map.insert_or_assign(std::move(key), std::move(value));
};

template <class F>
bool FieldFromJson(const nlohmann::json& json, F& out);

// Every element through FieldFromJson, so that a value that does not fit its element type makes
// the whole container unfit rather than being cut or wrapped.
template <class F>
bool ContainerFromJson(const nlohmann::json& json, F& out) {
    if constexpr (IsVector<F>::value) {
        if (!json.is_array()) {
            return false;
        }
        F values;
        values.reserve(json.size());
        for (const nlohmann::json& item : json) {
            typename F::value_type value{};
            if (!FieldFromJson(item, value)) {
                return false;
            }
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    } else {
        F values;
        if constexpr (std::is_same_v<typename F::key_type, std::string>) {
            if (!json.is_object()) {
                return false;
            }
            for (const auto& [key, item] : json.items()) {
                typename F::mapped_type value{};
                if (!FieldFromJson(item, value)) {
                    return false;
                }
                values.insert_or_assign(key, std::move(value));
            }
        } else {
            if (!json.is_array()) {
                return false;
            }
            for (const nlohmann::json& pair : json) {
                typename F::key_type key{};
                typename F::mapped_type value{};
                if (!pair.is_array() || pair.size() != 2 || !FieldFromJson(pair[0], key) ||
                    !FieldFromJson(pair[1], value)) {
                    return false;
                }
                values.insert_or_assign(std::move(key), std::move(value));
            }
        }
        out = std::move(values);
        return true;
    }
}

template <class F>
bool FieldFromJson(const nlohmann::json& json, F& out) {
    if constexpr (std::is_same_v<F, bool>) {
        if (!json.is_boolean()) {
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<F>) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (!std::in_range<F>(value)) {
                return false;
            }
            out = static_cast<F>(value);
            return true;
        }
        if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (!std::in_range<F>(value)) {
                return false;
            }
            out = static_cast<F>(value);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!json.is_number()) {
            return false;
        }
        const double value = json.get<double>();
        // Beyond the type's range the conversion is undefined.
        if (value > static_cast<double>(std::numeric_limits<F>::max()) ||
            value < static_cast<double>(std::numeric_limits<F>::lowest())) {
            return false;
        }
        out = static_cast<F>(value);
        return true;
    } else if constexpr (std::is_enum_v<F>) {
        std::underlying_type_t<F> raw{};
        if (!FieldFromJson(json, raw)) {
            return false;
        }
        out = static_cast<F>(raw);
        return true;
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!json.is_string()) {
            return false;
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<F>::value || JsonMap<F>) {
        return ContainerFromJson(json, out);
    } else {
        try {
            F value = json.get<F>();
            out = std::move(value);
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
}

template <class F>
struct RefField {
    static constexpr bool kSingle = false;
    static constexpr bool kList = false;
};
template <class U>
struct RefField<Ref<U>> {
    static constexpr bool kSingle = true;
    static constexpr bool kList = false;
    using Target = U;
};
template <class U>
struct RefField<std::vector<Ref<U>>> {
    static constexpr bool kSingle = false;
    static constexpr bool kList = true;
    using Target = U;
};

template <class F>
struct AssetField {
    static constexpr bool kIs = false;
};
template <class U>
requires std::derived_from<U, Asset>
struct AssetField<std::shared_ptr<U>> {
    static constexpr bool kIs = true;
    using Target = U;
};

// Deduced so that the cast waits for the caller's complete types.
template <class U, class C>
U* CastComponent(C* component) {
    return component ? dynamic_cast<U*>(component) : nullptr;
}

// A Ref made from a handle, null unless the handle names a live target of type U.
template <class U>
Ref<U> RefFromHandle(Handle handle) {
    if constexpr (std::is_same_v<std::remove_cv_t<U>, SceneObject>) {
        return Ref<U>(ResolveObject(handle));
    } else {
        return Ref<U>(CastComponent<U>(ResolveComponent(handle)));
    }
}

template <class F>
nlohmann::json FieldToJson(const F& value) {
    if constexpr (std::is_enum_v<F>) {
        return static_cast<std::underlying_type_t<F>>(value);
    } else {
        return value;
    }
}

}  // namespace detail

// Describes a type while it registers: TOWER_REGISTER_TYPE(GameFramework::FsmManager, type) {
// type.Base<GameFrameModule>(); }
template <class T>
class TypeBuilder {
public:
    // Replaces the name taken from the C++ type ("ns::Name" read as "ns.Name").
    TypeBuilder& FullName(std::string fullName) {
        info_.fullName_ = std::move(fullName);
        return *this;
    }

    template <class B>
    requires std::derived_from<T, B> TypeBuilder& Base() {
        info_.bases_.push_back({typeid(B), [](void* object) -> void* {
                                    return static_cast<B*>(static_cast<T*>(object));
                                }});
        return *this;
    }

    TypeBuilder& Mark(std::string_view name, nlohmann::json value = nullptr) {
        info_.marks_.push_back({std::string(name), std::move(value)});
        return *this;
    }

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        using Refs = detail::RefField<F>;
        if constexpr (detail::AssetField<F>::kIs) {
            using U = typename detail::AssetField<F>::Target;
            FieldInfo::Assets access{U::kKind,
                                     [member](const void* object) -> std::shared_ptr<Asset> {
                                         return static_cast<const T*>(object)->*member;
                                     },
                                     [member](void* object, std::shared_ptr<Asset> asset) {
                                         auto typed = std::dynamic_pointer_cast<U>(asset);
                                         if (asset && !typed) {
                                             return false;
                                         }
                                         static_cast<T*>(object)->*member = std::move(typed);
                                         return true;
                                     }};
            info_.fields_.emplace_back(std::move(name), typeid(F), std::move(access));
        } else if constexpr (Refs::kSingle || Refs::kList) {
            using U = typename Refs::Target;
            FieldInfo::References access{
                typeid(U),
                [member](const void* object) {
                    const F& value = static_cast<const T*>(object)->*member;
                    if constexpr (Refs::kSingle) {
                        return std::vector<Handle>{value.GetHandle()};
                    } else {
                        std::vector<Handle> handles;
                        handles.reserve(value.size());
                        for (const Ref<U>& ref : value) {
                            handles.push_back(ref.GetHandle());
                        }
                        return handles;
                    }
                },
                [member](void* object, std::span<const Handle> handles) {
                    F& value = static_cast<T*>(object)->*member;
                    if constexpr (Refs::kSingle) {
                        value = handles.empty() ? Ref<U>() : detail::RefFromHandle<U>(handles.front());
                    } else {
                        value.clear();
                        for (const Handle handle : handles) {
                            value.push_back(detail::RefFromHandle<U>(handle));
                        }
                    }
                }};
            info_.fields_.emplace_back(std::move(name), typeid(F),
                                       Refs::kSingle ? FieldKind::Reference : FieldKind::ReferenceList,
                                       std::move(access));
        } else {
            info_.fields_.emplace_back(
                std::move(name), typeid(F),
                [member](const void* object) {
                    return detail::FieldToJson(static_cast<const T*>(object)->*member);
                },
                [member](void* object, const nlohmann::json& value) {
                    return detail::FieldFromJson(value, static_cast<T*>(object)->*member);
                });
        }
        return *this;
    }

    // A list of small structures, S a type registered with its own fields:
    //   type.StructList("OutletInfos", &UIOutlet::m_outletInfos);
    template <class S>
    TypeBuilder& StructList(std::string name, std::vector<S> T::*member) {
        FieldInfo::Structs access{
            typeid(S),
            [member](const void* object) { return (static_cast<const T*>(object)->*member).size(); },
            [member](void* object, std::size_t count) { (static_cast<T*>(object)->*member).resize(count); },
            [member](void* object, std::size_t index) -> void* {
                return &(static_cast<T*>(object)->*member)[index];
            },
            [member](const void* object, std::size_t index) -> const void* {
                return &(static_cast<const T*>(object)->*member)[index];
            }};
        info_.fields_.emplace_back(std::move(name), typeid(std::vector<S>), std::move(access));
        return *this;
    }

    // A field read and written by hand, for values JSON does not map by itself.
    TypeBuilder& Field(std::string name, std::type_index type, std::function<nlohmann::json(const T&)> get,
                       std::function<bool(T&, const nlohmann::json&)> set) {
        info_.fields_.emplace_back(
            std::move(name), type,
            [get = std::move(get)](const void* object) { return get(*static_cast<const T*>(object)); },
            [set = std::move(set)](void* object, const nlohmann::json& value) {
                return set(*static_cast<T*>(object), value);
            });
        return *this;
    }

private:
    friend class TypeRegistry;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& info_;
};

// The one table of types by full name. Types register from their own .cpp at start-up, so the
// table is complete before main and only read afterwards (from any thread); it has nothing to reset.
class TypeRegistry {
public:
    template <class T>
    using Describe = void (*)(TypeBuilder<T>&);

    // Adds T. A second registration of T, or of another type under a name already taken, is
    // refused with an error line and answers null.
    template <class T>
    static const TypeInfo* Register(Describe<T> describe = nullptr) {
        auto info = std::make_unique<TypeInfo>(typeid(T));
        info->fullName_ = FullNameFromCpp(typeid(T));
        constexpr bool kComponent = std::is_base_of_v<Component, T>;
        if constexpr (kComponent) {
            info->frameHooks_ = detail::FrameHooksOf<T>::Value();
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create_ = []() -> void* {
                auto made = std::make_unique<T>();
                if constexpr (kComponent) {
                    detail::SetFrameHooks(*made, detail::FrameHooksOf<T>::OfComponent());
                }
                return made.release();
            };
        }
        if (describe != nullptr) {
            TypeBuilder<T> builder(*info);
            describe(builder);
        }
        return Add(std::move(info));
    }

    static const TypeInfo* Find(std::string_view fullName);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Find() {
        return Find(typeid(T));
    }

    // Every registered type in registration order.
    static std::span<const TypeInfo* const> Types();
    // The registered types that derive from Base (Base itself excluded), in registration order.
    template <class Base>
    static std::vector<const TypeInfo*> TypesDerivedFrom() {
        std::vector<const TypeInfo*> out;
        for (const TypeInfo* type : Types()) {
            if (type->IsDerivedFrom(typeid(Base))) {
                out.push_back(type);
            }
        }
        return out;
    }

    // The registered full name, or for an unregistered type the name read from C++.
    static std::string FullNameOf(std::type_index type);
    template <class T>
    static std::string FullNameOf() {
        return FullNameOf(typeid(T));
    }

    template <class Base>
    static std::unique_ptr<Base> Create(std::string_view fullName) {
        const TypeInfo* type = Find(fullName);
        return type != nullptr ? type->Create<Base>() : nullptr;
    }

private:
    static std::string FullNameFromCpp(std::type_index type);
    static const TypeInfo* Add(std::unique_ptr<TypeInfo> info);
};

#define TOWER_TYPE_CONCAT_INNER(a, b) a##b
#define TOWER_TYPE_CONCAT(a, b) TOWER_TYPE_CONCAT_INNER(a, b)

// Registers a type from its .cpp, followed by the body that describes it through `builder`:
//   TOWER_REGISTER_TYPE(GameFramework::FsmManager, type) { type.Base<GameFrameModule>(); }
#define TOWER_REGISTER_TYPE(T, builder)                                                             \
    static void TOWER_TYPE_CONCAT(tower_describe_, __LINE__)(::engine::TypeBuilder<T>&);            \
    [[maybe_unused]] static const bool TOWER_TYPE_CONCAT(tower_type_, __LINE__) =                   \
        (::engine::TypeRegistry::Register<T>(&TOWER_TYPE_CONCAT(tower_describe_, __LINE__)), true); \
    static void TOWER_TYPE_CONCAT(tower_describe_,                                                  \
                                  __LINE__)([[maybe_unused]] ::engine::TypeBuilder<T> & builder)

}  // namespace engine
