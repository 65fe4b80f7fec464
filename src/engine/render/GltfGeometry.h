// The part of the glTF loader (GltfModel.h) that reads mesh data: every accessor checked against its buffer view
// and buffer before a value is read, every index against the vertices, every position and normal for NaN and
// infinity, the counts against the model's limits; strips and fans made lists, points and lines small solids, and
// each primitive placed by its node's transform into our left-handed world, into the geometry of its material slot
// at the levels of detail it belongs to.
#pragma once

#include "engine/render/GltfLibrary.h"
#include "engine/render/Mesh.h"

#include <string>
#include <vector>

namespace engine::gltf {

// Everything the loader finds wrong ends here: one LoadError naming the file.
struct Failure {
  const std::string& display;
  [[noreturn]] void operator()(const std::string& what) const;
};

inline constexpr int kLevels = 3;  // the full mesh and up to two stand-ins, as for our own models

struct Piece {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

class Builder {
 public:
  Builder(const tinygltf::Model& model, Failure fail);

  // The slot of a material index: the file's materials in order, then one for primitives without a material.
  std::size_t SlotOf(int material) const;
  // One primitive in its mesh's own frame; `what` names it in errors ("mesh 2 primitive 0").
  Piece ReadPrimitive(const tinygltf::Primitive& prim, const std::string& what);
  // Places a piece by its node's world transform into a slot at each level set in `levels` (bit n: level n).
  void Add(Piece piece, const Mat4& world, std::size_t slot, unsigned levels);

  // [level][slot]: the geometry of each material slot at each level of detail, in world space.
  std::vector<Piece> slots[kLevels];

 private:
  const tinygltf::Model& gltf;
  Failure fail;
  std::size_t vertices = 0, indices = 0;  // so far, over every level
};

}  // namespace engine::gltf
