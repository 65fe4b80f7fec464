// glTF models to one mesh with its materials; every piece of the file is checked before it is read.
#include "engine/render/GltfModel.h"

#include "engine/core/LoadError.h"
#include "engine/render/GltfGeometry.h"
#include "engine/render/GltfJson.h"
#include "engine/render/GltfLibrary.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace engine {

namespace {

using gltf::Builder;
using gltf::Failure;
using gltf::kLevels;
using gltf::Piece;

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

std::optional<Bytes> ReadRegularFile(const fs::path& path, std::string& problem) {
  std::error_code ec;
  // Only a plain file: a device or a pipe could hand out bytes for ever.
  if (!fs::is_regular_file(path, ec)) {
    problem = fs::exists(path, ec) ? "is not a plain file" : "does not exist";
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  if (ec) {
    problem = "cannot be read (" + ec.message() + ")";
    return std::nullopt;
  }
  if (size > kGltfMaxFileBytes) {
    problem = "is larger than " + std::to_string(kGltfMaxFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  Bytes bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

// The file system as tinygltf sees it: the model's own folder and what lies below it, nothing else.
struct Confined {
  fs::path folder;  // canonical; empty: no external files at all
};

bool Inside(const Confined& c, const std::string& path, fs::path& resolved) {
  if (c.folder.empty()) return false;
  std::error_code ec;
  resolved = fs::weakly_canonical(fs::path(path), ec);
  if (ec) return false;
  const auto rel = resolved.lexically_relative(c.folder);
  return !rel.empty() && *rel.begin() != "..";
}

// A file outside is said to exist, so that reading it is refused with the reason rather than "not found".
bool ConfinedExists(const std::string& path, void* user) {
  fs::path resolved;
  std::error_code ec;
  return !static_cast<Confined*>(user)->folder.empty() &&
         (Inside(*static_cast<Confined*>(user), path, resolved) ? fs::exists(resolved, ec) : fs::exists(path, ec));
}

std::string ConfinedExpand(const std::string& path, void*) { return path; }

bool ConfinedRead(Bytes* out, std::string* err, const std::string& path, void* user) {
  fs::path resolved;
  if (!Inside(*static_cast<Confined*>(user), path, resolved)) {
    if (err) *err += "the file " + path + " lies outside the model's folder\n";
    return false;
  }
  std::string problem;
  auto bytes = ReadRegularFile(resolved, problem);
  if (!bytes) {
    if (err) *err += "the file " + path + " " + problem + "\n";
    return false;
  }
  *out = std::move(*bytes);
  return true;
}

bool NoWrite(std::string* err, const std::string&, const Bytes&, void*) { return false; }

// Images are decoded by stb_image after a look at their size, so a small file cannot ask for gigabytes.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
    if (err) *err += "image " + std::to_string(index) + " is not a picture the game can read\n";
    return false;
  }
  if (w < 1 || h < 1 || w > kGltfMaxImageSide || h > kGltfMaxImageSide) {
    if (err) {
      *err += "image " + std::to_string(index) + " is " + std::to_string(w) + "x" + std::to_string(h) +
              " pixels; at most " + std::to_string(kGltfMaxImageSide) + " a side\n";
    }
    return false;
  }
  stbi_uc* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
  if (!pixels) {
    if (err) *err += "image " + std::to_string(index) + " cannot be decoded (" + stbi_failure_reason() + ")\n";
    return false;
  }
  image->width = w;
  image->height = h;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

// tinygltf's messages end in newlines and may repeat; the first line says enough.
std::string FirstLine(std::string text) {
  const auto nl = text.find('\n');
  if (nl != std::string::npos) text.resize(nl);
  return text.empty() ? "not a readable glTF file" : text;
}

Mat4 NodeMatrix(const tinygltf::Node& node, const Failure& fail, int index) {
  auto finite = [](const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d) && std::abs(d) < 1e30; });
  };
  const std::string name = "node " + std::to_string(index);
  if (!finite(node.matrix) || !finite(node.translation) || !finite(node.rotation) || !finite(node.scale)) {
    fail(name + " has a transform that is not made of finite numbers");
  }
  if (!node.matrix.empty()) {
    if (node.matrix.size() != 16) fail(name + " has a matrix of " + std::to_string(node.matrix.size()) + " numbers");
    Mat4 m;
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  Mat4 m(1);
  if (!node.translation.empty()) {
    if (node.translation.size() != 3) fail(name + " has a translation that is not 3 numbers");
    m = glm::translate(m, Vec3(node.translation[0], node.translation[1], node.translation[2]));
  }
  if (!node.rotation.empty()) {
    if (node.rotation.size() != 4) fail(name + " has a rotation that is not 4 numbers");
    glm::quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    const float len = glm::length(q);
    if (!(len > 1e-6f)) fail(name + " has a rotation of length 0");
    m *= glm::mat4_cast(q / len);
  }
  if (!node.scale.empty()) {
    if (node.scale.size() != 3) fail(name + " has a scale that is not 3 numbers");
    m = glm::scale(m, Vec3(node.scale[0], node.scale[1], node.scale[2]));
  }
  return m;
}

// The node ids of MSFT_lod on a node, finest first; empty when it has none.
std::vector<int> LodIds(const tinygltf::Node& node) {
  std::vector<int> ids;
  auto it = node.extensions.find("MSFT_lod");
  if (it == node.extensions.end() || !it->second.IsObject() || !it->second.Has("ids")) return ids;
  const tinygltf::Value& list = it->second.Get("ids");
  if (!list.IsArray()) return ids;
  for (std::size_t i = 0; i < list.ArrayLen() && ids.size() < kLevels - 1; ++i) {
    const tinygltf::Value& id = list.Get(static_cast<int>(i));
    ids.push_back(id.IsNumber() ? id.GetNumberAsInt() : -1);
  }
  return ids;
}

// ------------------------------------------------------------------------------------------------ materials

Color ColorFrom(const std::vector<double>& v, Color fallback) {
  if (v.size() < 3) return fallback;
  auto c = [](double d) { return std::isfinite(d) ? static_cast<float>(std::clamp(d, 0.0, 1.0)) : 0.0f; };
  return {c(v[0]), c(v[1]), c(v[2]), v.size() > 3 ? c(v[3]) : 1.0f};
}

std::vector<MaterialPtr> MakeMaterials(const tinygltf::Model& gltf, const Failure& fail, const std::string& display) {
  std::map<int, TexturePtr> textures;
  auto texture = [&](int index, const std::string& what) -> TexturePtr {
    if (index < 0) return nullptr;
    if (static_cast<std::size_t>(index) >= gltf.textures.size())
      fail(what + " names texture " + std::to_string(index) + ", which does not exist");
    if (auto it = textures.find(index); it != textures.end()) return it->second;
    const tinygltf::Texture& t = gltf.textures[static_cast<std::size_t>(index)];
    if (t.source < 0 || static_cast<std::size_t>(t.source) >= gltf.images.size()) {
      fail("texture " + std::to_string(index) + " names image " + std::to_string(t.source) + ", which does not exist");
    }
    const tinygltf::Image& image = gltf.images[static_cast<std::size_t>(t.source)];
    const std::size_t expected = static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
    if (image.width < 1 || image.height < 1 || image.image.size() != expected) {
      fail("image " + std::to_string(t.source) + " has no pixels the game can read");
    }
    auto tex = std::make_shared<Texture>(image.width, image.height, image.image);
    tex->name = display + "#image" + std::to_string(t.source);
    if (t.sampler >= 0 && static_cast<std::size_t>(t.sampler) < gltf.samplers.size()) {
      const tinygltf::Sampler& s = gltf.samplers[static_cast<std::size_t>(t.sampler)];
      if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE && s.wrapT == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) {
        tex->wrap = TextureWrap::Clamp;
      }
      if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) tex->filter = TextureFilter::Nearest;
    }
    return textures[index] = tex;
  };

