/*
 * Keeps mesh data consistent while it is set, recalculated, built as a cube or carried through
 * JSON. The setters and the JSON reader share the same checks: vectors must be finite and
 * triangles must be whole triples of existing vertex indices. The vertex count is the measure for
 * normals, triangles and blend shape offsets, so vertices have to be set or read before these.
 */
#include "engine/Mesh.h"

#include <cmath>

#include "engine/AssetJson.h"
#include "engine/Log.h"

namespace engine {
namespace {

// False for NaN as well as for both infinities, in whichever component they occur.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool AllFinite(const std::vector<Vec3>& values) {
    for (const Vec3& v : values) {
        if (!Finite(v)) {
            return false;
        }
    }
    return true;
}

// All or nothing: one bad item gives nullopt. An empty array is valid and gives an empty vector,
// which callers can tell apart from the failure.
std::optional<std::vector<Vec3>> ReadVectors(const nlohmann::json& json) {
    if (!json.is_array()) {
        return std::nullopt;
    }
    std::vector<Vec3> out;
    out.reserve(json.size());
    for (const nlohmann::json& item : json) {
        const auto v = asset_json::ToVec3(item);
        if (!v || !Finite(*v)) {
            return std::nullopt;
        }
        out.push_back(*v);
    }
    return out;
}

// An empty list is valid, even for a mesh without vertices. With 4 vertices {0, 1, 2, 0, 2, 3}
// passes, {0, 1} fails on its length and {0, 1, 4} on its last index.
bool ValidTriangles(const std::vector<int>& triangles, std::size_t vertexCount) {
    if (triangles.size() % 3 != 0) {
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    if (!AllFinite(vertices)) {
        Log::Error("Mesh.SetVertices: '" + name_ + "' was given a vertex that is not finite");
        return;
    }
    // Must run before the new vertices move in, since it compares with the old count. Only the
    // offsets go; the shapes and their indices stay.
    if (vertices.size() != vertices_.size()) {
        for (auto& deltas : blendShapeDeltas_) {
            deltas.clear();
        }
    }
    vertices_ = std::move(vertices);
    if (normals_.size() != vertices_.size()) {
        normals_.resize(vertices_.size());
    }
    // Triangles are dropped whole, so the list stays made of triples. When 4 vertices shrink to 3,
    // {0, 1, 2, 0, 2, 3} becomes {0, 1, 2}, because the second triangle names vertex 3.
    if (!ValidTriangles(triangles_, vertices_.size())) {
        std::vector<int> kept;
        for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
            const std::size_t n = vertices_.size();
            // The casts need no test for negative values: indices reach triangles_ through
            // ValidTriangles or from Cube, so they are zero or more.
            if (static_cast<std::size_t>(triangles_[i]) < n &&
                static_cast<std::size_t>(triangles_[i + 1]) < n &&
                static_cast<std::size_t>(triangles_[i + 2]) < n) {
                kept.insert(kept.end(), triangles_.begin() + static_cast<std::ptrdiff_t>(i),
                            triangles_.begin() + static_cast<std::ptrdiff_t>(i + 3));
            }
        }
        triangles_ = std::move(kept);
    }
    // This also replaces bounds that were set by hand with SetBounds.
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    if (normals.size() != vertices_.size() || !AllFinite(normals)) {
        Log::Error("Mesh.SetNormals: '" + name_ + "' needs one finite normal per vertex");
        return;
    }
    normals_ = std::move(normals);
}

// Checked against the present vertices, so a new shape needs SetVertices first. The normals are
// left as they are; call RecalculateNormals when they should follow the new faces.
void Mesh::SetTriangles(std::vector<int> triangles) {
    if (!ValidTriangles(triangles, vertices_.size())) {
        Log::Error("Mesh.SetTriangles: '" + name_ + "' needs triples of indices of its vertices");
        return;
    }
    triangles_ = std::move(triangles);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Grows from the first vertex rather than from a default box, which could pull the origin into
    // the bounds of a mesh that lies away from it.
    Bounds b(vertices_.front(), Vec3::Zero());
    for (const Vec3& v : vertices_) {
        b.Encapsulate(v);
    }
    bounds_ = b;
}

void Mesh::RecalculateNormals() {
    // Sums go into a separate vector that ends up with one entry per vertex, so normals_ has the
    // right length whatever it held before.
    std::vector<Vec3> sums(vertices_.size());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles_[i]);
        const auto b = static_cast<std::size_t>(triangles_[i + 1]);
        const auto c = static_cast<std::size_t>(triangles_[i + 2]);
        // The cross product's length is twice the face's area: larger faces weigh more.
        const Vec3 face = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vec3& n : sums) {
        n = n.Normalized();
    }
    normals_ = std::move(sums);
}

