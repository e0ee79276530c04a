/*
 * Collects a mesh as a vertex list plus triples of indices into it, and can expand the pair into a
 * flat triangle stream. Indices are checked on entry, so later reads rely on them.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/Log.h"

namespace engine {

bool VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    if (i < 0 || i >= CurrentVertCount()) {
        return false;
    }
    vertex = vertices_[static_cast<std::size_t>(i)];
    return true;
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i >= 0 && i < CurrentVertCount()) {
        vertices_[static_cast<std::size_t>(i)] = vertex;
    }
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    const int count = CurrentVertCount();
    // All three are checked before any is stored, so indices_ grows by whole triangles. With 4
    // vertices, (2, 3, 4) adds nothing.
    for (const int index : {a, b, c}) {
        if (index < 0 || index >= count) {
            Log::Error("VertexHelper: triangle names vertex " + std::to_string(index) + " of " +
                       std::to_string(count));
            return;
        }
    }
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = CurrentVertCount();
    for (const UIVertex& vertex : quad) {
        AddVert(vertex);
    }
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (const int index : indices_) {
        // Needs no range check: AddTriangle admitted the index, and vertices_ shrinks only in
        // Clear, which empties indices_ too.
        stream.push_back(vertices_[static_cast<std::size_t>(index)]);
    }
}

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
