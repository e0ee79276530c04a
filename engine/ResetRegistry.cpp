/*
 * Keeps one process-wide list of reset functions and runs them in phase order; entries are never
 * removed, so each ResetAll runs the whole list.
 */
#include "engine/ResetRegistry.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
    int phase;
};

// Built on first use, so static initialisers in other .cpp files can register in whatever order
// they run.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void ResetRegistry::Add(std::string name, std::function<void()> reset, int phase) {
    Entries().push_back({std::move(name), std::move(reset), phase});
}

void ResetRegistry::ResetAll() {
    // Points into the list itself, so a reset must not call Add: growing the vector could move the
    // entries.
    std::vector<Entry*> order;
    for (Entry& entry : Entries()) {
        order.push_back(&entry);
    }
    // Stable, so entries of one phase reset in the order they were registered.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry* a, const Entry* b) { return a->phase < b->phase; });
    for (Entry* entry : order) {
        entry->reset();
    }
}

}  // namespace engine
