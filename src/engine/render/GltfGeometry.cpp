// The glTF loader's mesh data: accessors read through checked views, primitives turned into triangles.
#include "engine/render/GltfGeometry.h"

#include "engine/core/LoadError.h"
#include "engine/render/GltfModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::gltf {

void Failure::operator()(const std::string& what) const { throw LoadError(display, "", what); }

namespace {

using Bytes = std::vector<unsigned char>;

// ------------------------------------------------------------------------------------------------ accessors

int ComponentBytes(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

int ComponentCount(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    default:
      return 0;  // matrices are never read as vertex data here
  }
}

// A checked window onto an accessor's elements: `count` elements `stride` bytes apart from `base`, each lying
// wholly inside its buffer. A null base reads zeros (an accessor without a buffer view).
struct View {
  const unsigned char* base = nullptr;
  std::size_t stride = 0;
  std::size_t count = 0;
  int componentType = 0;
  int components = 0;
  bool normalized = false;

  double Component(std::size_t element, int c) const {
    if (!base) return 0;
    const unsigned char* p = base + element * stride + static_cast<std::size_t>(c) * ComponentBytes(componentType);
    auto read = [p](auto v) {
      std::memcpy(&v, p, sizeof v);
      return v;
    };
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return read(float{});
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized ? read(std::uint8_t{}) / 255.0 : read(std::uint8_t{});
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return normalized ? read(std::uint16_t{}) / 65535.0 : read(std::uint16_t{});
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return read(std::uint32_t{});
      case TINYGLTF_COMPONENT_TYPE_BYTE:
        return normalized ? std::max(read(std::int8_t{}) / 127.0, -1.0) : read(std::int8_t{});
      case TINYGLTF_COMPONENT_TYPE_SHORT:
        return normalized ? std::max(read(std::int16_t{}) / 32767.0, -1.0) : read(std::int16_t{});
      default:
        return 0;
    }
  }
};

struct Reader {
  const tinygltf::Model& gltf;
  Failure fail;

  // `what` names the use in errors ("POSITION of mesh 2 primitive 0"); `types` lists the allowed
  // (type, component type) pairs.
  View Accessor(int index, const std::string& what, std::initializer_list<std::pair<int, int>> types,
                bool allowNormalized = false) const {
    if (index < 0 || static_cast<std::size_t>(index) >= gltf.accessors.size()) {
      fail(what + " names accessor " + std::to_string(index) + ", but the file has " +
           std::to_string(gltf.accessors.size()));
    }
    const tinygltf::Accessor& a = gltf.accessors[static_cast<std::size_t>(index)];
    const std::string name = what + " (accessor " + std::to_string(index) + ")";
    if (a.sparse.isSparse) fail(name + " is sparse, which the game does not read");
    const bool allowed = std::any_of(types.begin(), types.end(),
                                     [&](const auto& t) { return t.first == a.type && t.second == a.componentType; });
    if (!allowed) fail(name + " has the wrong type of values for its use");
    if (a.normalized && !allowNormalized) fail(name + " must not be normalized");
    if (a.count < 1) fail(name + " has no values");
    if (a.count > kGltfMaxIndices)
      fail(name + " has " + std::to_string(a.count) + " values, more than a model may have");
    View v;
    v.count = a.count;
    v.componentType = a.componentType;
    v.components = ComponentCount(a.type);
    v.normalized = a.normalized;
    const std::uint64_t element = static_cast<std::uint64_t>(ComponentBytes(a.componentType)) * v.components;
    if (a.bufferView < 0) return v;  // all zeros, as glTF defines it
    if (static_cast<std::size_t>(a.bufferView) >= gltf.bufferViews.size()) {
      fail(name + " names buffer view " + std::to_string(a.bufferView) + ", which does not exist");
    }
    const tinygltf::BufferView& bv = gltf.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= gltf.buffers.size()) {
      fail("buffer view " + std::to_string(a.bufferView) + " names buffer " + std::to_string(bv.buffer) +
           ", which does not exist");
    }
    const Bytes& data = gltf.buffers[static_cast<std::size_t>(bv.buffer)].data;
    // 64-bit sums of values that each fit in 64 bits: no wrap-around can hide a read past the end.
    if (static_cast<std::uint64_t>(bv.byteOffset) + bv.byteLength > data.size()) {
      fail("buffer view " + std::to_string(a.bufferView) + " reaches past the end of buffer " +
           std::to_string(bv.buffer) + " (" + std::to_string(data.size()) + " bytes)");
    }
    const std::uint64_t stride = bv.byteStride ? bv.byteStride : element;
    if (stride < element || stride > 252)
      fail("buffer view " + std::to_string(a.bufferView) + " has a bad byte stride");
    const std::uint64_t end = static_cast<std::uint64_t>(a.byteOffset) + stride * (a.count - 1) + element;
    if (a.byteOffset > bv.byteLength || end > bv.byteLength) {
      fail(name + " reaches past the end of its buffer view (" + std::to_string(end) + " of " +
           std::to_string(bv.byteLength) + " bytes)");
    }
    v.base = data.data() + bv.byteOffset + a.byteOffset;
    v.stride = static_cast<std::size_t>(stride);
    return v;
  }
};

