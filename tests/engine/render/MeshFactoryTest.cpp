// Procedural meshes: sizes, outward faces (our front-face convention, so culling keeps the outside) and merging.
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace engine {
namespace {

// Builds meshes through their factory functions and checks geometric rules instead of stored
// vertex data. Each table row pairs a maker with the extent it must give, and one parameterised
// test puts the rows through the same size, normal and winding checks. The merge tests then append
// meshes into one, where the flag given to Append decides whether the triangles open a new submesh
// or join the latest one. Winding is judged by the cross product of two triangle edges, which must
// agree with the vertex normals.
struct ShapeCase {
  std::string name;
  std::function<MeshPtr()> make;
  Vec3 size;  // expected extent of the bounds
  // Adds the test against the centre. In the flat Plane and Quad the faces lie in one plane with
  // the centre, so that test would tell nothing there.
  bool closed;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class Primitive : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Primitive, HasItsSizeUnitNormalsAndFacesThatPointOutward) {
  const ShapeCase& c = GetParam();
  MeshPtr mesh = c.make();
  ASSERT_GT(mesh->triangleCount(), 0u);
  const Vec3 extent = mesh->bounds().max - mesh->bounds().min;
  EXPECT_NEAR(extent.x, c.size.x, 1e-3f);
  EXPECT_NEAR(extent.y, c.size.y, 1e-3f);
  EXPECT_NEAR(extent.z, c.size.z, 1e-3f);
  const Vec3 centre = mesh->bounds().center();
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  for (const Vertex& vertex : v) ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f) << c.name;
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
    const Vec3 face = glm::cross(b - a, d - a);
    // Also keeps normalize below from dividing by a length of zero.
    if (glm::length(face) < 1e-7f) continue;  // degenerate slivers at poles and tips
    const Vec3 vertexNormals = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
    ASSERT_GE(glm::dot(face, vertexNormals), 0) << c.name << " triangle " << t / 3 << " winds inward";
    if (c.closed) {
      const Vec3 mid = (a + b + d) / 3.0f;
      // A face whose plane runs through the centre gives about 0, so the small negative tolerance
      // lets rounding errors pass.
      ASSERT_GE(glm::dot(glm::normalize(face), mid - centre), -1e-3f) << c.name << " triangle " << t / 3;
    }
  }
}

// Twelve segments are a multiple of four, so a ring can have vertices at both ends of both
// horizontal axes and span its full diameter; with ten it would fall short on one axis. The last
// two rounded boxes try a radius of 0 and one of 5, far beyond half the box, and both must keep
// the requested size.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitive,
    ::testing::Values(ShapeCase{"Box", [] { return meshes::Box({2, 1, 3}); }, {2, 1, 3}, true},
                      ShapeCase{"Plane", [] { return meshes::Plane({4, 6}); }, {4, 0, 6}, false},
                      ShapeCase{"Quad", [] { return meshes::Quad(); }, {1, 1, 0}, false},
                      ShapeCase{"Cylinder", [] { return meshes::Cylinder(0.5f, 2, 12); }, {1, 2, 1}, true},
                      ShapeCase{"Cone", [] { return meshes::Cone(0.5f, 1, 12); }, {1, 1, 1}, true},
                      ShapeCase{"Sphere", [] { return meshes::Sphere(1, 12, 8); }, {2, 2, 2}, true},
                      ShapeCase{"Capsule", [] { return meshes::Capsule(0.5f, 2, 12, 4); }, {1, 2, 1}, true},
                      ShapeCase{"RoundedBox", [] { return meshes::RoundedBox({2, 1, 3}, 0.2f, 2); }, {2, 1, 3}, true},
                      ShapeCase{"RoundedBoxSharp", [] { return meshes::RoundedBox({1, 1, 1}, 0, 2); }, {1, 1, 1}, true},
                      ShapeCase{"RoundedBoxTooRound", [] { return meshes::RoundedBox({1, 0.4f, 1}, 5, 2); },
                                {1, 0.4f, 1}, true},
                      ShapeCase{"Ramp", [] { return meshes::Ramp({2, 1, 4}); }, {2, 1, 4}, true}),
    [](const auto& info) { return info.param.name; });

TEST(MeshMerge, KeepsFacesOutwardUnderAMirrorAndAddsSubmeshesPerSlot) {
  Mesh merged;
  merged.Append(*meshes::Box(), Mat4(1), true);
  // Maps x to 3 - x, so a box from -0.5 to 0.5 lands between 2.5 and 3.5. A mirror reverses the
  // winding, so Append has to swap the index order to keep the faces outward.
  const Mat4 mirror = glm::scale(glm::translate(Mat4(1), Vec3(3, 0, 0)), Vec3(-1, 1, 1));
  // With false the triangles join slot 0, which then holds the indices of two boxes.
  merged.Append(*meshes::Box(), mirror, false);
  merged.Append(*meshes::Sphere(), glm::translate(Mat4(1), Vec3(0, 5, 0)), true);
  ASSERT_EQ(merged.submeshes().size(), 2u);
  EXPECT_EQ(merged.submeshes()[0].indexCount, 2 * meshes::Box()->indices().size());
  EXPECT_NEAR(merged.bounds().max.x, 3.5f, 1e-4f);
  EXPECT_NEAR(merged.bounds().max.y, 5.5f, 1e-4f);
  const auto& v = merged.vertices();
  const auto& idx = merged.indices();
  // Starting at index 0 relies on the first submesh coming first in the index list.
  for (std::size_t t = 0; t < merged.submeshes()[0].indexCount; t += 3) {
    const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
    ASSERT_GE(glm::dot(glm::cross(b - a, c - a), v[idx[t]].normal), 0) << "triangle " << t / 3;
  }
}

TEST(MeshMerge, UploadsAgainAfterAChange) {
  MeshPtr mesh = meshes::Box();
  // Append has to change the version, as that is how a holder of an older copy can tell it is
  // stale.
  const auto before = mesh->version();
  mesh->Append(*meshes::Box(), Mat4(1), true);
  EXPECT_NE(mesh->version(), before);
  EXPECT_NE(meshes::Box()->id(), mesh->id());
}

}  // namespace
}  // namespace engine
