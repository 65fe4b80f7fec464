// The "renderSettings" section of scene files: applied when the scene starts, and checked when it is loaded.
#include "engine/core/LoadError.h"
#include "engine/core/World.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Writes small scene files to a temporary folder and takes them through the resource loader and
// scene manager. Loading a file checks its settings and throws a LoadError for a bad one, while
// starting the scene copies good settings to the renderer. SetUp creates the folder before the
// systems that read from it, and TearDown removes it.
class RenderSettingsSection : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    root_ = std::filesystem::temp_directory_path() / ("parkwell-section-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "scenes");
    renderer_ = &RenderSystem::Install(world_, std::make_unique<NullBackend>());
    // Must exist before the scene manager, which is given a reference to it.
    resources_ = world_.AddSystem(std::make_unique<Resources>(root_), -100);
    scenes_ = world_.AddSystem(std::make_unique<SceneManager>(world_, *resources_), -90);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Scene(const std::string& name, const std::string& settings) {
    // The settings text goes in unquoted, so a case can also supply something that is not an
    // object. The temporary stream closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(root_ / "scenes" / (name + ".json")) << R"({"renderSettings": )" << settings << R"(, "objects": []})";
  }

  std::filesystem::path root_;
  World world_;
  RenderSystem* renderer_ = nullptr;
  Resources* resources_ = nullptr;
  SceneManager* scenes_ = nullptr;
};

TEST_F(RenderSettingsSection, SetsAmbientFogSkyAndQualityWhenTheSceneStarts) {
  Scene("Night", R"({"ambientMode": "Flat", "ambientSkyColor": [0.1, 0.1, 0.2, 1], "ambientIntensity": 0.5,
                     "fog": true, "fogMode": "ExponentialSquared", "fogColor": [0, 0, 0.1, 1], "fogDensity": 0.03,
                     "sky": {"top": [0, 0, 0.1, 1], "sunSize": 0.01}, "quality": 0})");
  ASSERT_TRUE(scenes_->LoadSceneNow("Night"));
  const RenderSettings& s = renderer_->settings();
  EXPECT_EQ(s.ambientMode, AmbientMode::Flat);
  EXPECT_EQ(s.ambientSkyColor, (Color{0.1f, 0.1f, 0.2f, 1}));
  EXPECT_FLOAT_EQ(s.ambientIntensity, 0.5f);
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogMode, FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(s.fogDensity, 0.03f);
  ASSERT_NE(s.skybox, nullptr);
  // The sky block arrives as a skybox material, with its top colour stored under this property.
  EXPECT_EQ(s.skybox->GetColor("_SkyTint"), (Color{0, 0, 0.1f, 1}));
  EXPECT_EQ(renderer_->quality().level, 0);
  // Follows from level 0; the scene file does not mention shadows.
  EXPECT_EQ(renderer_->quality().shadows, ShadowQuality::None);
}

TEST_F(RenderSettingsSection, BadSettingsFailTheLoadWithTheirPlace) {
  struct Case {
    const char* settings;
    const char* where;
  } cases[] = {{R"({"fogMode": "Thick"})", "/renderSettings/fogMode"},
               {R"({"quality": 7})", "/renderSettings/quality"},
               {R"({"fogColour": [1, 1, 1, 1]})", "/renderSettings/fogColour"},
               {R"({"ambientSkyColor": "blue"})", "/renderSettings/ambientSkyColor"},
               {R"([1])", "/renderSettings"}};
  int n = 0;
  for (const Case& c : cases) {
    // A new name per case keeps a result held from an earlier file from answering for this one.
    const std::string name = "Bad" + std::to_string(n++);
    Scene(name, c.settings);
    try {
      resources_->LoadScene(name);
      // Reached only when loading did not throw.
      ADD_FAILURE() << "accepted " << c.settings;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