std::string Mesh::BlendShapeName(int index) const {
    if (index < 0 || index >= BlendShapeCount()) {
        return {};
    }
    return blendShapes_[static_cast<std::size_t>(index)];
}

void Mesh::AddBlendShape(std::string name, std::vector<Vec3> deltas) {
    // Empty offsets are legal and mean a shape in name only, so they skip the check and cause no
    // error line.
    if (!deltas.empty() && (deltas.size() != vertices_.size() || !AllFinite(deltas))) {
        Log::Error("Mesh.AddBlendShape: '" + name_ + "' was given offsets for the shape '" + name +
                   "' that are not one finite vector per vertex");
        deltas.clear();
    }
    // The two vectors run in parallel: a name and its offsets share an index, so both must grow
    // together, also when the offsets were refused.
    blendShapes_.push_back(std::move(name));
    blendShapeDeltas_.push_back(std::move(deltas));
}

const std::vector<Vec3>& Mesh::BlendShapeDeltas(int index) const {
    // A static empty vector, because the function returns a reference that must outlive the call.
    // A reference to real offsets is good only until the list of shapes changes.
    static const std::vector<Vec3> kNone;
    if (index < 0 || index >= BlendShapeCount()) {
        return kNone;
    }
    return blendShapeDeltas_[static_cast<std::size_t>(index)];
}

