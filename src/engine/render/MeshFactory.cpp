// Builders for the procedural primitives.
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine::meshes {

namespace {

// Builds each primitive by adding vertices and triangles to a Builder, which Finish turns into a
// mesh. Round shapes spin a profile around Y with Revolve and close flat ends with Disc; flat
// faces come from Face or from single corners, and the rounded box lays out its own grids.
// Triangle order is left loose along the way, because Finish turns each triangle to agree with its
// vertex normals. Correct outward normals are therefore what a builder must supply.
constexpr float kPi = 3.14159265358979f;

// Collects geometry for one mesh. Vertices are only appended, so an index returned by Add holds
// until Finish, which moves both lists out and leaves the builder spent.
struct Builder {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> i;

  std::uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    v.push_back({p, n, uv});
    return static_cast<std::uint32_t>(v.size() - 1);
  }
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }
  // The corners must go round the quad in order, since both triangles share the diagonal from a to
  // c.
  void QuadIdx(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // A flat face spanned by two axes from a corner; UVs in metres.
  void Face(Vec3 corner, Vec3 u, Vec3 w, Vec3 n) {
    // The axis lengths become the UV extent: a face of 2 by 3 metres runs from (0, 0) to (2, 3),
    // so a repeating texture keeps its scale on faces of any size.
    const float lu = glm::length(u), lw = glm::length(w);
    const auto a = Add(corner, n, {0, 0});
    const auto b = Add(corner + u, n, {lu, 0});
    const auto c = Add(corner + u + w, n, {lu, lw});
    const auto d = Add(corner + w, n, {0, lw});
    QuadIdx(a, b, c, d);
  }
  MeshPtr Finish() {
    FixWinding(v, i);
    return std::make_shared<Mesh>(std::move(v), std::move(i));
  }
};

// A ring-by-segment grid over a surface of revolution around Y: profile gives (radius, y, normal r, normal y).
struct ProfilePoint {
  // The normal parts need not have unit length, as Revolve normalises them, but they must not both
  // be zero.
  float r, y, nr, ny, vCoord;
};

void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  // Indices count from here, so a shape can add several parts to one builder.
  const auto base = static_cast<std::uint32_t>(b.v.size());
  for (const ProfilePoint& p : profile) {
    // Each ring has one vertex more than it has segments. The last lies where the first does but
    // has u = 1 instead of 0; sharing the first would squeeze the whole texture backwards into the
    // closing strip.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float ca = std::cos(a), sa = std::sin(a);
      b.Add({p.r * ca, p.y, p.r * sa}, glm::normalize(Vec3(p.nr * ca, p.ny, p.nr * sa)),
            {static_cast<float>(s) / static_cast<float>(segments), p.vCoord});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // With 16 segments the stride is 17, so ring 1, segment 2 starts at base + 19 and its
      // neighbour on the next ring is base + 36.
      const auto a = base + ring * stride + s;
      b.QuadIdx(a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

// The disc has its own rim vertices with a straight up or down normal, which keeps a hard edge
// against the side. Its UVs are a circle filling the unit square, whatever the radius.
void Disc(Builder& b, float radius, float y, float ny, int segments) {
  const auto centre = b.Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  const auto first = static_cast<std::uint32_t>(b.v.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Add({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  // This order faces down, so for ny = 1 FixWinding swaps each triangle.
  for (int s = 0; s < segments; ++s) b.Tri(centre, first + s, first + s + 1);
}

}  // namespace

// The cross product gives the side a triangle faces by its corner order. If that points against
// the sum of its normals, swapping two corners reverses it. A triangle without area gives zero and
// stays as it is. Positions and normals must be final before this runs.
void FixWinding(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vertex& a = vertices[indices[t]];
    const Vertex& b = vertices[indices[t + 1]];
    const Vertex& c = vertices[indices[t + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[t + 1], indices[t + 2]);
  }
}

// Faces share no corners: each of the six has its own four vertices, so normals stay flat right up
// to the edges.
MeshPtr Box(Vec3 size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  b.Face({-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, 1});
  b.Face({h.x, -h.y, -h.z}, {-size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1});
  b.Face({h.x, -h.y, h.z}, {0, 0, -size.z}, {0, size.y, 0}, {1, 0, 0});
  b.Face({-h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}, {-1, 0, 0});
  b.Face({-h.x, h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, 1, 0});
  b.Face({-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}, {0, -1, 0});
  return b.Finish();
}

// The UVs run to `tiles` regardless of size: 10 metres with 5 tiles makes one repeat cover 2
// metres. It is a single quad however large it is.
MeshPtr Plane(Vec2 size, Vec2 tiles) {
  Builder b;
  const Vec2 h = size * 0.5f;
  const auto a = b.Add({-h.x, 0, -h.y}, kVecUp, {0, 0});
  const auto c = b.Add({h.x, 0, -h.y}, kVecUp, {tiles.x, 0});
  const auto d = b.Add({h.x, 0, h.y}, kVecUp, {tiles.x, tiles.y});
  const auto e = b.Add({-h.x, 0, h.y}, kVecUp, {0, tiles.y});
  b.QuadIdx(a, c, d, e);
  return b.Finish();
}

MeshPtr Quad() {
  Builder b;
  const Vec3 n{0, 0, -1};
  const auto a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  const auto c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  const auto d = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  const auto e = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  b.QuadIdx(a, c, d, e);
  return b.Finish();
}

MeshPtr Cylinder(float radius, float height, int segments) {
  Builder b;
  const float h = height * 0.5f;
  // Both rings have a level normal, so the side shades as round, and v runs from 0 to 1 over any
  // height.
  Revolve(b, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
  Disc(b, radius, h, 1, segments);
  Disc(b, radius, -h, -1, segments);
  return b.Finish();
}

MeshPtr Cone(float radius, float height, int segments) {
  Builder b;
  const float h = height * 0.5f;
  // The side runs inward by the radius while rising by the height, so (1, radius / height) is at
  // right angles to it. For radius 0.5 and height 1: (-0.5, 1) and (1, 0.5) give -0.5 + 0.5 = 0.
  // The height must not be zero.
  const float slope = radius / height;
  // The tip ring has radius 0 but keeps the side normal, which shades the cone smoothly.
  Revolve(b, {{radius, -h, 1, slope, 0}, {0, h, 1, slope, 1}}, segments);
  Disc(b, radius, -h, -1, segments);
  return b.Finish();
}

MeshPtr Sphere(float radius, int segments, int rings) {
  Builder b;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    // Runs from -90 degrees at the bottom pole to +90 at the top; with 10 rings, r = 5 is the
    // equator. The pole rings shrink to a point, so one triangle of each quad there has
    // practically no area.
    const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings) - kPi / 2;
    profile.push_back({radius * std::cos(phi), radius * std::sin(phi), std::cos(phi), std::sin(phi),
                       static_cast<float>(r) / static_cast<float>(rings)});
  }
  Revolve(b, profile, segments);
  return b.Finish();
}

MeshPtr Capsule(float radius, float height, int segments, int rings) {
  Builder b;
  // `height` includes both caps: height 2 and radius 0.5 leave 0.5 each way from the centre, with
  // tips at -1 and 1. A height below twice the radius gives 0, and the shape becomes a full
  // sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {  // lower cap
    const float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings) - kPi / 2;
    profile.push_back({radius * std::cos(phi), -half + radius * std::sin(phi), std::cos(phi), std::sin(phi), 0});
  }
  // This cap starts at the angle where the lower one ended, but higher up, so the strip Revolve
  // lays between those two rings is the straight side. As v is 0 on the lower cap and 1 on the
  // upper, it changes only along that strip.
  for (int r = 0; r <= rings; ++r) {  // upper cap
    const float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi), 1});
  }
  Revolve(b, profile, segments);
  return b.Finish();
}

