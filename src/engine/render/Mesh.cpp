// Mesh storage, bounds and merging.
#include "engine/render/Mesh.h"

#include <cassert>
#include <utility>

namespace engine {

namespace {
// Stores a mesh's vertices, indices and submesh ranges, and keeps its bounds and version in step.
// Set replaces the geometry, Append adds transformed geometry at the end and SetSubmeshes changes
// only the ranges; each raises the version, which marks earlier uploads as stale. A mesh takes its
// id when built and leaves it in a shared list when destroyed.
std::uint32_t NextMeshId() {
  static std::uint32_t next = 1;
  return next++;
}

// Never freed: meshes and textures held by other statics die during exit, after any static here would.
std::vector<std::uint32_t>& DestroyedIds() {
  static auto* ids = new std::vector<std::uint32_t>();
  return *ids;
}
}  // namespace

Mesh::Mesh() : bounds_(Aabb::Empty()), id_(NextMeshId()) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) : Mesh() {
  Set(std::move(vertices), std::move(indices));
}

Mesh::~Mesh() { DestroyedIds().push_back(id_); }

// Swaps in an empty list, so each id is handed out once: a second caller would not see the ids the
// first one took.
std::vector<std::uint32_t> Mesh::TakeDestroyedIds() { return std::exchange(DestroyedIds(), {}); }

void Mesh::Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // Any earlier split is dropped, so SetSubmeshes has to come after Set.
  submeshes_ = {{0, static_cast<std::uint32_t>(indices_.size())}};
  RecomputeBounds();
  ++version_;
}

void Mesh::SetLod(std::shared_ptr<const Mesh> coarse, float belowPixels) {
  assert(!coarse || coarse->submeshes().size() == submeshes_.size());
  lod_ = std::move(coarse);
  lodBelowPixels_ = belowPixels;
}

const Mesh& Mesh::ForPixelRadius(float pixels) const {
  const Mesh* m = this;
  while (m->lod_ && pixels < m->lodBelowPixels_) m = m->lod_.get();
  return *m;
}

void Mesh::SetSubmeshes(std::vector<Submesh> submeshes) {
  for ([[maybe_unused]] const Submesh& s : submeshes) {
    assert(s.indexStart + s.indexCount <= indices_.size());
  }
  submeshes_ = std::move(submeshes);
  ++version_;
}

// `other` must be a different mesh, because the loops read its arrays while growing this one's.
void Mesh::Append(const Mesh& other, const Mat4& transform, bool asSubmesh) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // The inverse transpose keeps normals at right angles to the surface under uneven scaling. The
  // transform must be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const Vertex& v : other.vertices_) {
    Vertex t = v;
    t.position = Vec3(transform * Vec4(v.position, 1.0f));
    t.normal = glm::normalize(normalMatrix * v.normal);
    vertices_.push_back(t);
  }
  const auto start = static_cast<std::uint32_t>(indices_.size());
  // Indices are shifted past the vertices already here: with 4 present, index 2 becomes 6.
  for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
  const auto count = static_cast<std::uint32_t>(other.indices_.size());
  // A mirroring transform flips the winding; put it back so faces stay outward.
  if (glm::determinant(glm::mat3(transform)) < 0) {
    for (std::uint32_t i = start; i + 2 < indices_.size(); i += 3) std::swap(indices_[i + 1], indices_[i + 2]);
  }
  if (asSubmesh || submeshes_.empty()) {
    submeshes_.push_back({start, count});
  } else {
    // Widening the last range is right only if it ends where the new indices begin.
    submeshes_.back().indexCount += count;
  }
  bounds_.Encapsulate(other.bounds_.Transformed(transform));
  ++version_;
}

void Mesh::RecomputeBounds() {
  bounds_ = Aabb::Empty();
  for (const Vertex& v : vertices_) bounds_.Encapsulate(v.position);
}

}  // namespace engine
