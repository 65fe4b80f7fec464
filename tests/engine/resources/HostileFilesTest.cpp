// Broken files for every loader of named assets and for scenes: each is a load error that names the file and
// says what is wrong, never a crash, and the loader goes on serving good files after it.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/LoadError.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/SceneManager.h"
#include "engine/ui/Sprite.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::TempAssets;

namespace {

struct Case {
  std::string text;     // the file's bytes
  const char* message;  // a part of the error, after the file's name
};

// A JSON text nested `depth` arrays deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A PNG signature and header chunk claiming a picture of `w` x `h`, with no pixel data after it.
std::string PngHeader(unsigned w, unsigned h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  s += std::string("\0\0\0\x0dIHDR", 8);
  for (unsigned v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  }
  s += std::string("\x08\x06\0\0\0", 5);
  s += std::string("\0\0\0\0", 4);  // a wrong checksum, too
  return s;
}

class HostileFiles : public ::testing::Test {
 protected:
  // Writes each case as `file` and loads it as an asset of `kind` named `name`: every one must fail with an
  // error naming `file` and containing the case's message.
  void ExpectEachRefused(std::type_index kind, const std::string& name, const std::string& file,
                         const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      assets.Write(file, c.text);
      engine::AssetRegistry registry(assets.root());
      std::string error;
      try {
        registry.Load(kind, name);
      } catch (const engine::LoadError& e) {
        error = e.what();
      }
      const std::string shown = c.text.substr(0, 60);
      EXPECT_NE(error.find("assets/" + file), std::string::npos) << "for " << shown << "\n got: " << error;
      EXPECT_NE(error.find(c.message), std::string::npos) << "for " << shown << "\n got: " << error;
    }
  }
  TempAssets assets;
};

}  // namespace

TEST_F(HostileFiles, Models) {
  ExpectEachRefused(typeid(engine::Mesh), "Models/Bad", "Models/Bad.json",
                    {{"", "not valid JSON"},
                     {"{\"parts\": [", "not valid JSON"},
                     {"[]", "expected"},
                     {R"({"parts": 3})", "a model needs a non-empty \"parts\" array"},
                     {R"({"parts": [{"shape": "teapot"}]})", "/parts/0/shape"},
                     {R"({"parts": [{"shape": "box", "size": [1e999, 1, 1]}]})", "a number out of range"},
                     {R"({"parts": [{"shape": "box", "size": [-1, 1, 1]}]})", "three sizes above 0"},
                     {R"({"parts": [{"shape": "cylinder", "segments": 2000000000}]})", "a whole number from"},
                     {R"({"parts": [{"shape": "sphere", "rings": -4}]})", "a whole number from"},
                     {R"({"slots": ["A"], "parts": [{"shape": "box", "slot": "B"}]})", "/parts/0/slot"},
                     {"{\"parts\": " + Nested(5000) + "}", "nested more than"}});
}

TEST_F(HostileFiles, Materials) {
  ExpectEachRefused(typeid(engine::Material), "Materials/Bad", "Materials/Bad.json",
                    {{"\xff\xfe{}", "not valid JSON"},
                     {R"("Standard")", "a material object"},
                     {R"({"shader": "Nope"})", "/shader: expected a known shader"},
                     {R"({"color": "red"})", "/color"},
                     {R"({"color": [1, 0, 0, 1e999]})", "a number out of range"},
                     {R"({"mainTexture": "Textures/Missing"})", "/mainTexture"},
                     {R"({"mainTexture": "../../etc/passwd"})", "may not leave the assets folder"},
                     {R"({"tiling": [1]})", "/tiling"},
                     {R"({"keywords": "_EMISSION"})", "/keywords: expected an array of keywords"},
                     {R"({"floats": {"_Glossiness": "shiny"}})", "/floats/_Glossiness"},
                     {R"({"renderQueue": 1.5})", "/renderQueue: expected an integer"}});
}

