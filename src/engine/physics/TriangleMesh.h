// A static triangle-mesh shape that owns its vertex and index arrays (Bullet's only points at them).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

// Indices past the vertices are skipped with a logged error; no triangles at all gives an empty shape.
std::unique_ptr<btCollisionShape> BuildTriangleMesh(const std::vector<Vec3>& vertices,
                                                    const std::vector<std::uint32_t>& indices, const Vec3& scale);

}  // namespace engine