MeshPtr RoundedBox(Vec3 size, float radius, int cornerSegments) {
  // A subdivided cube whose surface points are pulled onto the rounded shape: each point is clamped into the
  // inner box, and pushed out again by the radius along the direction it was clamped in. Flat faces stay flat
  // and edges and corners round off with smooth normals.
  const float r = std::clamp(radius, 0.0f, std::min({size.x, size.y, size.z}) * 0.5f);
  // With no radius, each surface point would equal its clamped point and leave no direction for a
  // normal, so this case takes the plain box.
  if (r < 1e-4f) return Box(size);
  const Vec3 half = size * 0.5f;
  const Vec3 inner = half - Vec3(r);
  const int seg = std::max(1, cornerSegments);
  // Grid coordinates along one axis in units of -1..1 of the half size: the rounding zone at each end gets
  // `seg` steps, the flat middle one.
  auto coords = [&](float h, float in) {
    std::vector<float> c;
    // For half size 0.5, inner 0.4 and 2 steps, the two loops give -0.5, -0.45, -0.4 and then 0.4,
    // 0.45, 0.5. The gap in the middle is the flat part.
    for (int k = 0; k <= seg; ++k) c.push_back(-h + (h - in) * static_cast<float>(k) / static_cast<float>(seg));
    for (int k = 0; k <= seg; ++k) c.push_back(in + (h - in) * static_cast<float>(k) / static_cast<float>(seg));
    return c;
  };
  const std::vector<float> axisCoords[3] = {coords(half.x, inner.x), coords(half.y, inner.y), coords(half.z, inner.z)};
  Builder b;
  // Each of the six faces gets its own grid. Points on an edge between two faces occur in both
  // with the same position and normal, so the shading shows no seam, while each face keeps its own
  // UVs.
  for (int axis = 0; axis < 3; ++axis) {
    const int ua = (axis + 1) % 3, wa = (axis + 2) % 3;
    for (float sign : {-1.0f, 1.0f}) {
      const auto base = static_cast<std::uint32_t>(b.v.size());
      const auto& cu = axisCoords[ua];
      const auto& cw = axisCoords[wa];
      for (float w : cw) {
        for (float u : cu) {
          Vec3 p{0, 0, 0};
          p[axis] = sign * half[axis];
          p[ua] = u;
          p[wa] = w;
          // With half size 0.5 and radius 0.1, the point (0.5, 0.45, 0.4) clamps to (0.4, 0.4,
          // 0.4). The offset (0.1, 0.05, 0) normalises to about (0.894, 0.447, 0), which puts the
          // vertex near (0.489, 0.445, 0.4).
          const Vec3 core = glm::clamp(p, -inner, inner);
          const Vec3 away = p - core;
          const Vec3 n = glm::length(away) > 1e-6f ? glm::normalize(away) : Vec3(0);
          // UVs come from the grid point before rounding, in metres from the face's edge.
          b.Add(core + n * r, n, {u + half[ua], w + half[wa]});
        }
      }
      const auto stride = static_cast<std::uint32_t>(cu.size());
      for (std::uint32_t y = 0; y + 1 < cw.size(); ++y) {
        for (std::uint32_t x = 0; x + 1 < stride; ++x) {
          const auto a = base + y * stride + x;
          b.QuadIdx(a, a + 1, a + 1 + stride, a + stride);
        }
      }
    }
  }
  return b.Finish();
}

