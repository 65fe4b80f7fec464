// The glTF loader over Debian's assimp-testmodels corpus: every valid model there loads, every broken one is
// refused with a message that names the file and what is wrong, and none crashes (scripts/sanitize.sh runs this
// under AddressSanitizer too).
#include "engine/core/LoadError.h"
#include "engine/render/GltfModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = "/usr/share/assimp/models/glTF2";

// The corpus's broken files (and the one valid file whose compression the game cannot read), each with words its
// refusal must contain. Every other .gltf and .glb in the corpus must load.
const std::map<std::string, std::string> kRefused = {
    {"BoxTextured-glTF-techniqueWebGL/BoxTextured.gltf", "extension KHR_technique_webgl"},
    {"BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", "not a finite number"},
    {"IndexOutOfRange/IndexOutOfRange.gltf", "only 24 vertices"},
    {"IndexOutOfRange/AllIndicesOutOfRange.gltf", "only 24 vertices"},
    {"MissingBin/BoxTextured.gltf", "BoxTextured0.bin that it names does not exist"},
    {"RecursiveNodes/RecursiveNodes.gltf", "reached twice"},
    {"SchemaFailures/sceneWrongType.gltf", "/scene has the wrong type"},
    {"TestNoRootNode/NoScene.gltf", "no scene"},
    {"TestNoRootNode/SceneWithoutNodes.gltf", "no triangles"},
    {"draco/2CylinderEngine.gltf", "extension KHR_draco_mesh_compression"},
    {"wrongTypes/badArray.gltf", "/meshes/0/primitives has the wrong type"},
    {"wrongTypes/badExtension.gltf", "KHR_texture_transform is not an object"},
    {"wrongTypes/badNumber.gltf", "normalTexture/scale has the wrong type"},
    {"wrongTypes/badObject.gltf", "pbrMetallicRoughness has the wrong type"},
    {"wrongTypes/badString.gltf", "/scenes/0/name has the wrong type"},
    {"wrongTypes/badUint.gltf", "baseColorTexture/index has the wrong type"},
};

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(kCorpus, ec); !ec && it != fs::recursive_directory_iterator(); ++it) {
    const auto ext = it->path().extension();
    if (ext == ".gltf" || ext == ".glb") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(GltfCorpus, ValidModelsLoadAndBrokenOnesAreRefusedByName) {
  const auto files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "assimp-testmodels is not installed (scripts/setup.sh installs it)";
  int refused = 0;
  for (const fs::path& file : files) {
    const std::string name = fs::relative(file, kCorpus).generic_string();
    const auto expected = kRefused.find(name);
    try {
      const Model m = LoadGltfModel(file, name);
      EXPECT_EQ(expected, kRefused.end()) << name << " loaded, but it should be refused for " << expected->second;
      EXPECT_GT(m.mesh->triangleCount(), 0u) << name;
      EXPECT_EQ(m.materials.size(), m.mesh->submeshes().size()) << name;
      for (const Vertex& v : m.mesh->vertices()) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z)) << name;
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
      }
      for (std::uint32_t i : m.mesh->indices()) ASSERT_LT(i, m.mesh->vertices().size()) << name;
    } catch (const LoadError& e) {
      ASSERT_NE(expected, kRefused.end()) << "a valid model was refused: " << e.what();
      EXPECT_EQ(e.file(), name);
      EXPECT_NE(e.message().find(expected->second), std::string::npos) << e.what();
      ++refused;
    }
  }
  // Every broken file listed was met (a corpus that lost some would test less than it says).
  EXPECT_EQ(refused, static_cast<int>(kRefused.size()));
}

}  // namespace
}  // namespace engine