// ------------------------------------------------------------------------------------------------ geometry

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Triangle lists from a primitive's mode; points and lines become small solids of `thickness`.
std::vector<std::uint32_t> Triangulate(int mode, const std::vector<std::uint32_t>& order, Piece& piece,
                                       float thickness) {
  std::vector<std::uint32_t> tris;
  const std::size_t n = order.size();
  switch (mode) {
    case TINYGLTF_MODE_TRIANGLES:
      tris.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n - n % 3));
      break;
    case TINYGLTF_MODE_TRIANGLE_STRIP:
      for (std::size_t i = 2; i < n; ++i) {
        // Every second triangle of a strip is wound the other way round.
        if (i % 2 == 0)
          tris.insert(tris.end(), {order[i - 2], order[i - 1], order[i]});
        else
          tris.insert(tris.end(), {order[i - 1], order[i - 2], order[i]});
      }
      break;
    case TINYGLTF_MODE_TRIANGLE_FAN:
      for (std::size_t i = 2; i < n; ++i) tris.insert(tris.end(), {order[0], order[i - 1], order[i]});
      break;
    default: {
      // Points become little diamonds, lines thin square rods: new vertices after the primitive's own.
      std::vector<std::pair<std::uint32_t, std::uint32_t>> segments;
      if (mode == TINYGLTF_MODE_POINTS) {
        for (std::uint32_t i : order) segments.emplace_back(i, i);
      } else if (mode == TINYGLTF_MODE_LINE) {
        for (std::size_t i = 1; i < n; i += 2) segments.emplace_back(order[i - 1], order[i]);
      } else {
        for (std::size_t i = 1; i < n; ++i) segments.emplace_back(order[i - 1], order[i]);
        if (mode == TINYGLTF_MODE_LINE_LOOP && n > 2) segments.emplace_back(order[n - 1], order[0]);
      }
      const std::vector<Vertex> source = piece.vertices;
      piece.vertices.clear();
      for (auto [a, b] : segments) {
        const Vec3 p = source[a].position, q = source[b].position;
        Vec3 along = q - p;
        const float length = glm::length(along);
        along = length > 1e-6f ? along / length : Vec3(0, 1, 0);
        const Vec3 helper = std::abs(along.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        const Vec3 u = glm::normalize(glm::cross(along, helper)) * thickness;
        const Vec3 w = glm::normalize(glm::cross(along, u)) * thickness;
        const Vec3 ends[2] = {p - along * (a == b ? thickness : 0.0f), q + along * (a == b ? thickness : 0.0f)};
        const auto base = static_cast<std::uint32_t>(piece.vertices.size());
        for (const Vec3& e : ends) {
          for (const Vec3& corner : {u, w, -u, -w})
            piece.vertices.push_back({e + corner, glm::normalize(corner), {0, 0}});
        }
        for (std::uint32_t k = 0; k < 4; ++k) {
          const std::uint32_t k1 = (k + 1) % 4;
          tris.insert(tris.end(), {base + k, base + k1, base + 4 + k1, base + k, base + 4 + k1, base + 4 + k});
        }
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        tris.insert(tris.end(), {base + 4, base + 5, base + 6, base + 4, base + 6, base + 7});
      }
      break;
    }
  }
  return tris;
}

}  // namespace

