/*
 * Holds the process-wide list of sorting layers and answers lookups by name, by id and by place.
 * All functions work on the one list in State(), which grows at its end through Add and goes back
 * to its three built-in layers on a reset. An id identifies a layer, while LayerValue gives the
 * place in the list that drawing order is compared by.
 */
#include "engine/SortingLayer.h"

#include <algorithm>

#include "engine/ResetRegistry.h"

namespace engine {
namespace {

struct SortingLayerState {
    std::vector<SortingLayer> layers{
        {SortingLayer::kDefaultId, std::string(SortingLayer::kDefaultName)}, {1, "UIWindow"}, {2, "Top"}};
    // The first id after the built-in 0, 1 and 2; it has to move along if a built-in layer is
    // added above.
    int nextId = 3;
};

// The state is built on first use, so code that runs during static initialisation can already call
// in here.
SortingLayerState& State() {
    static SortingLayerState state;
    return state;
}

std::vector<SortingLayer>::const_iterator FindName(std::string_view name) {
    const auto& layers = State().layers;
    return std::find_if(layers.begin(), layers.end(),
                        [name](const SortingLayer& l) { return l.name == name; });
}

std::vector<SortingLayer>::const_iterator FindId(int id) {
    const auto& layers = State().layers;
    return std::find_if(layers.begin(), layers.end(), [id](const SortingLayer& l) { return l.id == id; });
}

}  // namespace

const std::vector<SortingLayer>& SortingLayer::Layers() {
    return State().layers;
}

std::optional<int> SortingLayer::Add(std::string name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (const auto it = FindName(name); it != State().layers.end()) {
        return it->id;
    }
    SortingLayerState& state = State();
    const int id = state.nextId++;
    // Growing the vector can move its elements, so iterators and element references taken from
    // Layers() do not outlast an Add.
    state.layers.push_back({id, std::move(name)});
    return id;
}

std::optional<SortingLayer> SortingLayer::FindByName(std::string_view name) {
    const auto it = FindName(name);
    return it == State().layers.end() ? std::nullopt : std::optional<SortingLayer>(*it);
}

std::optional<SortingLayer> SortingLayer::FindById(int id) {
    const auto it = FindId(id);
    return it == State().layers.end() ? std::nullopt : std::optional<SortingLayer>(*it);
}

std::string SortingLayer::IdToName(int id) {
    const auto it = FindId(id);
    return it == State().layers.end() ? std::string() : it->name;
}

std::optional<int> SortingLayer::NameToId(std::string_view name) {
    const auto it = FindName(name);
    return it == State().layers.end() ? std::nullopt : std::optional<int>(it->id);
}

int SortingLayer::LayerValue(int id) {
    auto it = FindId(id);
    if (it == State().layers.end()) {
        // The default layer is in the initial list and nothing removes single layers, so this
        // second search finds it, at place 0.
        it = FindId(kDefaultId);
    }
    return static_cast<int>(it - State().layers.begin());
}

int SortingLayer::LayerValue(std::string_view name) {
    const auto it = FindName(name);
    return it == State().layers.end() ? LayerValue(kDefaultId)
                                      : static_cast<int>(it - State().layers.begin());
}

// List and counter are replaced together, so the first layer added after a reset gets id 3 again.
TOWER_REGISTER_RESET(
    EngineSortingLayers, [] { State() = SortingLayerState{}; }, ResetRegistry::kEnginePhase)

}  // namespace engine
