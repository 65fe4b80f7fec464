// Model, material and texture files: what they build, and that bad data is an error that says where, not a crash.
#include "engine/core/LoadError.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextureFactory.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/JsonReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Just a name to appear in error messages; the JSON text itself comes from each test.
const std::string kFile = "assets/test.json";

// The reader is built with an empty path, so the places in error messages start at the root, as in
// "/parts/0".
Model ModelFrom(const char* text) {
  const nlohmann::json json = ParseJsonText(kFile, text);
  return ParseModel(JsonReader(json, "", kFile));
}

// The tests here leave root at the current folder and name only "Builtin/" textures, apart from
// the one that must be missing.
MaterialPtr MaterialFrom(const char* text, const std::filesystem::path& root = ".") {
  const nlohmann::json json = ParseJsonText(kFile, text);
  return ParseMaterial(JsonReader(json, "", kFile), root);
}

TEST(ModelFile, RoundModelsGetCoarserStandInsWithTheSameSlotsAndWithoutDetailParts) {
  const Model m = ModelFrom(R"({"slots": ["Body", "Tyre", "Hub"], "parts": [
      {"shape": "roundedBox", "size": [2, 1, 4], "radius": 0.2, "corner": 3, "slot": "Body"},
      {"shape": "cylinder", "radius": 0.3, "height": 0.2, "segments": 24, "slot": "Tyre"},
      {"shape": "sphere", "radius": 0.1, "segments": 12, "rings": 8, "slot": "Hub", "detail": true}]})");
  const Mesh* first = m.mesh->lod();
  ASSERT_NE(first, nullptr);
  const Mesh* second = first->lod();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->lod()->lod(), nullptr);
  // The text gives no "lodPixels", so the default threshold applies.
  EXPECT_EQ(m.mesh->lodBelowPixels(), kDefaultLodPixels);
  EXPECT_LT(first->lodBelowPixels(), m.mesh->lodBelowPixels()) << "the second is for smaller sizes";
  for (const Mesh* lod : {first, second}) {
    ASSERT_EQ(lod->submeshes().size(), 3u) << "slots line up";
    EXPECT_EQ(lod->submeshes()[2].indexCount, 0u) << "a detail part is left out";
  }
  EXPECT_EQ(first->submeshes()[0].indexCount, meshes::RoundedBox({2, 1, 4}, 0.2f, 1)->indices().size())
      << "the rounding with fewer facets";
  EXPECT_EQ(second->submeshes()[0].indexCount, 36u) << "then a plain box";
  // The segments halve at each step: 24 in the file, then 12, then 6.
  EXPECT_EQ(first->submeshes()[1].indexCount, meshes::Cylinder(0.3f, 0.2f, 12)->indices().size());
  EXPECT_EQ(second->submeshes()[1].indexCount, meshes::Cylinder(0.3f, 0.2f, 6)->indices().size());
  EXPECT_LT(second->triangleCount(), first->triangleCount());
  // The full mesh for anything big on screen, a stand-in for the small.
  EXPECT_EQ(&m.mesh->ForPixelRadius(500), m.mesh.get());
  EXPECT_EQ(&m.mesh->ForPixelRadius(kDefaultLodPixels - 1), first);
  EXPECT_EQ(&m.mesh->ForPixelRadius(1), second);
}

TEST(ModelFile, ModelsOfBoxesOrWithLodOffHaveNoStandIn) {
  EXPECT_EQ(ModelFrom(R"({"parts": [{"shape": "box"}, {"shape": "ramp"}]})").mesh->lod(), nullptr)
      << "nothing to save";
  EXPECT_EQ(ModelFrom(R"({"lodPixels": 0, "parts": [{"shape": "sphere", "segments": 32, "rings": 16}]})").mesh->lod(),
            nullptr);
  const Model custom = ModelFrom(R"({"lodPixels": 90, "parts": [{"shape": "sphere", "segments": 32, "rings": 16}]})");
  ASSERT_NE(custom.mesh->lod(), nullptr);
  // The file's own number replaces the default threshold.
  EXPECT_EQ(custom.mesh->lodBelowPixels(), 90);
}

