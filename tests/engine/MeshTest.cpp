/*
 * Checks mesh data on its own and through the components that use it. Meshes are built from the
 * cube primitive or from JSON, changed, and read back; bad input must be refused, with a logged
 * error from the setters or an error text from the parser. The parsing tests also write a mesh out
 * and read it again to show that nothing they compare is lost. The last two tests need a harness,
 * since they create scene objects and check that a filter copies its mesh before changing it and
 * that a renderer holds weights by shape index.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/Instantiate.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Bounds;
using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;

TEST(MeshTest, VerticesNormalsAndBoundsAreReadAndWritten) {
    Mesh cube = Mesh::Cube();
    // Four vertices for each of six faces, as faces do not share corners: each corner needs a
    // separate normal per face. Two triangles a face give 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(cube.VertexCount(), 24);
    EXPECT_EQ(cube.Triangles().size(), 36u);
    EXPECT_EQ(cube.GetBounds(), Bounds(Vec3::Zero(), Vec3::One()));
    // Recalculated normals point out of their faces, as the cube's own do.
    const std::vector<Vec3> given = cube.Normals();
    cube.RecalculateNormals();
    for (int i = 0; i < cube.VertexCount(); ++i) {
        EXPECT_TRUE(engine_test::Near(cube.Normals()[static_cast<std::size_t>(i)],
                                      given[static_cast<std::size_t>(i)]));
        // The cube is centred on the origin, so an outward normal has a positive dot product with
        // its own vertex.
        EXPECT_GT(Vec3::Dot(cube.Normals()[static_cast<std::size_t>(i)],
                            cube.Vertices()[static_cast<std::size_t>(i)]),
                  0.0f);
    }
    // Moving the vertices (a jelly push) moves the bounds with them.
    std::vector<Vec3> pushed = cube.Vertices();
    for (Vec3& v : pushed) {
        v.y *= 2.0f;
    }
    // The vertex count stays at 24, so the normals are kept, while the bounds are refreshed and
    // the height goes from 1 to 2.
    cube.SetVertices(pushed);
    EXPECT_EQ(cube.GetBounds().size, Vec3(1, 2, 1));
    EXPECT_EQ(cube.Normals().size(), 24u);
    cube.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(cube.Triangles().empty());  // they named vertices that are gone

    testing_support::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each of these three calls logs one error and is refused: a vertex that is no number, a
    // normal count that differs from the vertex count, and an index 2 where the vertices are 0 and
    // 1.
    cube.SetVertices({{nan, 0, 0}});
    cube.SetNormals({{0, 1, 0}});  // one for two vertices
    cube.SetTriangles({0, 1, 2});
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);
    EXPECT_EQ(cube.VertexCount(), 2);
}

TEST(MeshTest, JsonFormsAndTheirFaults) {
    const auto read = Mesh::FromJson(nlohmann::json::parse(
        R"({"name": "Tri", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 2, 1], "blendShapes": ["fat", "thin"]})"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->BlendShapeCount(), 2);
    EXPECT_EQ(read->BlendShapeName(1), "thin");
    // The JSON gives no normals, so they come from the winding. Order 0, 2, 1 goes along z, then
    // x, and the cross product of z and x points up.
    EXPECT_TRUE(engine_test::Near(read->Normals()[0], Vec3::Up()));
    const auto again = Mesh::FromJson(read->ToJson());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Vertices(), read->Vertices());
    // An unknown primitive, a vertex of two numbers, an index past the single vertex, and a root
    // that is not an object. Each must yield no mesh and a filled error text.
    for (const char* fault : {R"({"primitive": "sphere"})", R"({"vertices": [[0,0]]})",
                              R"({"vertices": [[0,0,0]], "triangles": [0, 0, 1]})", R"([1, 2])"}) {
        std::string error;
        EXPECT_FALSE(Mesh::FromJson(nlohmann::json::parse(fault), &error).has_value()) << fault;
        EXPECT_FALSE(error.empty());
    }
}

TEST(MeshTest, BlendShapesMayCarryTheirOffsets) {
    const auto read = Mesh::FromJson(nlohmann::json::parse(
        R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 2, 1],
            "blendShapes": ["fat", {"name": "tall", "deltas": [[0,1,0],[0,2,0],[0,3,0]]}]})"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->BlendShapeName(1), "tall");
    // A shape given by name alone has no offsets. An index past the last shape, as with 2 below,
    // reads as empty too.
    EXPECT_TRUE(read->BlendShapeDeltas(0).empty());
    EXPECT_EQ(read->BlendShapeDeltas(1), (std::vector<Vec3>{{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}));
    EXPECT_TRUE(read->BlendShapeDeltas(2).empty());
    const auto again = Mesh::FromJson(read->ToJson());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->BlendShapeDeltas(1), read->BlendShapeDeltas(1));
    EXPECT_EQ(again->BlendShapeName(0), "fat");

    // Two offsets for one vertex, offsets without a name, and a shape that is neither a name nor
    // an object.
    for (const char* fault :
         {R"({"vertices": [[0,0,0]], "blendShapes": [{"name": "a", "deltas": [[0,1,0],[0,1,0]]}]})",
          R"({"vertices": [[0,0,0]], "blendShapes": [{"deltas": [[0,1,0]]}]})",
          R"({"vertices": [[0,0,0]], "blendShapes": [7]})"}) {
        std::string error;
        EXPECT_FALSE(Mesh::FromJson(nlohmann::json::parse(fault), &error).has_value()) << fault;
        EXPECT_FALSE(error.empty());
    }

    Mesh mesh = *read;
    testing_support::LogCapture log;
    // The mismatch is reported, but the shape is still added under its name without offsets, so
    // the count rises to 3.
    mesh.AddBlendShape("short", {{0, -1, 0}});  // one offset for three vertices
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(mesh.BlendShapeCount(), 3);
    EXPECT_TRUE(mesh.BlendShapeDeltas(2).empty());
    // Offsets keep to vertices of their count.
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}});
    EXPECT_EQ(mesh.BlendShapeDeltas(1).size(), 3u);
    // Going from three vertices to two drops the offsets, as they no longer pair up with vertices.
    // The shapes themselves stay, which keeps their indices valid.
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}});
    EXPECT_TRUE(mesh.BlendShapeDeltas(1).empty());
    EXPECT_EQ(mesh.BlendShapeCount(), 3);
}

TEST(MeshTest, AFilterDeformsItsOwnCopy) {
    testing_support::Harness h;
    auto shared = std::make_shared<Mesh>(Mesh::Cube());
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    auto* fa = a->AddComponent<engine::MeshFilter>();
    auto* fb = b->AddComponent<engine::MeshFilter>();
    fa->SetSharedMesh(shared);
    fb->SetSharedMesh(shared);
    // The first call makes the filter's private copy of the shared mesh, and later calls return
    // that same one.
    Mesh* own = fa->GetMesh();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(fa->GetMesh(), own);  // the same copy from then on
    // All 24 vertices collapse to one point in the copy. The shared mesh keeps its unit bounds,
    // and the other filter still refers to it.
    own->SetVertices(std::vector<Vec3>(24, Vec3(3, 3, 3)));
    EXPECT_EQ(shared->GetBounds().size, Vec3::One());
    EXPECT_EQ(fb->SharedMesh(), shared);
}

TEST(MeshTest, BlendShapeWeightsByIndex) {
    testing_support::Harness h;
    std::vector<std::string> problems;
    const auto prefab =
        engine::Prefab::FromJson("Body",
                                 {{"root",
                                   {{"name", "Body"},
                                    {"components",
                                     {{{"type", "engine.SkinnedMeshRenderer"},
                                       {"fields",
                                        {{"mesh", {{"primitive", "cube"}, {"blendShapes", {"a", "b", "c"}}}},
                                         {"blendShapeWeights", {0, 0, 100}}}}}}}}}},
                                 &problems);
    ASSERT_NE(prefab, nullptr);
    // Loading reports faults in this list, so it must be empty as well as the prefab non-null: a
    // field that was skipped would show up here.
    EXPECT_TRUE(problems.empty());
    auto* skin = engine::Instantiate(prefab)->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    // Weights are matched by position, so the third number in the JSON belongs to shape "c".
    EXPECT_EQ(skin->GetBlendShapeWeight(2), 100.0f);
    EXPECT_EQ(skin->LocalBounds(), Bounds(Vec3::Zero(), Vec3::One()));
    skin->SetBlendShapeWeight(0, -40.0f);  // the body's art uses weights below 0
    EXPECT_EQ(skin->GetBlendShapeWeight(0), -40.0f);
    testing_support::LogCapture log;
    // Four errors follow: indices 3 and -1 are out of range, infinity is refused, and reading
    // index 7 logs an error and gives 0. Weight 1 keeps the 0 it was loaded with.
    skin->SetBlendShapeWeight(3, 1.0f);
    skin->SetBlendShapeWeight(-1, 1.0f);
    skin->SetBlendShapeWeight(1, std::numeric_limits<float>::infinity());
    EXPECT_EQ(skin->GetBlendShapeWeight(7), 0.0f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 4u);
    EXPECT_EQ(skin->GetBlendShapeWeight(1), 0.0f);
}

}  // namespace
