// The loading panel: one tip, progress that climbs to 90 per cent and then the switch.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Loading.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::TempAssets;

TEST(Loading, ShowsOneTipClimbsToNinetyThenSwitches) {
  TempAssets assets;
  assets.Write("scenes/build.json", R"({"scenes": ["menu", "GameplayScene"]})");
  assets.Write("scenes/menu.json", R"({"objects": [{"name": "MenuManager"}]})");
  assets.Write("Props/A.json", R"({"name": "A"})");
  assets.Write("Props/B.json", R"({"name": "B"})");
  assets.Write("scenes/GameplayScene.json", R"({"objects": [{"template": "Props/A"}, {"template": "Props/B"}]})");
  Harness h;
  h.UseAssets(assets.root());
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  auto* panel = h.Create("LoadingPanel");
  panel->SetActive(false);
  auto* bar = h.Create("Bar", panel)->AddComponent<engine::Image>();
  auto* label = h.Create("Percent", panel)->AddComponent<engine::Text>();
  std::vector<engine::SceneObject*> tips = {h.Create("Tip0", panel), h.Create("Tip1", panel), h.Create("Tip2", panel)};
  auto* loading = panel->AddComponent<parkwell::Loading>();
  loading->filler = bar;
  loading->progressText = label;
  loading->sceneIndex = 1;
  loading->showTips = true;
  for (auto* t : tips) loading->tips.emplace_back(t);
  panel->SetActive(true);
  int shown = 0;
  for (auto* t : tips) shown += t->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  std::vector<std::string> labels;
  for (int i = 0; i < 30 && h.Find("MenuManager"); ++i) {
    h.Step();
    if (h.Find("MenuManager") && !label->text.empty()) labels.push_back(label->text);
  }
  ASSERT_EQ(h.Find("MenuManager"), nullptr) << "switched to the gameplay scene";
  EXPECT_NE(h.Find("A"), nullptr);
  ASSERT_FALSE(labels.empty());
  for (const auto& l : labels) {
    const float value = std::stof(l.substr(0, l.size() - 1));
    EXPECT_LE(value, 90.0f) << l;
    EXPECT_EQ(l.back(), '%');
  }
  EXPECT_EQ(labels.back(), "90%");
}