  std::vector<MaterialPtr> out;
  for (std::size_t i = 0; i < gltf.materials.size(); ++i) {
    const tinygltf::Material& g = gltf.materials[i];
    const std::string what = "material " + std::to_string(i);
    const bool unlit = g.extensions.count("KHR_materials_unlit") != 0;
    std::string shader = unlit ? "Unlit" : "Standard";
    if (g.alphaMode == "BLEND")
      shader = unlit ? "Unlit/Transparent" : "Transparent/Diffuse";
    else if (g.alphaMode == "MASK")
      shader = "Transparent/Cutout/Diffuse";
    else if (g.alphaMode != "OPAQUE" && !g.alphaMode.empty())
      fail(what + " has the unknown alphaMode \"" + g.alphaMode + "\"");
    auto m = std::make_shared<Material>(shader);
    m->SetName(g.name.empty() ? what : g.name);
    m->SetColor(ColorFrom(g.pbrMetallicRoughness.baseColorFactor, Color::White()));
    if (auto t = texture(g.pbrMetallicRoughness.baseColorTexture.index, what)) m->SetMainTexture(t);
    const Color emission = ColorFrom(g.emissiveFactor, Color::Black());
    if (emission.r > 0 || emission.g > 0 || emission.b > 0) m->SetColor("_EmissionColor", emission);
    const double roughness = g.pbrMetallicRoughness.roughnessFactor;
    if (std::isfinite(roughness) && roughness < 1)
      m->SetFloat("_Glossiness", static_cast<float>(std::clamp(1 - roughness, 0.0, 1.0)));
    if (g.alphaMode == "MASK" && std::isfinite(g.alphaCutoff))
      m->SetFloat("_Cutoff", static_cast<float>(g.alphaCutoff));
    m->doubleSided = g.doubleSided;
    out.push_back(std::move(m));
  }
  return out;
}