Mesh Mesh::Cube() {
    Mesh mesh;
    mesh.name_ = "Cube";
    const Vec3 normals[6] = {Vec3::Right(), Vec3::Left(),    Vec3::Up(),
                             Vec3::Down(),  Vec3::Forward(), Vec3::Back()};
    // Six faces of 4 corners give 24 vertices and 36 indices. Corners are not shared between
    // faces, since each needs the normal of its own face.
    for (const Vec3 n : normals) {
        // Two axes across the face, chosen so that the corners wind counter-clockwise seen from
        // outside.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3::Right() : Vec3::Up();
        const Vec3 v = Vec3::Cross(n, u);
        // Taken before the corners are added, so it is the index of the face's first corner. The
        // second face starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
        const int first = mesh.VertexCount();
        const Vec3 centre = n * 0.5f;
        for (const auto& [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            mesh.vertices_.push_back(centre + u * (0.5f * static_cast<float>(su)) +
                                     v * (0.5f * static_cast<float>(sv)));
            mesh.normals_.push_back(n);
        }
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order) {
            mesh.triangles_.push_back(first + k);
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

// The bounds are not written. FromJson works them out from the vertices, so bounds set by hand do
// not survive the round trip.
nlohmann::json Mesh::ToJson() const {
    nlohmann::json vertices = nlohmann::json::array();
    for (const Vec3& v : vertices_) {
        vertices.push_back(asset_json::FromVec3(v));
    }
    nlohmann::json normals = nlohmann::json::array();
    for (const Vec3& n : normals_) {
        normals.push_back(asset_json::FromVec3(n));
    }
    nlohmann::json shapes = nlohmann::json::array();
    for (std::size_t i = 0; i < blendShapes_.size(); ++i) {
        // A shape without offsets is written as a bare name, the short form that FromJson also
        // takes.
        if (blendShapeDeltas_[i].empty()) {
            shapes.push_back(blendShapes_[i]);
            continue;
        }
        nlohmann::json deltas = nlohmann::json::array();
        for (const Vec3& d : blendShapeDeltas_[i]) {
            deltas.push_back(asset_json::FromVec3(d));
        }
        shapes.push_back({{"name", blendShapes_[i]}, {"deltas", std::move(deltas)}});
    }
    return {{"name", name_},
            {"vertices", std::move(vertices)},
            {"normals", std::move(normals)},
            {"triangles", triangles_},
            {"blendShapes", std::move(shapes)}};
}

std::optional<Mesh> Mesh::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<Mesh> {
        if (error) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    if (!json.is_object()) {
        return fail("a mesh is an object");
    }
    Mesh mesh;
    // The primitive is only a starting point: the members read below replace its parts, so
    // {"primitive": "cube", "name": "Box"} is a cube named "Box".
    if (const nlohmann::json* primitive = asset_json::Member(json, "primitive")) {
        if (*primitive != "cube") {
            return fail("the only primitive mesh is \"cube\"");
        }
        mesh = Cube();
    }
    if (const nlohmann::json* name = asset_json::Member(json, "name")) {
        if (!name->is_string()) {
            return fail("a mesh's \"name\" is a text");
        }
        mesh.name_ = name->get<std::string>();
    }
    if (const nlohmann::json* vertices = asset_json::Member(json, "vertices")) {
        auto read = ReadVectors(*vertices);
        if (!read) {
            return fail("a mesh's \"vertices\" are finite [x, y, z] triples");
        }
        mesh.vertices_ = std::move(*read);
        // The primitive's normals and triangles belong to its old vertices, so they go with them.
        // Without "triangles" in the JSON the mesh then has none.
        mesh.normals_.clear();
        mesh.triangles_.clear();
    }
    if (const nlohmann::json* triangles = asset_json::Member(json, "triangles")) {
        std::vector<int> indices;
        if (!triangles->is_array()) {
            return fail("a mesh's \"triangles\" are vertex indices");
        }
        for (const nlohmann::json& i : *triangles) {
            // A number written as 1.0 is refused here, as it is not an integer in JSON terms.
            if (!i.is_number_integer()) {
                return fail("a mesh's \"triangles\" are vertex indices");
            }
            indices.push_back(i.get<int>());
        }
        if (!ValidTriangles(indices, mesh.vertices_.size())) {
            return fail("a mesh's \"triangles\" are triples of indices of its vertices");
        }
        mesh.triangles_ = std::move(indices);
    }
    if (const nlohmann::json* normals = asset_json::Member(json, "normals")) {
        auto read = ReadVectors(*normals);
        if (!read || read->size() != mesh.vertices_.size()) {
            return fail("a mesh's \"normals\" are one finite [x, y, z] per vertex");
        }
        mesh.normals_ = std::move(*read);
    } else if (mesh.normals_.size() != mesh.vertices_.size()) {
        mesh.RecalculateNormals();
    }
    if (const nlohmann::json* shapes = asset_json::Member(json, "blendShapes")) {
        if (!shapes->is_array()) {
            return fail("a mesh's \"blendShapes\" are names");
        }
        for (const nlohmann::json& s : *shapes) {
            if (s.is_string()) {
                mesh.blendShapes_.push_back(s.get<std::string>());
                mesh.blendShapeDeltas_.emplace_back();
                continue;
            }
            const nlohmann::json* name = s.is_object() ? asset_json::Member(s, "name") : nullptr;
            const nlohmann::json* deltas = s.is_object() ? asset_json::Member(s, "deltas") : nullptr;
            if (name == nullptr || !name->is_string() || deltas == nullptr) {
                return fail("a mesh's \"blendShapes\" are names or {\"name\", \"deltas\"} objects");
            }
            auto read = ReadVectors(*deltas);
            // The count has to match here, so empty "deltas" pass only for a mesh without
            // vertices; a shape without offsets is given by its name alone.
            if (!read || read->size() != mesh.vertices_.size()) {
                return fail("a blend shape's \"deltas\" are one finite [x, y, z] per vertex");
            }
            mesh.blendShapes_.push_back(name->get<std::string>());
            mesh.blendShapeDeltas_.push_back(std::move(*read));
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace engine
