// Triangle meshes on the CPU side: what procedural shapes and models produce and what the backends upload.
// A mesh can hold several submeshes (index ranges), one per material slot of its renderer.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Material;

struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
};

struct Submesh {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
};

class Mesh : public Asset {
 public:
  Mesh();
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Submesh>& submeshes() const { return submeshes_; }
  const Aabb& bounds() const { return bounds_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // Replaces the geometry as one submesh; bumps the version so backends upload it again.
  void Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  // Splits the index list into submeshes; the ranges must lie inside it.
  void SetSubmeshes(std::vector<Submesh> submeshes);

  // Appends another mesh moved by `transform`, as a new submesh when `asSubmesh`, else into the last one.
  void Append(const Mesh& other, const Mat4& transform, bool asSubmesh);

  // A coarser stand-in for when the mesh covers little of the picture: drawn instead when the radius of the
  // mesh's bounds, as a camera sees it, is below `belowPixels` pixels. It has the same submeshes in the same
  // order (material slots line up). A stand-in may have its own.
  void SetLod(std::shared_ptr<const Mesh> coarse, float belowPixels);
  const Mesh* lod() const { return lod_.get(); }
  float lodBelowPixels() const { return lodBelowPixels_; }
  // The mesh to draw for a bounding radius of `pixels` on screen: this one or one of its stand-ins.
  const Mesh& ForPixelRadius(float pixels) const;

  // The materials of the file the mesh was read from, one per submesh (a glTF model's own); a renderer that names
  // no materials draws with these.
  std::vector<std::shared_ptr<Material>> fileMaterials;

  // Identity for sorting and for the backends' caches of uploaded buffers.
  std::uint32_t id() const { return id_; }
  std::uint32_t version() const { return version_; }
  // Ids of meshes destroyed since the last call, so a backend can free their GPU buffers.
  static std::vector<std::uint32_t> TakeDestroyedIds();

 private:
  void RecomputeBounds();

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Submesh> submeshes_;
  Aabb bounds_;
  std::shared_ptr<const Mesh> lod_;
  float lodBelowPixels_ = 0;
  std::uint32_t id_;
  std::uint32_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
