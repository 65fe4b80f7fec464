// The glTF loader on small files made here: what a model becomes (index types, primitive modes, materials, the
// node hierarchy in our left-handed world) and, in a table, hostile files that must be refused by name.
#include "engine/core/LoadError.h"
#include "engine/render/GltfModel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace engine {
namespace {

using nlohmann::json;

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n =
        bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += abc[n >> 18 & 63];
    out += abc[n >> 12 & 63];
    out += i + 1 < bytes.size() ? abc[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? abc[n & 63] : '=';
  }
  return out;
}

template <class T>
void Put(std::vector<std::uint8_t>& into, std::initializer_list<T> values) {
  for (T v : values) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof v);
    into.insert(into.end(), b, b + sizeof v);
  }
}

// A quad of four vertices (positions, then normals, then the six indices as unsigned shorts), one mesh on one
// node: the smallest sound file, for the cases below to break one piece of.
struct Fixture {
  std::vector<std::uint8_t> data;
  json doc;

  Fixture() {
    Put<float>(data, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});  // 48 bytes of positions
    Put<float>(data, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});  // 48 bytes of normals
    Put<std::uint16_t>(data, {0, 1, 2, 0, 2, 3});            // 12 bytes of indices
    doc = json::parse(R"({
      "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2}]}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                    {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
                    {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 48},
                      {"buffer": 0, "byteOffset": 96, "byteLength": 12}],
      "buffers": [{"byteLength": 108}]})");
  }

  std::string Text() {
    json d = doc;
    if (!d["buffers"][0].contains("uri")) {
      d["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(data);
    }
    return d.dump();
  }
  Model Load(const std::filesystem::path& folder = {}) {
    const std::string text = Text();
    return ParseGltfModel({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, folder, "test.gltf");
  }
  void Float(std::size_t at, float v) { std::memcpy(data.data() + at, &v, 4); }
};

TEST(GltfModel, TheSmallestFileIsAQuadMirroredIntoOurWorldFacingTheSameWay) {
  Fixture f;
  const Model m = f.Load();
  ASSERT_EQ(m.mesh->triangleCount(), 2u);
  ASSERT_EQ(m.materials.size(), 1u);  // no material in the file: a default one
  // glTF's +X is our -X; +Z (the way glTF models face) stays +Z, and so do the normals.
  EXPECT_EQ(m.mesh->bounds().min, Vec3(-1, 0, 0));
  EXPECT_EQ(m.mesh->bounds().max, Vec3(0, 1, 0));
  const auto& v = m.mesh->vertices();
  const auto& i = m.mesh->indices();
  for (std::size_t t = 0; t < i.size(); t += 3) {
    const Vec3 face = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
    EXPECT_GT(glm::dot(face, v[i[t]].normal), 0) << "triangle " << t / 3 << " is wound against its normal";
    EXPECT_EQ(v[i[t]].normal, Vec3(0, 0, 1));
  }
}

TEST(GltfModel, EveryIndexTypeAndPrimitiveModeGivesTriangleLists) {
  struct Case {
    int componentType;
    int mode;
    std::vector<std::uint32_t> order;
    std::size_t triangles;
  };
  const Case cases[] = {
      {5121, 4, {0, 1, 2, 0, 2, 3}, 2},  // unsigned bytes
      {5123, 4, {0, 1, 2, 0, 2, 3}, 2},  // unsigned shorts
      {5125, 4, {0, 1, 2, 0, 2, 3}, 2},  // unsigned ints
      {5125, 4, {0, 1, 2, 0}, 1},        // a list that stops short: the whole triangles only
      {5123, 5, {0, 1, 3, 2}, 2},        // a strip
      {5123, 6, {0, 1, 2, 3}, 2},        // a fan
      {5123, 1, {0, 1, 2, 3}, 2 * 12},   // two lines: a thin rod of 12 triangles each
      {5123, 0, {0, 1, 2, 3}, 4 * 12},   // four points
  };
  for (const Case& c : cases) {
    Fixture f;
    f.data.resize(96);
    for (std::uint32_t i : c.order) {
      if (c.componentType == 5121) Put<std::uint8_t>(f.data, {static_cast<std::uint8_t>(i)});
      if (c.componentType == 5123) Put<std::uint16_t>(f.data, {static_cast<std::uint16_t>(i)});
      if (c.componentType == 5125) Put<std::uint32_t>(f.data, {i});
    }
    const int bytes = static_cast<int>(f.data.size()) - 96;
    f.doc["buffers"][0]["byteLength"] = f.data.size();
    f.doc["bufferViews"][2]["byteLength"] = bytes;
    f.doc["accessors"][2]["componentType"] = c.componentType;
    f.doc["accessors"][2]["count"] = c.order.size();
    f.doc["meshes"][0]["primitives"][0]["mode"] = c.mode;
    const Model m = f.Load();
    EXPECT_EQ(m.mesh->triangleCount(), c.triangles) << "component type " << c.componentType << ", mode " << c.mode;
    for (std::uint32_t i : m.mesh->indices()) ASSERT_LT(i, m.mesh->vertices().size());
  }
}

TEST(GltfModel, NodesPlaceTheirMeshesAndMaterialsBecomeSubmeshesInTheFilesOrder) {
  Fixture f;
  // The mesh twice: under a parent scaled by 2, moved 3 along +X; and at the root without normals.
  f.doc["nodes"] = json::parse(R"([{"scale": [2, 2, 2], "children": [1]}, {"translation": [3, 0, 0], "mesh": 0},
                                    {"mesh": 1}])");
  f.doc["scenes"][0]["nodes"] = {0, 2};
  f.doc["meshes"][0]["primitives"][0]["material"] = 1;
  f.doc["meshes"].push_back(
      json::parse(R"({"primitives": [{"attributes": {"POSITION": 0}, "indices": 2, "material": 0}]})"));
  f.doc["materials"] = json::parse(R"([
      {"name": "Glass", "alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorFactor": [0.1, 0.2, 0.3, 0.4]}},
      {"name": "Lamp", "emissiveFactor": [1, 0.9, 0.5], "extensions": {"KHR_materials_unlit": {}}}])");
  const Model m = f.Load();
  ASSERT_EQ(m.mesh->submeshes().size(), 2u);
  EXPECT_EQ(m.slots, (std::vector<std::string>{"Glass", "Lamp"}));
  EXPECT_EQ(m.materials[0]->shader().name, "Transparent/Diffuse");
  EXPECT_NEAR(m.materials[0]->color().a, 0.4f, 1e-6f);
  EXPECT_EQ(m.materials[1]->shader().name, "Unlit");
  EXPECT_EQ(m.materials[1]->GetColor("_EmissionColor"), (Color{1, 0.9f, 0.5f, 1}));
  EXPECT_EQ(m.mesh->fileMaterials, m.materials);
  // The placed copy spans x 6..8 in glTF, so -8..-6 here, and 0..2 high.
  EXPECT_EQ(m.mesh->bounds().min, Vec3(-8, 0, 0));
  EXPECT_EQ(m.mesh->bounds().max, Vec3(0, 2, 0));
  // The copy without normals is shaded flat: its own corner per triangle, facing the way it is wound.
  const Submesh flat = m.mesh->submeshes()[0];
  EXPECT_EQ(flat.indexCount, 6u);
  for (std::uint32_t k = flat.indexStart; k < flat.indexStart + flat.indexCount; ++k) {
    EXPECT_EQ(m.mesh->vertices()[m.mesh->indices()[k]].normal, Vec3(0, 0, 1));
  }
}