float LodPixels(const tinygltf::Node& node, int level) {
  float pixels = level == 1 ? kDefaultLodPixels : kDefaultLodPixels / 2;
  if (node.extras.IsObject() && node.extras.Has("lodPixels")) {
    const tinygltf::Value& list = node.extras.Get("lodPixels");
    if (list.IsArray() && list.ArrayLen() >= static_cast<std::size_t>(level) && list.Get(level - 1).IsNumber()) {
      const double v = list.Get(level - 1).GetNumberAsDouble();
      if (std::isfinite(v) && v >= 0 && v < 100000) pixels = static_cast<float>(v);
    }
  }
  return pixels;
}

}  // namespace

bool IsGltfName(std::string_view name) {
  auto endsWith = [name](std::string_view tail) {
    if (name.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  return endsWith(".gltf") || endsWith(".glb");
}

Model LoadGltfModel(const fs::path& file, const std::string& display) {
  std::string problem;
  auto bytes = ReadRegularFile(file, problem);
  if (!bytes) throw LoadError(display, "", "the model file " + problem);
  return ParseGltfModel(*bytes, file.parent_path().empty() ? fs::path(".") : file.parent_path(), display);
}

Model ParseGltfModel(std::span<const std::uint8_t> bytes, const fs::path& folder, const std::string& display) {
  const Failure fail{display};
  if (bytes.size() > kGltfMaxFileBytes)
    fail("the model file is larger than " + std::to_string(kGltfMaxFileBytes >> 20) + " MB");

  Confined confined;
  if (!folder.empty()) {
    std::error_code ec;
    confined.folder = fs::weakly_canonical(folder, ec);
    if (ec) confined.folder.clear();
  }
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({&ConfinedExists, &ConfinedExpand, &ConfinedRead, &NoWrite, &confined});
  loader.SetImageLoader(&DecodeImage, nullptr);
  tinygltf::Model gltf;
  std::string err, warn;
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  CheckGltfJson(bytes, binary, display);
  const std::string base = confined.folder.string();
  const bool ok = binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(),
                                                       static_cast<unsigned int>(bytes.size()), base)
                         : loader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<unsigned int>(bytes.size()), base);
  if (!ok) {
    std::string why = FirstLine(err);
    if (why.rfind("File not found : ", 0) == 0) why = "the file " + why.substr(17) + " that it names does not exist";
    fail(why);
  }
  if (gltf.asset.version.rfind("2.", 0) != 0) fail("glTF version \"" + gltf.asset.version + "\" is not 2.x");
  for (std::size_t i = 0; i < gltf.buffers.size(); ++i) {
    if (gltf.buffers[i].data.empty()) fail("buffer " + std::to_string(i) + " has no data");
  }

  // The scene to draw: the file's default one, else the first.
  if (gltf.scenes.empty()) fail("the model has no scene");
  const int sceneIndex = gltf.defaultScene < 0 ? 0 : gltf.defaultScene;
  if (static_cast<std::size_t>(sceneIndex) >= gltf.scenes.size()) {
    fail("scene " + std::to_string(sceneIndex) + " is named as the model's scene, but the file has " +
         std::to_string(gltf.scenes.size()));
  }

  // A node may be reached once: a second time means a loop or a node with two parents, both broken graphs.
  // The walk keeps its own stack, so a deep chain of nodes cannot exhaust the program's.
  Builder builder(gltf, fail);
  const std::size_t slotCount = gltf.materials.size() + 1;
  for (auto& level : builder.slots) level.resize(slotCount);
  std::vector<char> reached(gltf.nodes.size(), 0);
  struct Visit {
    int node;
    Mat4 parent;
    unsigned levels;
  };
  std::vector<Visit> stack;
  constexpr unsigned kAllLevels = (1u << kLevels) - 1;
  for (int root : gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes) stack.push_back({root, Mat4(1), kAllLevels});
  float lodPixels[kLevels] = {0, kDefaultLodPixels, kDefaultLodPixels / 2};
  bool hasLod = false;
  while (!stack.empty()) {
    const Visit visit = stack.back();
    stack.pop_back();
    if (visit.node < 0 || static_cast<std::size_t>(visit.node) >= gltf.nodes.size()) {
      fail("node " + std::to_string(visit.node) + " is named, but the file has " + std::to_string(gltf.nodes.size()) +
           " nodes");
    }
    if (reached[static_cast<std::size_t>(visit.node)]++) {
      fail("node " + std::to_string(visit.node) + " is reached twice (its nodes form a loop, or it has two parents)");
    }
    const tinygltf::Node& node = gltf.nodes[static_cast<std::size_t>(visit.node)];
    const Mat4 world = visit.parent * NodeMatrix(node, fail, visit.node);
    // A node with stand-ins keeps its own geometry for the full mesh only; each stand-in node takes the levels
    // below it (the last one listed all that are left).
    unsigned own = visit.levels;
    const std::vector<int> lods = LodIds(node);
    if (!lods.empty()) {
      hasLod = true;
      own &= 1u;
      for (std::size_t k = 0; k < lods.size(); ++k) {
        const unsigned mask = k + 1 == lods.size() ? (kAllLevels & ~((2u << k) - 1)) : (2u << k);
        stack.push_back({lods[k], visit.parent, visit.levels & mask});
        lodPixels[k + 1] = LodPixels(node, static_cast<int>(k + 1));
      }
    }
    for (int child : node.children) stack.push_back({child, world, own});
    if (node.mesh < 0 || own == 0) continue;
    if (static_cast<std::size_t>(node.mesh) >= gltf.meshes.size()) {
      fail("node " + std::to_string(visit.node) + " names mesh " + std::to_string(node.mesh) +
           ", which does not exist");
    }
    const tinygltf::Mesh& mesh = gltf.meshes[static_cast<std::size_t>(node.mesh)];
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
      const tinygltf::Primitive& prim = mesh.primitives[p];
      const std::string what = "mesh " + std::to_string(node.mesh) + " primitive " + std::to_string(p);
      if (prim.material >= 0 && static_cast<std::size_t>(prim.material) >= gltf.materials.size()) {
        fail(what + " names material " + std::to_string(prim.material) + ", which does not exist");
      }
      builder.Add(builder.ReadPrimitive(prim, what), world, builder.SlotOf(prim.material), own);
    }
  }

  // Only the slots some level uses become submeshes; every level has them all, in the same order, so the
  // renderer's materials line up whichever level it draws.
  std::vector<std::size_t> used;
  for (std::size_t s = 0; s < slotCount; ++s) {
    if (std::any_of(std::begin(builder.slots), std::end(builder.slots),
                    [s](const std::vector<Piece>& level) { return !level[s].indices.empty(); })) {
      used.push_back(s);
    }
  }
  if (used.empty() || builder.slots[0].empty()) fail("the model has no triangles to draw");
  const std::vector<MaterialPtr> materials = MakeMaterials(gltf, fail, display);

  auto merge = [&](int level) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    std::vector<Submesh> submeshes;
    for (std::size_t s : used) {
      const Piece& piece = builder.slots[level][s];
      const auto base = static_cast<std::uint32_t>(v.size());
      submeshes.push_back({static_cast<std::uint32_t>(idx.size()), static_cast<std::uint32_t>(piece.indices.size())});
      v.insert(v.end(), piece.vertices.begin(), piece.vertices.end());
      for (std::uint32_t i : piece.indices) idx.push_back(base + i);
    }
    auto mesh = std::make_shared<Mesh>(std::move(v), std::move(idx));
    mesh->SetSubmeshes(std::move(submeshes));
    return mesh;
  };
  Model model;
  model.mesh = merge(0);
  if (model.mesh->triangleCount() == 0) fail("the model has no triangles to draw");
  for (std::size_t s : used) {
    if (s < materials.size()) {
      model.slots.push_back(materials[s]->name());
      model.materials.push_back(materials[s]);
    } else {
      model.slots.push_back("Default");
      model.materials.push_back(std::make_shared<Material>("Standard"));
    }
  }
  model.mesh->fileMaterials = model.materials;
  if (hasLod) {
    Mesh* finer = model.mesh.get();
    for (int level = 1; level < kLevels; ++level) {
      MeshPtr coarse = merge(level);
      if (coarse->triangleCount() == 0 || lodPixels[level] <= 0) break;
      coarse->fileMaterials = model.materials;
      finer->SetLod(coarse, lodPixels[level]);
      finer = coarse.get();
    }
  }
  return model;
}

}  // namespace engine
