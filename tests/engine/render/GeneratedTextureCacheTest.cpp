// Generated textures kept in the made-thing cache: a texture read back equals the one its generator paints, each
// recipe has a file of its own, and a damaged file is never trusted but painted again and replaced.
#include "engine/render/RenderAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/resources/JsonReader.h"
#include "engine/resources/MadeCache.h"
#include "support/Harness.h"

namespace engine {
namespace {

using Bytes = std::string;

// A texture as a texture file describes it ("Textures/<name>.json"), or a built-in one when the text is empty.
TexturePtr Load(const std::string& name, const char* text) {
  if (!*text) return LoadTextureAsset(name, ".", nullptr);
  const nlohmann::json json = ParseJsonText("assets/test.json", text);
  const JsonReader reader(json, "", "assets/test.json");
  return LoadTextureAsset(name, ".", &reader);
}

struct Case {
  const char* name;
  const char* file;
};
const Case kCases[] = {
    {"Builtin/Noise", ""},
    {"Builtin/Asphalt", ""},
    {"Textures/Brick", R"({"generator": "Brick", "size": 128, "color": [0.3, 0.3, 0.6, 1]})"},
    {"Textures/RedBrick", R"({"generator": "Brick", "size": 128, "color": [0.6, 0.3, 0.3, 1]})"},
    {"Textures/Grass", R"({"generator": "Grass", "size": 64, "seed": 3})"},
    {"Textures/OtherGrass", R"({"generator": "Grass", "size": 64, "seed": 4})"},
    {"Textures/Glow", R"({"generator": "Glow", "size": 1024})"},
};

class GeneratedTextureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Case& c : kCases) painted_.push_back(Load(c.name, c.file));  // with no cache: painted every time
    SetMadeCacheFolder(temp_.root() / "cache");
  }
  void TearDown() override { SetMadeCacheFolder({}); }
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(temp_.root() / "cache" / "textures")) {
      files.push_back(entry.path());
    }
    return files;
  }

  testing_support::TempAssets temp_;
  std::vector<TexturePtr> painted_;
};

TEST_F(GeneratedTextureCache, ATextureReadBackIsThePaintedOneAndEachRecipeHasItsOwnFile) {
  for (int pass = 0; pass < 2; ++pass) {  // the first pass writes the files, the second reads them
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      SCOPED_TRACE(std::string(kCases[i].name) + (pass ? " read back" : " painted"));
      const TexturePtr t = Load(kCases[i].name, kCases[i].file);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->width(), painted_[i]->width());
      EXPECT_EQ(t->height(), painted_[i]->height());
      EXPECT_TRUE(t->pixels() == painted_[i]->pixels());
      EXPECT_EQ(t->wrap, painted_[i]->wrap) << "a glow stays clamped at its edges";
      EXPECT_EQ(t->filter, painted_[i]->filter);
      EXPECT_EQ(t->name, kCases[i].name);
    }
    EXPECT_EQ(Files().size(), std::size(kCases)) << "colour, seed and size each make another file";
  }
  EXPECT_NE(painted_[2]->pixels(), painted_[3]->pixels());
}

TEST_F(GeneratedTextureCache, ADamagedFileIsPaintedAgainAndReplaced) {
  const Case& c = kCases[4];
  Load(c.name, c.file);
  ASSERT_EQ(Files().size(), 1u);
  const std::filesystem::path file = Files()[0];
  const Bytes good = testing_support::ReadFileBytes(file);
  const std::function<void(Bytes&)> damages[] = {
      [](Bytes& b) { b[b.size() / 2] ^= 0x40; },  // one pixel changed
      [](Bytes& b) { b.resize(b.size() - 4); },   // cut short
      [](Bytes& b) { b.clear(); },
  };
  for (const auto& damage : damages) {
    Bytes bytes = good;
    damage(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_TRUE(Load(c.name, c.file)->pixels() == painted_[4]->pixels());
    EXPECT_EQ(testing_support::ReadFileBytes(file), good) << "the damaged file is replaced by a sound one";
  }
}

TEST_F(GeneratedTextureCache, AFolderThatCannotBeWrittenOnlyMeansPaintingAgain) {
  std::ofstream(temp_.root() / "cache") << "a file where the folder should be";
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_TRUE(Load(kCases[i].name, kCases[i].file)->pixels() == painted_[i]->pixels()) << kCases[i].name;
  }
}

}  // namespace
}  // namespace engine
