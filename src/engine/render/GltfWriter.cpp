// Meshes to .glb: the JSON and the one binary buffer, written the same way every time for the same input.
#include "engine/render/GltfWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <map>

namespace engine {

namespace {

using nlohmann::json;

struct Writer {
  std::vector<std::uint8_t> bin;
  json accessors = json::array(), views = json::array();

  // Appends the bytes as a buffer view of their own (4-byte aligned) and an accessor over it.
  template <class T>
  int Add(const std::vector<T>& values, int componentType, const char* type, std::size_t count, json extra = {}) {
    while (bin.size() % 4) bin.push_back(0);
    const std::size_t offset = bin.size(), bytes = values.size() * sizeof(T);
    bin.resize(offset + bytes);
    std::memcpy(bin.data() + offset, values.data(), bytes);
    views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
    json a = {{"bufferView", views.size() - 1}, {"componentType", componentType}, {"count", count}, {"type", type}};
    if (extra.is_object()) a.update(extra);
    accessors.push_back(a);
    return static_cast<int>(accessors.size() - 1);
  }

  // One glTF mesh from a mesh: a primitive per submesh, each with only the vertices it uses, taken back into
  // glTF's right-handed frame (X mirrored, so every triangle turns round).
  json Mesh(const engine::Mesh& mesh, const std::vector<MaterialPtr>& materials) {
    json primitives = json::array();
    for (std::size_t s = 0; s < mesh.submeshes().size(); ++s) {
      const Submesh sub = mesh.submeshes()[s];
      if (sub.indexCount == 0) continue;
      std::map<std::uint32_t, std::uint32_t> remap;
      std::vector<float> positions, normals, uvs;
      std::vector<std::uint32_t> indices;
      Vec3 lo(1e30f), hi(-1e30f);
      for (std::uint32_t k = sub.indexStart; k < sub.indexStart + sub.indexCount; ++k) {
        const std::uint32_t source = mesh.indices()[k];
        auto [it, fresh] = remap.emplace(source, static_cast<std::uint32_t>(remap.size()));
        if (fresh) {
          const Vertex& v = mesh.vertices()[source];
          const Vec3 p(-v.position.x, v.position.y, v.position.z);
          positions.insert(positions.end(), {p.x, p.y, p.z});
          normals.insert(normals.end(), {-v.normal.x, v.normal.y, v.normal.z});
          uvs.insert(uvs.end(), {v.uv.x, v.uv.y});
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
        indices.push_back(it->second);
      }
      for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
      const std::size_t n = remap.size();
      json prim;
      prim["attributes"] = {
          {"POSITION", Add(positions, 5126, "VEC3", n, {{"min", {lo.x, lo.y, lo.z}}, {"max", {hi.x, hi.y, hi.z}}})},
          {"NORMAL", Add(normals, 5126, "VEC3", n)},
          {"TEXCOORD_0", Add(uvs, 5126, "VEC2", n)}};
      if (n <= 65535) {
        std::vector<std::uint16_t> small(indices.begin(), indices.end());
        prim["indices"] = Add(small, 5123, "SCALAR", small.size());
      } else {
        prim["indices"] = Add(indices, 5125, "SCALAR", indices.size());
      }
      if (s < materials.size() && materials[s]) prim["material"] = s;
      primitives.push_back(prim);
    }
    return {{"primitives", primitives}};
  }
};

json MaterialJson(const Material& m, std::size_t index) {
  auto rgb = [](Color c) { return json::array({c.r, c.g, c.b}); };
  const Color c = m.color();
  json j = {{"name", m.assetName().empty() ? (m.name().empty() ? "Material" + std::to_string(index) : m.name())
                                           : m.assetName()},
            {"pbrMetallicRoughness",
             {{"baseColorFactor", {c.r, c.g, c.b, c.a}},
              {"metallicFactor", 0},
              {"roughnessFactor", 1 - std::clamp(m.GetFloat("_Glossiness", 0), 0.0f, 1.0f)}}}};
  if (m.HasColor("_EmissionColor")) j["emissiveFactor"] = rgb(m.GetColor("_EmissionColor"));
  switch (m.shader().blend) {
    case BlendMode::Opaque:
      break;
    case BlendMode::Cutout:
      j["alphaMode"] = "MASK";
      j["alphaCutoff"] = m.GetFloat("_Cutoff", 0.5f);
      break;
    case BlendMode::AlphaBlend:
    case BlendMode::Additive:
      j["alphaMode"] = "BLEND";
      break;
  }
  if (!m.shader().lit) j["extensions"] = {{"KHR_materials_unlit", json::object()}};
  if (m.doubleSided) j["doubleSided"] = true;
  return j;
}

}  // namespace

std::vector<std::uint8_t> WriteGlb(const Mesh& mesh, const std::vector<MaterialPtr>& materials,
                                   const std::string& name) {
  Writer w;
  json meshes = json::array(), nodes = json::array();
  meshes.push_back(w.Mesh(mesh, materials));
  nodes.push_back({{"name", name}, {"mesh", 0}});
  json lodIds = json::array(), lodPixels = json::array();
  for (const Mesh *lod = mesh.lod(), *finer = &mesh; lod && lodIds.size() < 2; finer = lod, lod = lod->lod()) {
    meshes.push_back(w.Mesh(*lod, materials));
    nodes.push_back({{"name", name + "_standIn" + std::to_string(lodIds.size() + 1)}, {"mesh", meshes.size() - 1}});
    lodIds.push_back(nodes.size() - 1);
    lodPixels.push_back(finer->lodBelowPixels());
  }
  json doc = {{"asset", {{"version", "2.0"}, {"generator", "Parkwell model exporter"}}},
              {"scene", 0},
              {"scenes", {{{"nodes", {0}}}}},
              {"nodes", nodes},
              {"meshes", meshes}};
  std::vector<std::string> used;
  if (!lodIds.empty()) {
    doc["nodes"][0]["extensions"] = {{"MSFT_lod", {{"ids", lodIds}}}};
    doc["nodes"][0]["extras"] = {{"lodPixels", lodPixels}};
    used.push_back("MSFT_lod");
  }
  json mats = json::array();
  for (std::size_t i = 0; i < materials.size(); ++i) {
    mats.push_back(materials[i] ? MaterialJson(*materials[i], i) : json{{"name", "Default"}});
    if (materials[i] && !materials[i]->shader().lit &&
        std::find(used.begin(), used.end(), "KHR_materials_unlit") == used.end()) {
      used.push_back("KHR_materials_unlit");
    }
  }
  if (!mats.empty()) doc["materials"] = mats;
  if (!used.empty()) doc["extensionsUsed"] = used;
  while (w.bin.size() % 4) w.bin.push_back(0);
  doc["buffers"] = {{{"byteLength", w.bin.size()}}};
  doc["bufferViews"] = w.views;
  doc["accessors"] = w.accessors;

  std::string text = doc.dump();
  while (text.size() % 4) text.push_back(' ');
  std::vector<std::uint8_t> out;
  auto word = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  word(0x46546C67u);  // "glTF"
  word(2);
  word(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + w.bin.size()));
  word(static_cast<std::uint32_t>(text.size()));
  word(0x4E4F534Au);  // "JSON"
  out.insert(out.end(), text.begin(), text.end());
  word(static_cast<std::uint32_t>(w.bin.size()));
  word(0x004E4942u);  // "BIN\0"
  out.insert(out.end(), w.bin.begin(), w.bin.end());
  return out;
}

}  // namespace engine