Builder::Builder(const tinygltf::Model& model, Failure failure) : gltf(model), fail(failure) {}

std::size_t Builder::SlotOf(int material) const {
  return material < 0 ? gltf.materials.size() : static_cast<std::size_t>(material);
}

Piece Builder::ReadPrimitive(const tinygltf::Primitive& prim, const std::string& what) {
  const Reader reader{gltf, fail};
  auto attribute = [&](const char* name) -> int {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  if (attribute("POSITION") < 0) fail(what + " has no POSITION");
  const int mode = prim.mode < 0 ? TINYGLTF_MODE_TRIANGLES : prim.mode;
  if (mode > TINYGLTF_MODE_TRIANGLE_FAN) fail(what + " has the unknown mode " + std::to_string(prim.mode));
  if (!prim.extensions.empty() && prim.extensions.count("KHR_draco_mesh_compression")) {
    fail(what + " is Draco-compressed, which the game does not read");
  }
  constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
  const View positions = reader.Accessor(attribute("POSITION"), "POSITION of " + what, {{TINYGLTF_TYPE_VEC3, kFloat}});
  const std::size_t count = positions.count;
  if (vertices + count > kGltfMaxVertices)
    fail("the model has more than " + std::to_string(kGltfMaxVertices) + " vertices");

  Piece piece;
  piece.vertices.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    Vec3 p(positions.Component(i, 0), positions.Component(i, 1), positions.Component(i, 2));
    if (!Finite(p)) fail("POSITION of " + what + ": vertex " + std::to_string(i) + " is not a finite number");
    piece.vertices[i].position = p;
  }
  auto sameCount = [&](const View& v, const std::string& name) {
    if (v.count != count) {
      fail(name + " of " + what + " has " + std::to_string(v.count) + " values for " + std::to_string(count) +
           " positions");
    }
  };
  bool hasNormals = false;
  if (const int n = attribute("NORMAL"); n >= 0) {
    const View normals = reader.Accessor(n, "NORMAL of " + what, {{TINYGLTF_TYPE_VEC3, kFloat}});
    sameCount(normals, "NORMAL");
    hasNormals = true;
    for (std::size_t i = 0; i < count; ++i) {
      Vec3 v(normals.Component(i, 0), normals.Component(i, 1), normals.Component(i, 2));
      if (!Finite(v)) fail("NORMAL of " + what + ": value " + std::to_string(i) + " is not a finite number");
      // A zero normal cannot be lit: it takes the face's (below).
      piece.vertices[i].normal = glm::length(v) > 1e-12f ? glm::normalize(v) : Vec3(0);
    }
  }
  if (const int t = attribute("TEXCOORD_0"); t >= 0) {
    const View uvs = reader.Accessor(t, "TEXCOORD_0 of " + what,
                                     {{TINYGLTF_TYPE_VEC2, kFloat},
                                      {TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE},
                                      {TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}},
                                     true);
    sameCount(uvs, "TEXCOORD_0");
    for (std::size_t i = 0; i < count; ++i) {
      const Vec2 uv(uvs.Component(i, 0), uvs.Component(i, 1));
      if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) {
        fail("TEXCOORD_0 of " + what + ": value " + std::to_string(i) + " is not a finite number");
      }
      piece.vertices[i].uv = uv;
    }
  }

  std::vector<std::uint32_t> order;
  if (prim.indices >= 0) {
    const View idx = reader.Accessor(prim.indices, "indices of " + what,
                                     {{TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE},
                                      {TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                                      {TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}});
    order.resize(idx.count);
    for (std::size_t i = 0; i < idx.count; ++i) {
      const double v = idx.Component(i, 0);
      if (v >= static_cast<double>(count)) {
        fail("indices of " + what + ": index " + std::to_string(i) + " is " +
             std::to_string(static_cast<std::uint64_t>(v)) + ", but there are only " + std::to_string(count) +
             " vertices");
      }
      order[i] = static_cast<std::uint32_t>(v);
    }
  } else {
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
  }

  Aabb box = Aabb::Empty();
  for (const Vertex& v : piece.vertices) box.Encapsulate(v.position);
  const float thickness = std::max(glm::length(box.extents()) * 2 * 0.004f, 1e-4f);
  piece.indices = Triangulate(mode, order, piece, thickness);
  if (mode <= TINYGLTF_MODE_LINE_STRIP) hasNormals = true;  // the solids made for points and lines have theirs
  if (indices + piece.indices.size() > kGltfMaxIndices) {
    fail("the model has more than " + std::to_string(kGltfMaxIndices / 3) + " triangles");
  }

  // Without normals glTF asks for flat shading: every triangle its own corners with the face's normal.
  if (!hasNormals) {
    Piece flat;
    flat.vertices.reserve(piece.indices.size());
    for (std::size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
      Vertex a = piece.vertices[piece.indices[t]], b = piece.vertices[piece.indices[t + 1]],
             c = piece.vertices[piece.indices[t + 2]];
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      const Vec3 n = glm::length(face) > 0 ? glm::normalize(face) : Vec3(0, 1, 0);
      a.normal = b.normal = c.normal = n;
      for (const Vertex& v : {a, b, c}) {
        flat.indices.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
        flat.vertices.push_back(v);
      }
    }
    piece = std::move(flat);
  }
  return piece;
}

