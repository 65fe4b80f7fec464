// Procedural meshes: the primitives that levels, props and vehicle models are built from. Each is centred on
// its origin (the ramp and the plane sit on it) and has outward normals and UVs in metres where that helps tiling.
#pragma once

#include "engine/render/Mesh.h"

namespace engine::meshes {

MeshPtr Box(Vec3 size = {1, 1, 1});
// Flat on the XZ plane, facing up; `tiles` repeats the UVs.
MeshPtr Plane(Vec2 size = {10, 10}, Vec2 tiles = {1, 1});
// A one-unit quad in the XY plane facing -Z (towards a default camera), for sprites and billboards.
MeshPtr Quad();
MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 8);
// A box whose edges are rounded with `radius` (clamped to half the smallest side).
MeshPtr RoundedBox(Vec3 size = {1, 1, 1}, float radius = 0.1f, int cornerSegments = 3);
// A wedge rising along +Z from height 0 to `size.y`, standing on y = 0.
MeshPtr Ramp(Vec3 size = {1, 1, 1});

// Makes every triangle wind so its face normal agrees with its vertex normals (our front-face convention).
void FixWinding(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace engine::meshes