TEST(ModelFile, MergesPartsIntoOneSubmeshPerSlotInSlotOrder) {
  // The parts come as Tyre, Body, Tyre on purpose: the submeshes must follow the order of "slots",
  // not the order in which parts appear.
  const Model m = ModelFrom(R"({"slots": ["Body", "Tyre", "Spare"], "parts": [
      {"shape": "cylinder", "radius": 0.3, "height": 0.2, "position": [1, 0.3, 0], "rotation": [0, 0, 90], "slot": "Tyre"},
      {"shape": "box", "size": [2, 1, 4], "position": [0, 0.5, 0], "slot": "Body"},
      {"shape": "cylinder", "radius": 0.3, "height": 0.2, "position": [-1, 0.3, 0], "rotation": [0, 0, 90], "slot": "Tyre"}]})");
  ASSERT_EQ(m.slots, (std::vector<std::string>{"Body", "Tyre", "Spare"}));
  ASSERT_EQ(m.mesh->submeshes().size(), 3u);
  EXPECT_EQ(m.mesh->submeshes()[0].indexCount, 36u) << "the box";
  // Both wheels end up in one submesh. The file gives no segments, so this also requires the
  // parser's default to equal that of meshes::Cylinder.
  EXPECT_EQ(m.mesh->submeshes()[1].indexCount, 2 * meshes::Cylinder(0.3f, 0.2f)->indices().size());
  EXPECT_EQ(m.mesh->submeshes()[2].indexCount, 0u) << "an unused slot keeps its place";
  // Turning the wheel 90 degrees about Z lays its height of 0.2 along X, so it reaches 0.1 beyond
  // its centre: -1 - 0.1 = -1.1.
  EXPECT_NEAR(m.mesh->bounds().min.x, -1.1f, 1e-4f) << "the rotated wheel's side";
  // The box is 4 long and centred on 0, so it ends at 2, well past the wheels.
  EXPECT_NEAR(m.mesh->bounds().max.z, 2, 1e-4f);
}

TEST(ModelFile, SlotsNamedOnlyByPartsAreCollectedInOrder) {
  const Model m = ModelFrom(R"({"parts": [{"shape": "sphere", "slot": "A"}, {"shape": "box", "slot": "B"},
                                          {"shape": "cone"}]})");
  // The cone names no slot and adds none, so it has to share one of the two submeshes.
  EXPECT_EQ(m.slots, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(m.mesh->submeshes().size(), 2u);
}

