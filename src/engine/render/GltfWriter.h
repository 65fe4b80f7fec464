// Writes a mesh and its materials as a binary glTF file (.glb): how our own models become files that any glTF
// tool opens, and that the game reads back through GltfModel.h. The mesh's stand-ins for small on-screen sizes go
// with it as MSFT_lod alternatives (with their pixel sizes in the node's extras), its submeshes as primitives with
// one material each. Materials keep their colour, emission, gloss (as roughness), blending, unlit shaders and
// double-sidedness; textures are not written.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `materials` has one entry per submesh (a null one writes none); `name` names the model's node.
std::vector<std::uint8_t> WriteGlb(const Mesh& mesh, const std::vector<MaterialPtr>& materials,
                                   const std::string& name);

}  // namespace engine