MeshPtr Ramp(Vec3 size) {
  Builder b;
  const float hx = size.x * 0.5f, hz = size.z * 0.5f, y = size.y;
  // The slope rises along (0, size.y, size.z), and this vector is at right angles to it, pointing
  // up and towards the low end. For height 1 and depth 2 it is (0, 2, -1) before normalising.
  const Vec3 slopeN = glm::normalize(Vec3(0, size.z, -size.y));
  // Face measures v along the slope itself: height 3 and depth 4 make it run to 5.
  b.Face({-hx, 0, -hz}, {size.x, 0, 0}, {0, y, size.z}, slopeN);          // slope
  b.Face({-hx, 0, hz}, {size.x, 0, 0}, {0, y, 0}, {0, 0, 1});             // high end
  b.Face({-hx, 0, -hz}, {size.x, 0, 0}, {0, 0, size.z}, {0, -1, 0});      // bottom
  for (float side : {-1.0f, 1.0f}) {                                      // triangular sides
    const Vec3 n{side, 0, 0};
    const auto a = b.Add({side * hx, 0, -hz}, n, {0, 0});
    const auto c = b.Add({side * hx, 0, hz}, n, {size.z, 0});
    const auto d = b.Add({side * hx, y, hz}, n, {size.z, y});
    // The same corner order serves both sides, so one of them starts out facing inward and Finish
    // turns it round.
    b.Tri(a, c, d);
  }
  return b.Finish();
}

}  // namespace engine::meshes
