// Scene loading: the build list, synchronous and asynchronous switches, surviving objects, scene references.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/resources/SceneManager.h"
#include "support/Harness.h"

using fixtures::Gadget;
using testing_support::Harness;
using testing_support::TempAssets;

namespace {

// Switches between a menu scene and a gameplay scene written to a temporary assets folder, and
// checks when each switch takes effect. LoadSceneNow acts at once, LoadScene waits for the end of
// the frame, and LoadSceneAsync spreads the work over frames and can be held before activation.
// The harness advances time with Step, so what is asserted before and after a Step shows the
// moment of the change.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    assets.Write("scenes/build.json", R"({"scenes": ["menu", "GameplayScene"]})");
    assets.Write("scenes/menu.json", R"({"objects": [
      {"name": "Canvas", "children": [{"name": "Play"}]},
      {"name": "MenuManager", "components": [{"type": "Gadget", "target": "Canvas/Play"}]}
    ]})");
    assets.Write("Props/Cone.json", R"({"name": "Cone"})");
    assets.Write("Props/Barrier.json", R"({"name": "Barrier"})");
    assets.Write("scenes/GameplayScene.json", R"({"objects": [
      {"name": "GameManager", "components": [{"type": "Gadget"}]},
      {"template": "Props/Cone"}, {"template": "Props/Barrier"}
    ]})");
    // Comes after the files are written, so the build list is there when the folder is taken into
    // use.
    h.UseAssets(assets.root());
  }
  // Declared before the harness and so destroyed after it: the folder outlasts whatever uses it.
  TempAssets assets;
  Harness h;
};

}  // namespace

TEST_F(SceneTest, BuildListGivesIndexesAndSceneReferencesStartAtARootName) {
  EXPECT_EQ(h.scenes().sceneCountInBuildSettings(), 2);
  EXPECT_EQ(h.scenes().SceneNameAt(1), "GameplayScene");
  // One past the last scene gives an empty name, not an error.
  EXPECT_EQ(h.scenes().SceneNameAt(2), "");
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  EXPECT_EQ(h.scenes().GetActiveScene()->name, "menu");
  EXPECT_EQ(h.scenes().GetActiveScene()->buildIndex, 0);
  // A scene can have several root objects, so its paths begin with the name of one of them, here
  // Canvas.
  EXPECT_EQ(h.Find("MenuManager")->GetComponent<Gadget>()->target.get(), h.Find("Canvas/Play"));
}

TEST_F(SceneTest, SynchronousLoadSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  engine::SceneObject* survivor = h.Create("SoundManager");
  h.world().DontDestroyOnLoad(survivor);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::SceneObject> menuManager(h.Find("MenuManager"));
  ASSERT_TRUE(h.scenes().LoadScene(1));
  EXPECT_TRUE(menuManager) << "the old scene stays until the end of the frame";
  h.Step();
  EXPECT_FALSE(menuManager);
  EXPECT_NE(h.Find("GameManager"), nullptr);
  EXPECT_NE(h.Find("Cone"), nullptr);
  EXPECT_NE(h.Find("SoundManager"), nullptr);
  EXPECT_EQ(h.scenes().GetActiveScene()->name, "GameplayScene");
  // Loads a second time to show that the survivor's mark is not used up by the first switch.
  ASSERT_TRUE(h.scenes().LoadScene("menu"));
  h.Step();
  EXPECT_EQ(h.Find("GameManager"), nullptr);
  EXPECT_NE(h.Find("SoundManager"), nullptr) << "survives every load";
}

TEST_F(SceneTest, AsynchronousLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  auto op = h.scenes().LoadSceneAsync(1);
  op->allowSceneActivation = false;
  float last = 0;
  bool rose = false;
  // Twenty frames are more than the two templates need, so the later ones show that the value
  // stays put while held.
  for (int i = 0; i < 20; ++i) {
    h.Step();
    EXPECT_GE(op->progress(), last);
    EXPECT_LE(op->progress(), 0.9f);
    // Needs a value strictly between the ends; a jump from 0 straight to 0.9 would not count.
    rose = rose || (op->progress() > 0 && op->progress() < 0.9f);
    last = op->progress();
  }
  EXPECT_TRUE(rose) << "progress climbs over several frames";
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(h.Find("MenuManager"), nullptr);
  // The switch happens in the next step, not in this assignment.
  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(h.Find("GameManager"), nullptr);
  EXPECT_EQ(h.Find("MenuManager"), nullptr);
}

// A loading screen waits for `progress >= 0.9` before it allows the switch, so the held value must be 0.9 itself
// whatever the number of templates (0.9 * n / n rounds below 0.9 in single precision for some n).
TEST(SceneLoad, HeldProgressIsExactlyNinetyPercentForAnyNumberOfTemplates) {
  for (int templates : {1, 4, 7, 10, 16}) {
    SCOPED_TRACE(templates);
    TempAssets assets;
    assets.Write("scenes/build.json", R"({"scenes": ["menu", "Big"]})");
    assets.Write("scenes/menu.json", R"({"objects": []})");
    std::string objects;
    for (int i = 0; i < templates; ++i) {
      assets.Write("Props/P" + std::to_string(i) + ".json", R"({"name": "P)" + std::to_string(i) + R"("})");
      objects += std::string(i ? ", " : "") + R"({"template": "Props/P)" + std::to_string(i) + R"("})";
    }
    assets.Write("scenes/Big.json", R"({"objects": [)" + objects + "]}");
    Harness h;
    h.UseAssets(assets.root());
    ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
    auto op = h.scenes().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Leaves a frame for each template and four to spare, 20 frames for 16 templates.
    h.Step(templates + 4);
    // The two bounds together demand exactly 0.9f. EXPECT_FLOAT_EQ would accept a value a few
    // rounding steps lower, on which a loading screen would wait forever.
    EXPECT_GE(op->progress(), 0.9f);
    EXPECT_LE(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone());
  }
}

TEST_F(SceneTest, ABrokenOrMissingSceneIsReportedAndNothingSwitches) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  assets.Write("scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
  // A synchronous request reports failure straight away through its result, while the asynchronous
  // one below reports it through the operation.
  EXPECT_FALSE(h.scenes().LoadScene("Broken"));
  EXPECT_FALSE(h.scenes().LoadScene("Missing"));
  EXPECT_FALSE(h.scenes().LoadScene(7));
  auto op = h.scenes().LoadSceneAsync("Missing");
  h.Step(3);
  EXPECT_TRUE(op->failed());
  // Failed and done are separate: code that waits for isDone alone would never see a failed load
  // end.
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(h.Find("MenuManager"), nullptr);
  ASSERT_GE(h.resources().errors().size(), 3u);
  // Broken was requested first, so its error is at index 0. The message gives the file, then the
  // place inside it, with positions counted from 0.
  EXPECT_NE(std::string(h.resources().errors()[0].what()).find("assets/scenes/Broken.json: /objects/0/components/0/type"),
            std::string::npos);
}
