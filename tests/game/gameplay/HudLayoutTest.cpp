// Where the heads-up extras sit: the traffic light's close-up covers no control the player may need while it
// shows, at any common window size, on either driving side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// Every object under `root` that takes touches (a button, a pedal, the wheel), shown or not.
void Touchable(engine::Transform& root, std::vector<engine::SceneObject*>& out) {
  for (engine::Transform* child : root.children()) {
    auto* g = child->sceneObject().GetComponent<engine::Graphic>();
    if (g && g->raycastTarget) out.push_back(&child->sceneObject());
    Touchable(*child, out);
  }
}

}  // namespace

TEST(HudLayout, TheTrafficLightCloseUpCoversNoControlAtAnySizeOrDrivingSide) {
  for (int flip : {0, 1}) {
    Harness h;
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kCanvasFlip, flip);
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    h.Step(3);
    parkwell::GameManager* gm = parkwell::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->rawImageContainer);
    gm->rawImageContainer->SetActive(true);
    std::vector<engine::SceneObject*> controls;
    Touchable(h.Find("DriveCanvas/Controls")->transform(), controls);
    Touchable(h.Find("GameplayCanvas/InGame")->transform(), controls);
    ASSERT_GT(controls.size(), 10u);
    // Whatever the control kind, any of them may show: lay them all out.
    for (engine::SceneObject* c : controls) c->SetActive(true);
    for (const auto& [w, ht] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768},
                                std::pair{800, 600}, std::pair{2560, 1080}}) {
      engine::UiSystem::Of(h.world()).SetScreenSize(w, ht);
      h.Step();
      const engine::UiRect closeUp = gm->rawImageContainer->GetComponent<engine::RectTransform>()->screenRect();
      EXPECT_GE(closeUp.min.x, 0);
      EXPECT_GE(closeUp.min.y, 0);
      EXPECT_LE(closeUp.max.x, w);
      EXPECT_LE(closeUp.max.y, ht);
      for (engine::SceneObject* c : controls) {
        if (c == gm->rawImageContainer.get() || !c->activeInHierarchy()) continue;
        const engine::UiRect r = c->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(closeUp.Intersect(r).empty())
            << c->path() << " under the close-up at " << w << "x" << ht << ", driving side " << flip;
      }
    }
  }
}
