#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/ResetRegistry.h"

namespace GameFramework {

namespace detail {

// One process-wide store of idle collections per collection type, emptied between tests.
template <class Collection>
struct IdleStore {
    IdleStore() {
        engine::ResetRegistry::Add("CollectionPool", [this] { idle.clear(); });
    }
    std::vector<Collection> idle;
};

template <class Collection>
std::vector<Collection>& IdleCollections() {
    static IdleStore<Collection> store;
    return store.idle;
}

}  // namespace detail

// Idle lists per element type, for the main thread. A released list keeps its storage, so the
// next Get hands it out again without allocating.
template <class T>
class ListPool {
public:
    static std::vector<T> Get() {
        std::vector<std::vector<T>>& idle = detail::IdleCollections<std::vector<T>>();
        if (idle.empty()) {
            return {};
        }
        std::vector<T> list = std::move(idle.back());
        idle.pop_back();
        return list;
    }

    static void Release(std::vector<T> list) {
        list.clear();
        detail::IdleCollections<std::vector<T>>().push_back(std::move(list));
    }
};

// Idle hash sets per element type, for the main thread.
template <class T>
class HashSetPool {
public:
    static std::unordered_set<T> Get() {
        std::vector<std::unordered_set<T>>& idle = detail::IdleCollections<std::unordered_set<T>>();
        if (idle.empty()) {
            return {};
        }
        std::unordered_set<T> set = std::move(idle.back());
        idle.pop_back();
        return set;
    }

    static void Release(std::unordered_set<T> set) {
        set.clear();
        detail::IdleCollections<std::unordered_set<T>>().push_back(std::move(set));
    }
};

}  // namespace GameFramework
