#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named band of drawing order. Renderers and canvases name their layer; a layer later in the
// list draws over every layer before it, whatever the order inside a layer says. Ids stay with a
// layer for the life of the process; the value is the layer's place in the list.
struct SortingLayer {
    int id = 0;
    std::string name;

    static constexpr int kDefaultId = 0;
    static constexpr std::string_view kDefaultName = "Default";

    // The layers in drawing order, back to front: "Default", "UIWindow", "Top", then any added.
    static const std::vector<SortingLayer>& Layers();
    // Appends a layer in front of all others and answers its id; a name already listed keeps its
    // place and answers its own id. An empty name is refused (nothing).
    static std::optional<int> Add(std::string name);

    static std::optional<SortingLayer> FindByName(std::string_view name);
    static std::optional<SortingLayer> FindById(int id);
    // The empty name for an id no layer has.
    static std::string IdToName(int id);
    // The id of the layer of that name; nothing when no layer has it.
    static std::optional<int> NameToId(std::string_view name);
    static bool IsValid(int id) { return FindById(id).has_value(); }

    // The comparison value: the layer's place in the drawing order (0 at the back). An id no layer
    // has compares as "Default".
    static int LayerValue(int id);
    static int LayerValue(std::string_view name);
};

}  // namespace engine