TEST(GltfModel, ExternalBuffersAreReadFromTheModelsFolderAndNowhereElse) {
  const auto dir = std::filesystem::temp_directory_path() / ("parkwell-gltf-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "model");
  Fixture f;
  std::ofstream(dir / "model" / "quad.bin", std::ios::binary).write(reinterpret_cast<const char*>(f.data.data()), 108);
  std::filesystem::copy_file(dir / "model" / "quad.bin", dir / "secret.bin");
  f.doc["buffers"][0]["uri"] = "quad.bin";
  EXPECT_EQ(f.Load(dir / "model").mesh->triangleCount(), 2u);
  f.doc["buffers"][0]["uri"] = "../secret.bin";
  try {
    f.Load(dir / "model");
    ADD_FAILURE() << "a buffer outside the model's folder was read";
  } catch (const LoadError& e) {
    EXPECT_NE(e.message().find("outside the model's folder"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

TEST(GltfModel, HostileFilesAreRefusedWithTheFileAndTheProblem) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> harm;
    const char* message;
  };
  const Case cases[] = {
      {"an index past the vertices", [](Fixture& f) { f.data[96 + 4] = 9; }, "index 2 is 9, but there are only 4"},
      {"an accessor past its buffer view", [](Fixture& f) { f.doc["accessors"][0]["count"] = 5; },
       "reaches past the end of its buffer view"},
      {"an accessor offset past its view", [](Fixture& f) { f.doc["accessors"][1]["byteOffset"] = 1u << 31; },
       "reaches past the end of its buffer view"},
      {"a buffer view past its buffer", [](Fixture& f) { f.doc["bufferViews"][2]["byteLength"] = 4000; },
       "reaches past the end of buffer 0"},
      {"a short buffer",
       [](Fixture& f) {
         f.data.resize(100);
         f.doc["buffers"][0]["byteLength"] = 100;
       },
       "reaches past the end of buffer 0"},
      {"a missing buffer file", [](Fixture& f) { f.doc["buffers"][0]["uri"] = "gone.bin"; }, "gone.bin"},
      {"no buffer at all", [](Fixture& f) { f.doc["bufferViews"][0]["buffer"] = 3; }, "names buffer 3"},
      {"a node that is its own child", [](Fixture& f) { f.doc["nodes"][0]["children"] = {0}; }, "reached twice"},
      {"a node with two parents",
       [](Fixture& f) {
         f.doc["nodes"] = json::parse(R"([{"children": [2]}, {"children": [2]}, {"mesh": 0}])");
         f.doc["scenes"][0]["nodes"] = {0, 1};
       },
       "node 2 is reached twice"},
      {"a child that does not exist", [](Fixture& f) { f.doc["nodes"][0]["children"] = {7}; }, "node 7"},
      {"positions of shorts", [](Fixture& f) { f.doc["accessors"][0]["componentType"] = 5123; },
       "wrong type of values"},
      {"indices of floats", [](Fixture& f) { f.doc["accessors"][2]["componentType"] = 5126; }, "wrong type of values"},
      {"a count that is text", [](Fixture& f) { f.doc["accessors"][0]["count"] = "four"; }, "/accessors/0/count"},
      {"normals for fewer vertices", [](Fixture& f) { f.doc["accessors"][1]["count"] = 3; },
       "3 values for 4 positions"},
      {"a NaN position", [](Fixture& f) { f.Float(4, std::nanf("")); }, "vertex 0 is not a finite number"},
      {"an infinite position", [](Fixture& f) { f.Float(36, INFINITY); }, "vertex 3 is not a finite number"},
      {"an infinite node scale",
       [](Fixture& f) {
         f.doc["nodes"][0]["scale"] = {1e300, 1, 1};
       },
       "finite numbers"},
      {"a huge count", [](Fixture& f) { f.doc["accessors"][0]["count"] = 4000000000u; }, "more than a model may have"},
      {"a huge stride", [](Fixture& f) { f.doc["bufferViews"][0]["byteStride"] = 4096; }, "byteStride"},
      {"a mesh that does not exist", [](Fixture& f) { f.doc["nodes"][0]["mesh"] = 5; }, "mesh 5"},
      {"an accessor that does not exist", [](Fixture& f) { f.doc["meshes"][0]["primitives"][0]["indices"] = 40; },
       "accessor out of bounds"},
      {"a material that does not exist", [](Fixture& f) { f.doc["meshes"][0]["primitives"][0]["material"] = 2; },
       "material 2"},
      {"an unknown mode", [](Fixture& f) { f.doc["meshes"][0]["primitives"][0]["mode"] = 9; }, "unknown mode 9"},
      {"no positions", [](Fixture& f) { f.doc["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
       "no POSITION"},
      {"a scene that does not exist", [](Fixture& f) { f.doc["scene"] = 3; }, "scene 3"},
      {"extras nested without end",
       [](Fixture& f) {
         json deep = json::array();
         for (int i = 0; i < 200; ++i) deep = json::array({deep});
         f.doc["nodes"][0]["extras"] = deep;
       },
       "nested deeper"},
      {"a required extension we lack", [](Fixture& f) { f.doc["extensionsRequired"] = {"EXT_meshopt_compression"}; },
       "EXT_meshopt_compression"},
      {"sparse positions",
       [](Fixture& f) {
         f.doc["accessors"][0]["sparse"] = json::parse(
             R"({"count": 1, "indices": {"bufferView": 2, "componentType": 5123}, "values": {"bufferView": 1}})");
       },
       "sparse"},
      {"not JSON", [](Fixture& f) { f.doc = "{\"asset\": "; }, "not valid JSON"},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.harm(f);
    std::string text = f.doc.is_string() ? f.doc.get<std::string>() : f.Text();
    try {
      ParseGltfModel({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, {}, "test.gltf");
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), "test.gltf") << c.what;
      EXPECT_NE(e.message().find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(GltfModel, BrokenBinaryContainersAreRefused) {
  Fixture f;
  const std::string text = f.Text();
  auto glb = [&](std::uint32_t version, std::uint32_t length, std::uint32_t jsonLength) {
    std::vector<std::uint8_t> b = {'g', 'l', 'T', 'F'};
    Put<std::uint32_t>(b, {version, length, jsonLength, 0x4E4F534Au});
    b.insert(b.end(), text.begin(), text.end());
    while (b.size() % 4) b.push_back(' ');
    return b;
  };
  const auto size = static_cast<std::uint32_t>(glb(2, 0, 0).size());
  const auto jsonSize = size - 20;
  EXPECT_EQ(ParseGltfModel(glb(2, size, jsonSize), {}, "t.glb").mesh->triangleCount(), 2u);
  const std::vector<std::uint8_t> broken[] = {glb(1, size, jsonSize), glb(2, size * 2, jsonSize),
                                              glb(2, size, jsonSize + 100), glb(2, size, 0xFFFFFFF0u),
                                              std::vector<std::uint8_t>{'g', 'l', 'T', 'F', 2, 0, 0}};
  for (const auto& bytes : broken) {
    EXPECT_THROW(ParseGltfModel(bytes, {}, "t.glb"), LoadError);
  }
}

}  // namespace
}  // namespace engine
