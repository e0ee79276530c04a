#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

// The vertices and triangles of a UI graphic while it is rebuilt: the graphic fills it, then its
// mesh effects read and rewrite it.
class VertexHelper {
public:
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
    // Vertex i; an index out of range leaves `vertex` as it is and answers false.
    bool PopulateUIVertex(UIVertex& vertex, int i) const;
    // An index out of range is ignored.
    void SetUIVertex(const UIVertex& vertex, int i);
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    // A triangle naming a vertex that is not there is refused with an error line.
    void AddTriangle(int a, int b, int c);
    // Four corners in order round the quad, drawn as (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Replaces `stream` with three vertices per triangle, in triangle order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    void Clear();

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