void Builder::Add(Piece piece, const Mat4& world, std::size_t slot, unsigned levels) {
  // glTF is right-handed; mirroring X takes it into our left-handed world. A mirror turns triangles round, and
  // so does a node scaled negatively: each flips the winding once.
  const Mat4 m = glm::scale(Mat4(1), Vec3(-1, 1, 1)) * world;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  const bool flip = glm::determinant(glm::mat3(m)) < 0;
  for (Vertex& v : piece.vertices) {
    v.position = Vec3(m * glm::vec4(v.position, 1));
    if (!Finite(v.position)) fail("a vertex lies at infinity once its node's transform is applied");
    const Vec3 n = normalMatrix * v.normal;
    v.normal = glm::length(n) > 1e-12f && Finite(n) ? glm::normalize(n) : Vec3(0);
  }
  for (std::size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
    if (flip) std::swap(piece.indices[t + 1], piece.indices[t + 2]);
    Vertex* corner[3] = {&piece.vertices[piece.indices[t]], &piece.vertices[piece.indices[t + 1]],
                         &piece.vertices[piece.indices[t + 2]]};
    const Vec3 face = glm::cross(corner[1]->position - corner[0]->position, corner[2]->position - corner[0]->position);
    for (Vertex* v : corner) {
      if (v->normal == Vec3(0)) v->normal = glm::length(face) > 0 ? glm::normalize(face) : Vec3(0, 1, 0);
    }
  }
  for (int level = 0; level < kLevels; ++level) {
    if (!(levels & (1u << level))) continue;
    Piece& into = slots[level][slot];
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    vertices += piece.vertices.size();
    indices += piece.indices.size();
    if (vertices > kGltfMaxVertices || indices > kGltfMaxIndices) {
      fail("the model has more than " + std::to_string(kGltfMaxVertices) + " vertices once its nodes are placed");
    }
    into.vertices.insert(into.vertices.end(), piece.vertices.begin(), piece.vertices.end());
    for (std::uint32_t i : piece.indices) into.indices.push_back(base + i);
  }
}

}  // namespace engine::gltf
