// Broken level files: each is a load error naming the file and the place in it, and a gameplay scene whose level
// cannot be loaded still spawns the vehicle and keeps running.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;

namespace {

using HostileLevels = GameplayFixture;

constexpr const char* kFile = "Levels/EasyParking/Level_1.json";

std::string LevelWith(const std::string& levelInfoFields) {
  return R"({"name": "Level", "components": [{"type": "LevelInfo", )" + levelInfoFields + "}]}";
}

}  // namespace

TEST_F(HostileLevels, EachIsALoadErrorNamingTheFile) {
  struct Case {
    std::string text;
    const char* message;
  };
  std::string deep;
  for (int i = 0; i < 3000; ++i) deep += R"({"children": [)";
  for (int i = 0; i < 3000; ++i) deep += "]}";
  const Case cases[] = {
      {"{\"name\": \"Level\",", "not valid JSON"},
      {LevelWith(R"("levelTime": "long")"), "/components/0/levelTime: expected a number"},
      {LevelWith(R"("levelTime": 1e999)"), "a number out of range"},
      {LevelWith(R"("playerHealth": "full")"), "/components/0/playerHealth: expected a number"},
      {LevelWith(R"("spawnPosition": "Nowhere")"), "/components/0/spawnPosition: no object at the path 'Nowhere'"},
      {LevelWith(R"("useTimer": "yes")"), "/components/0/useTimer"},
      {LevelWith(R"("levelNumber": 1, "laps": 3)"), "unknown field 'laps' of LevelInfo"},
      {R"({"children": [{"template": "Levels/EasyParking/Level_1"}]})", "the template contains itself"},
      {deep, "nested more than"},
  };
  for (const Case& c : cases) {
    assets.Write(kFile, c.text);
    h.resources().ReleaseUnused();
    h.resources().ClearErrors();
    EXPECT_EQ(engine::Instantiate(h.world(), "Levels/EasyParking/Level_1"), nullptr) << c.text.substr(0, 60);
    ASSERT_FALSE(h.resources().errors().empty()) << c.text.substr(0, 60);
    const std::string error = h.resources().errors().back().what();
    EXPECT_NE(error.find(std::string("assets/") + kFile), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text.substr(0, 60) << "\n got: " << error;
  }
}

TEST_F(HostileLevels, TheSceneGoesOnWithoutTheLevel) {
  assets.Write(kFile, LevelWith(R"("levelTime": "long")"));
  parkwell::GameManager& g = Start(0);
  EXPECT_FALSE(g.selectedLevel);
  EXPECT_FALSE(g.levelInfo);
  EXPECT_TRUE(g.selectedVehicle) << "the vehicle is still there to drive";
  h.Step(30);
}