TEST(ModelFile, BadDataNamesTheFileAndThePlace) {
  struct Case {
    const char* text;
    // Most entries are paths into the JSON, with parts counted from 0, so "/parts/1/shape" is the
    // second part. "non-empty" and "model" are words of the message instead.
    const char* where;
  } cases[] = {
      {R"({"parts": []})", "non-empty"},
      {R"({"parts": [{"size": [1, 1, 1]}]})", "/parts/0"},
      {R"({"parts": [{"shape": "box"}, {"shape": "teapot"}]})", "/parts/1/shape"},
      {R"({"parts": [{"shape": "box", "size": [1, -1, 1]}]})", "/parts/0/size"},
      {R"({"parts": [{"shape": "sphere", "segments": 1}]})", "/parts/0/segments"},
      {R"({"slots": ["Body"], "parts": [{"shape": "box", "slot": "Wheel"}]})", "/parts/0/slot"},
      {R"({"parts": [{"shape": "box", "position": "here"}]})", "/parts/0/position"},
      {R"([1, 2])", "model"},
  };
  for (const Case& c : cases) {
    // Only LoadError is caught, so an exception of another type fails the test. ADD_FAILURE
    // doesn't stop the loop, and the remaining cases still run.
    try {
      ModelFrom(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(kFile), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

TEST(MaterialFile, SetsShaderColourTexturesKeywordsAndTiling) {
  // Sets each kind of property once, with values unlike one another, so that a value stored in the
  // wrong place shows up below.
  const MaterialPtr m = MaterialFrom(R"({"shader": "Transparent/Diffuse", "color": [1, 0, 0, 0.5],
      "mainTexture": "Builtin/Brick", "tiling": [2, 3], "offset": [0.5, 0], "keywords": ["_NORMALMAP"],
      "textures": {"_BumpMap": "Builtin/Noise"}, "floats": {"_Glossiness": 0.7},
      "colors": {"_EmissionColor": [0.1, 0.2, 0.3, 1]}, "doubleSided": true})");
  EXPECT_EQ(m->shader().name, "Transparent/Diffuse");
  EXPECT_TRUE(m->transparent());
  EXPECT_EQ(m->color(), (Color{1, 0, 0, 0.5f}));
  ASSERT_NE(m->mainTexture(), nullptr);
  EXPECT_EQ(m->mainTexture()->name, "Builtin/Brick");
  EXPECT_EQ(m->mainTextureScale, Vec2(2, 3));
  EXPECT_EQ(m->mainTextureOffset, Vec2(0.5f, 0));
  EXPECT_TRUE(m->IsKeywordEnabled("_NORMALMAP"));
  EXPECT_NE(m->GetTexture("_BumpMap"), nullptr);
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.7f);
  EXPECT_EQ(m->GetColor("_EmissionColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_TRUE(m->doubleSided);
}

TEST(MaterialFile, UnknownShadersAndMissingTexturesAreErrorsAtTheirPlace) {
  struct Case {
    const char* text;
    // The place goes down to the single entry, such as "/textures/_BumpMap", and not just to the
    // group that holds it.
    const char* where;
  } cases[] = {{R"({"shader": "Fancy/Glow"})", "/shader"},
               {R"({"mainTexture": "Textures/Nowhere"})", "/mainTexture"},
               {R"({"color": [1, 0]})", "/color"},
               {R"({"textures": {"_BumpMap": "Builtin/Wobble"}})", "/textures/_BumpMap"}};
  for (const Case& c : cases) {
    try {
      MaterialFrom(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

TEST(MaterialFile, AnInstanceCopiesEverythingButIsItsOwnMaterial) {
  Material original("Standard");
  original.SetColor(Color::Red());
  original.EnableKeyword("_NORMALMAP");
  Material copy(original);
  // The copy needs an id of its own even though all its properties match.
  EXPECT_NE(copy.id(), original.id());
  EXPECT_EQ(copy.color(), Color::Red());
  EXPECT_TRUE(copy.IsKeywordEnabled("_NORMALMAP"));
  // Changing the copy must leave the original red, which would fail if the two shared their
  // properties.
  copy.SetColor(Color::Green());
  EXPECT_EQ(original.color(), Color::Red());
  // An unknown shader is refused with false, and the material keeps the shader it had.
  EXPECT_FALSE(original.SetShader("No/Such"));
  EXPECT_EQ(original.shader().name, "Standard");
}

class TextureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart. Tests in one process
    // share the name, so TearDown has to empty the folder between them.
    root_ = std::filesystem::temp_directory_path() / ("parkwell-render-" + std::to_string(::getpid()));
    // Creates root_ as well as the folder inside it.
    std::filesystem::create_directories(root_ / "Textures");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(TextureFiles, APngWrittenIsReadBackPixelForPixel) {
  auto checker = textures::Checker(16, 4);
  // PNG loses nothing, so the pixels can be compared exactly. The file is written with its
  // extension but loaded by a name without one.
  ASSERT_TRUE(WritePng((root_ / "Textures/Check.png").string(), 16, 16, checker->pixels()));
  AssetRegistry assets(root_);
  auto loaded = assets.Load<Texture>("Textures/Check");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 16);
  EXPECT_EQ(loaded->pixels(), checker->pixels());
}

// A picture that cannot be written whole is a failure, not a silent empty file: a full device says so and is
// left as it was; a folder that is not there says so too.
TEST_F(TextureFiles, AWriteThatFailsIsReportedAndLeavesNothingBehind) {
  auto checker = textures::Checker(16, 4);
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(WritePng("/dev/full", 16, 16, checker->pixels()));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device is never removed";
  }
  const auto missing = root_ / "no-such-folder" / "shot.png";
  EXPECT_FALSE(WritePng(missing.string(), 16, 16, checker->pixels()));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(TextureFiles, ABrokenOrMissingImageIsAnErrorNotACrash) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load.
  std::ofstream(root_ / "Textures/Broken.png") << "not a png at all";
  AssetRegistry assets(root_);
  EXPECT_THROW(assets.Load<Texture>("Textures/Broken"), LoadError);
  EXPECT_THROW(assets.Load<Texture>("Textures/Missing"), LoadError);
  // The lower-level loader reports failure in its result's error text, whereas Load throws.
  EXPECT_FALSE(LoadTextureFile((root_ / "nothing.png").string()).error.empty());
}

TEST_F(TextureFiles, RenderTexturesOfOneNameAreOneSharedTarget) {
  // Two registries are used to show that the sharing reaches beyond a single one.
  AssetRegistry a(root_), b(root_);
  auto first = a.Load<Texture>("RenderTextures/Mini_128x64");
  auto second = b.Load<Texture>("RenderTextures/Mini_128x64");
  ASSERT_NE(first, nullptr);
  // The same object, not just an equal one: what is drawn into it through one registry is seen
  // through the other.
  EXPECT_EQ(first, second);
  EXPECT_TRUE(first->isRenderTarget());
  // The size comes from the end of the name, "_128x64". A size like 99999 is refused with a
  // LoadError.
  EXPECT_EQ(first->width(), 128);
  EXPECT_EQ(first->height(), 64);
  EXPECT_THROW(a.Load<Texture>("RenderTextures/Huge_99999x2"), LoadError);
}

TEST(GeneratedTextures, TileSeamlesslyAcrossTheirEdges) {
  // The step across the wrap must look like any step inside the picture.
  for (const TexturePtr& t : {textures::Asphalt(128), textures::Grass(128), textures::Noise(128)}) {
    const auto& p = t->pixels();
    const int n = t->width();
    // Reads the second of each pixel's four bytes as its brightness. With n = 128, the pixel at x
    // = 2, y = 1 starts at (128 + 2) * 4 = 520, so byte 521 is read.
    auto grey = [&](int x, int y) { return static_cast<int>(p[(static_cast<std::size_t>(y) * n + x) * 4 + 1]); };
    long across = 0, inside = 0;
    for (int y = 0; y < n; ++y) {
      // Adds up, row by row, the jump from the last column back to the first. The next line does
      // the same for two neighbouring columns in the middle.
      across += std::abs(grey(n - 1, y) - grey(0, y));
      inside += std::abs(grey(n / 2, y) - grey(n / 2 + 1, y));
    }
    // The wrap may be up to twice as rough as the middle, plus 4 levels a row. That allowance, 512
    // in all for n = 128, keeps a picture with a very smooth middle from failing by chance.
    EXPECT_LT(across, inside * 2 + n * 4) << t->name;
  }
}

}  // namespace
}  // namespace engine