TEST_F(HostileFiles, Textures) {
  ExpectEachRefused(typeid(engine::Texture), "Textures/Bad", "Textures/Bad.json",
                    {{"{", "not valid JSON"},
                     {R"({})", "needs a \"generator\""},
                     {R"({"generator": "Marble"})", "/generator"},
                     {R"({"generator": "Checker", "size": 3})", "/size: expected a power of two"},
                     {R"({"generator": "Noise", "size": 1073741824})", "/size: expected a power of two"},
                     {R"({"generator": "Grass", "wrap": "mirror"})", "/wrap"}});
  // Pictures: empty, not a PNG, cut short, and a header that claims more pixels than any texture may have.
  ExpectEachRefused(typeid(engine::Texture), "Textures/Picture", "Textures/Picture.png",
                    {{"", ""},
                     {"GIF89a", ""},
                     {PngHeader(64, 64), ""},
                     {PngHeader(0x7fffffff, 0x7fffffff), ""}});
}

TEST_F(HostileFiles, Sprites) {
  ExpectEachRefused(typeid(engine::Sprite), "Sprites/Bad", "Sprites/Bad.png",
                    {{"", ""}, {"\x89PNG\r\n\x1a\n", ""}, {PngHeader(1, 1), ""}, {PngHeader(100000, 100000), ""}});
}

TEST_F(HostileFiles, AnimationClipsAndSynthesizedClips) {
  ExpectEachRefused(typeid(engine::AnimationClip), "Animations/Bad", "Animations/Bad.json",
                    {{"{\"curves\": [}", "not valid JSON"},
                     {R"({"curves": {}})", "/curves: expected an array of curves"},
                     {R"({"curves": [], "length": -1})", "/length: expected a length above 0"},
                     {R"({"curves": [], "length": 1e999})", "a number out of range"},
                     {R"({"events": 5})", "/events: expected an array of events"},
                     {R"({"states": 5})", "/states"},
                     {R"({"bounce": true})", "bounce"}});
  // Sound clips are made from recipes by name: a name without a recipe is refused with the name.
  engine::AssetRegistry registry(assets.root());
  for (const char* name : {"Horn_4", "Music_0", "ButtonClick/../x", "Horn_99999999999999999999"}) {
    try {
      registry.Load<engine::AudioClip>(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const engine::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(name).substr(0, 5)), std::string::npos) << e.what();
    }
  }
}

TEST_F(HostileFiles, ScenesAreReportedAndTheCurrentSceneStays) {
  Harness h;
  assets.Write("scenes/build.json", R"({"scenes": ["menu"]})");
  assets.Write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
  h.UseAssets(assets.root());
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  h.Step();
  const Case cases[] = {
      {"", "not valid JSON"},
      {R"({"objects": 7})", "/objects"},
      {R"({"objects": [{"template": "../menu"}]})", "may not leave the assets folder"},
      {R"({"objects": [{"template": "scenes/menu"}]})", "/objects/0"},
      {R"({"objects": [{"position": [0, 1e999, 0]}]})", "a number out of range"},
      {R"({"objects": [{"components": [{"type": "SceneManager"}]}]})", "/objects/0/components/0/type"},
      {"{\"objects\": " + Nested(100000) + "}", "nested more than"},
  };
  for (const Case& c : cases) {
    assets.Write("scenes/Bad.json", c.text);
    h.resources().ClearErrors();
    h.resources().ReleaseUnused();
    EXPECT_FALSE(h.scenes().LoadSceneNow("Bad")) << c.text.substr(0, 60);
    h.Step();
    ASSERT_FALSE(h.resources().errors().empty()) << c.text.substr(0, 60);
    const std::string error = h.resources().errors().back().what();
    EXPECT_NE(error.find("assets/scenes/Bad.json"), std::string::npos) << c.text.substr(0, 60) << "\n got: " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text.substr(0, 60) << "\n got: " << error;
    EXPECT_NE(h.Find("Menu"), nullptr) << "the menu stays after " << c.text.substr(0, 60);
  }
}
