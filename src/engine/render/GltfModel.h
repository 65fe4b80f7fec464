// glTF 2.0 models (.gltf with embedded or external buffers, .glb), read with tinygltf and checked by us before any
// of their data is touched: every accessor against its buffer, every index against its vertices, the node graph
// for loops, every position for NaN and infinity, every count against the limits below. A bad file is a LoadError
// naming the file and the problem, never a crash or a read past a buffer.
//
// What a model becomes: one mesh in the engine's left-handed world (glTF's +X is mirrored), the whole node
// hierarchy baked in, with one submesh per material the file uses (in the file's material order, primitives
// without a material last), and the file's materials beside it (base colour factor and texture, emissive colour,
// alpha modes, double-sided, KHR_materials_unlit). Triangle strips and fans become triangle lists; points and
// lines become small solids so they stay visible. Stand-ins for small on-screen sizes come from MSFT_lod: a node
// carrying it is drawn as the nodes it lists, coarsest last, below kDefaultLodPixels and half of it (or the
// node's "extras": {"lodPixels": [first, second]}).
#pragma once

#include "engine/render/Model.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// The most a model may hold; a file asking for more is refused rather than allowed to take the memory.
inline constexpr std::uint64_t kGltfMaxFileBytes = 256ull << 20;  // the file and each buffer or image it names
inline constexpr std::size_t kGltfMaxVertices = 4'000'000;        // in the whole model, after instancing
inline constexpr std::size_t kGltfMaxIndices = 12'000'000;
inline constexpr int kGltfMaxImageSide = 4096;

// True for a name ending in .gltf or .glb (any case): the asset registry reads those as glTF models.
bool IsGltfName(std::string_view name);

// Reads the file; buffers and images it names by a relative URI are read from its folder and nowhere else.
// `display` is how errors name the file. Throws LoadError.
Model LoadGltfModel(const std::filesystem::path& file, const std::string& display);
// The same from bytes in memory (.glb when they start with its magic, else .gltf JSON); external URIs are
// looked up in `folder` (none when it is empty).
Model ParseGltfModel(std::span<const std::uint8_t> bytes, const std::filesystem::path& folder,
                     const std::string& display);

}  // namespace engine
