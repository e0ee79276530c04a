#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/core/IReference.h"

namespace GameFramework {

// The counters of one type's store.
struct ReferencePoolInfo {
    std::type_index Type;
    int UnusedReferenceCount = 0;
    int UsingReferenceCount = 0;
    int AcquireReferenceCount = 0;
    int ReleaseReferenceCount = 0;
    int AddReferenceCount = 0;
    int RemoveReferenceCount = 0;
};

template <class T>
concept PooledReference =
    std::derived_from<T, IReference> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>;

// Stores of idle references per type, handed out again oldest first. Any thread may call it: one
// lock guards the table of stores and one each store's idle queue. A reference released twice
// without the strict check is stored twice, and so handed out twice.
class ReferencePool {
public:
    // Off unless set: refuses types that cannot be pooled and references released twice.
    static bool EnableStrictCheck();
    static void SetEnableStrictCheck(bool enable);

    static int Count();
    static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();
    // Drops every idle reference and forgets every store.
    static void ClearAll();

    template <PooledReference T>
    static std::shared_ptr<T> Acquire() {
        return std::static_pointer_cast<T>(AcquireOf(typeid(T), &Make<T>));
    }
    static std::shared_ptr<IReference> Acquire(const engine::TypeInfo* type);

    // Clears the reference and stores it idle.
    static void Release(std::shared_ptr<IReference> reference);

    template <PooledReference T>
    static void Add(int count) {
        AddOf(typeid(T), &Make<T>, count);
    }
    static void Add(const engine::TypeInfo* type, int count);

    template <PooledReference T>
    static void Remove(int count) {
        RemoveOf(typeid(T), count);
    }
    static void Remove(const engine::TypeInfo* type, int count);

    template <PooledReference T>
    static void RemoveAll() {
        RemoveAllOf(typeid(T));
    }
    static void RemoveAll(const engine::TypeInfo* type);

private:
    using Factory = std::function<std::shared_ptr<IReference>()>;

    template <class T>
    static std::shared_ptr<IReference> Make() {
        return std::make_shared<T>();
    }

    static std::shared_ptr<IReference> AcquireOf(std::type_index type, const Factory& make);
    static void AddOf(std::type_index type, const Factory& make, int count);
    static void RemoveOf(std::type_index type, int count);
    static void RemoveAllOf(std::type_index type);
};

}  // namespace GameFramework
