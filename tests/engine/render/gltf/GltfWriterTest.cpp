// Our models written as .glb and read back: the same triangles in the same places, the same slots and stand-ins,
// the materials' looks kept; and the glTF models the game ships are current with their JSON sources.
#include "engine/core/LoadError.h"
#include "engine/render/GltfModel.h"
#include "engine/render/GltfWriter.h"
#include "engine/render/Model.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/JsonReader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

Model ModelFrom(const char* text) {
  const nlohmann::json json = ParseJsonText("test.json", text);
  return ParseModel(JsonReader(json, "", "test.json"));
}

TEST(GltfWriter, AModelComesBackWithItsTrianglesSlotsStandInsAndLooks) {
  const Model source = ModelFrom(R"({"slots": ["Body", "Lamp", "Glass"], "lodPixels": 60, "parts": [
      {"shape": "roundedBox", "size": [2, 1, 4], "radius": 0.2, "corner": 3, "position": [0.5, 0.5, 0], "slot": "Body"},
      {"shape": "cylinder", "radius": 0.3, "height": 0.2, "segments": 24, "rotation": [0, 0, 90], "slot": "Lamp"},
      {"shape": "box", "size": [1, 0.4, 0.1], "position": [0, 1.2, 1], "slot": "Glass", "detail": true}]})");
  auto body = MakeMaterial({0.8f, 0.1f, 0.05f, 1});
  body->SetFloat("_Glossiness", 0.75f);
  auto lamp = MakeMaterial({1, 1, 0.9f, 1}, "Unlit");
  auto glass = MakeMaterial({0.1f, 0.2f, 0.3f, 0.5f}, "Transparent/Diffuse");
  glass->doubleSided = true;
  const auto bytes = WriteGlb(*source.mesh, {body, lamp, glass}, "Test");
  const Model back = ParseGltfModel(bytes, {}, "test.glb");

  const Mesh* from = source.mesh.get();
  const Mesh* to = back.mesh.get();
  for (int level = 0; from; ++level, from = from->lod(), to = to ? to->lod() : nullptr) {
    ASSERT_NE(to, nullptr) << "stand-in " << level << " was lost";
    EXPECT_EQ(to->triangleCount(), from->triangleCount()) << "level " << level;
    EXPECT_NEAR(glm::distance(to->bounds().min, from->bounds().min), 0, 1e-5f) << "level " << level;
    EXPECT_NEAR(glm::distance(to->bounds().max, from->bounds().max), 0, 1e-5f) << "level " << level;
    EXPECT_EQ(to->lodBelowPixels(), from->lodBelowPixels()) << "level " << level;
    // A stand-in drops the glass, but keeps its (empty) submesh so materials still line up.
    EXPECT_EQ(to->submeshes().size(), 3u) << "level " << level;
  }
  EXPECT_EQ(to, nullptr);
  // Each triangle faces the way its normals do, as the engine's own shapes do.
  const auto& v = back.mesh->vertices();
  const auto& i = back.mesh->indices();
  for (std::size_t t = 0; t < i.size(); t += 3) {
    const Vec3 face = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
    ASSERT_GE(glm::dot(face, v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal), 0) << "triangle " << t / 3;
  }

  ASSERT_EQ(back.materials.size(), 3u);
  EXPECT_EQ(back.materials[0]->color(), body->color());
  EXPECT_NEAR(back.materials[0]->GetFloat("_Glossiness"), 0.75f, 1e-6f);
  EXPECT_EQ(back.materials[1]->shader().name, "Unlit");
  EXPECT_EQ(back.materials[2]->shader().name, "Transparent/Diffuse");
  EXPECT_EQ(back.materials[2]->color(), glass->color());
  EXPECT_TRUE(back.materials[2]->doubleSided);
}

TEST(GltfWriter, TheShippedGlbModelsHoldWhatTheirJsonSourcesMake) {
  AssetRegistry registry(std::filesystem::path(PARKWELL_SOURCE_DIR) / "assets");
  int checked = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(PARKWELL_SOURCE_DIR) / "assets/Models")) {
    if (entry.path().extension() != ".glb") continue;
    const std::string name = "Models/" + entry.path().stem().string();
    auto json = registry.Load<Mesh>(name);
    auto glb = registry.Load<Mesh>(name + ".glb");
    ASSERT_TRUE(json && glb) << name;
    EXPECT_EQ(glb->triangleCount(), json->triangleCount()) << name << ".glb is stale: run tools/content/generate.py";
    EXPECT_EQ(glb->submeshes().size(), json->submeshes().size()) << name;
    EXPECT_EQ(glb->fileMaterials.size(), glb->submeshes().size()) << name;
    ++checked;
  }
  EXPECT_GE(checked, 4) << "the hatchback, the cone, the lamp post and the barrier ship as glTF";
}

}  // namespace
}  // namespace engine
