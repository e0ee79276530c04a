#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Vec3.h"

namespace engine {

// Mesh data: vertices, their normals, triangles as index triples, the local bounds and the names
// of its blend shapes. The stand-in engine draws nothing, so this is what effects read and deform.
// A plain value; components share one through std::shared_ptr and copy it to deform it.
class Mesh {
public:
    Mesh() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    // Refused (error line) when a value is not finite. The bounds follow the new vertices; normals
    // are kept when the count stays, otherwise resized (new ones zero) and triangles that name
    // vertices no longer there are dropped.
    void SetVertices(std::vector<Vec3> vertices);
    const std::vector<Vec3>& Normals() const { return normals_; }
    // Refused (error line) unless there is one finite normal per vertex.
    void SetNormals(std::vector<Vec3> normals);
    const std::vector<int>& Triangles() const { return triangles_; }
    // Refused (error line) unless a whole number of triples of vertex indices.
    void SetTriangles(std::vector<int> triangles);

    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    // Each vertex's normal is the area-weighted mean of the faces that use it; a vertex in no
    // face keeps a zero normal.
    void RecalculateNormals();

    int BlendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // Empty for an index out of range.
    std::string BlendShapeName(int index) const;
    void AddBlendShape(std::string name) { AddBlendShape(std::move(name), {}); }
    // A shape with its offsets at full weight (100), one per vertex, which the desktop renderer
    // adds in proportion to a skinned renderer's weights. Offsets that are not one finite vector
    // per vertex are refused with an error line (the shape is added without them). New vertices
    // of another count drop every shape's offsets.
    void AddBlendShape(std::string name, std::vector<Vec3> deltas);
    // Empty for a shape without offsets and for an index out of range.
    const std::vector<Vec3>& BlendShapeDeltas(int index) const;

    // A unit cube centred on the origin, 24 vertices with face normals.
    static Mesh Cube();

    // {"primitive": "cube"} or {"name", "vertices": [[x, y, z], ...], "normals": [...],
    // "triangles": [i, ...], "blendShapes": [name, ...]}; normals are recalculated when absent. A
    // blend shape with offsets is {"name", "deltas": [[x, y, z], ...]}.
    nlohmann::json ToJson() const;
    static std::optional<Mesh> FromJson(const nlohmann::json& json, std::string* error = nullptr);

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<int> triangles_;
    std::vector<std::string> blendShapes_;
    std::vector<std::vector<Vec3>> blendShapeDeltas_;
    Bounds bounds_;
};

}  // namespace engine
