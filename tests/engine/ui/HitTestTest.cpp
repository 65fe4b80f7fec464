// Hit-testing: the frontmost graphic under a point wins, across canvases by sort order; canvas groups, touch
// blockers, raycast targets, masks and mirrored graphics decide what can be hit.
#include "UiTestSupport.h"

namespace engine::uitest {
namespace {

// A big panel on a back canvas and a button in front of its centre on a canvas with a higher sort order.
struct TwoCanvases : UiWorld {
  // Both images are centred on the screen, so the point (640, 360) lies in each and only the
  // ordering rules decide the winner.
  TwoCanvases() {
    back = MakeCanvas("Back", 0);
    front = MakeCanvas("Front", 5);
    backPanel = MakeImage("Panel", back, {400, 400});
    frontButton = MakeImage("Button", front, {100, 100});
  }
  SceneObject* HitAtCentre() { return ui().Raycast({640, 360}); }

  SceneObject *back = nullptr, *front = nullptr;
  Image *backPanel = nullptr, *frontButton = nullptr;
};

// The world is a separate base class so that a test can also build further worlds of its own
// without a test fixture.
class HitTest : public ::testing::Test, public TwoCanvases {};

TEST_F(HitTest, TheHigherSortOrderCanvasIsInFrontWhateverTheHierarchyOrder) {
  EXPECT_EQ(HitAtCentre(), &frontButton->sceneObject());
  // At -1 the front canvas falls below the back one at 0. Both graphics stay in the full list, so
  // only the order changes.
  front->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(HitAtCentre(), &backPanel->sceneObject());
  EXPECT_EQ(ui().RaycastAll({640, 360}).size(), 2u);
}

TEST_F(HitTest, LaterSiblingsAreInFrontOfEarlierOnes) {
  Image* overlay = MakeImage("Overlay", back, {400, 400});
  // With the front canvas off, only the two siblings compete for the point.
  front->SetActive(false);
  EXPECT_EQ(HitAtCentre(), &overlay->sceneObject());
  overlay->transform().SetSiblingIndex(0);
  EXPECT_EQ(HitAtCentre(), &backPanel->sceneObject());
}

TEST_F(HitTest, WhatLetsTouchesThroughToTheCanvasBehind) {
  struct Case {
    const char* what;
    std::function<void(TwoCanvases&)> change;
  };
  const Case cases[] = {
      {"a canvas group that does not block raycasts",
       [](TwoCanvases& t) { t.front->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"a disabled touch blocker", [](TwoCanvases& t) { t.front->GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
      {"a graphic that is no raycast target", [](TwoCanvases& t) { t.frontButton->raycastTarget = false; }},
      {"a hidden object", [](TwoCanvases& t) { t.frontButton->sceneObject().SetActive(false); }},
      {"a mirrored graphic", [](TwoCanvases& t) { t.frontButton->transform().SetLocalScale({-1, 1, 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets an untouched world, so no change carries over to the next. The check before
    // the change proves that the button was hit until then.
    TwoCanvases fresh;
    ASSERT_EQ(fresh.HitAtCentre(), &fresh.frontButton->sceneObject());
    c.change(fresh);
    EXPECT_EQ(fresh.HitAtCentre(), &fresh.backPanel->sceneObject());
  }
}

TEST_F(HitTest, AnInteractableFalseGroupStillBlocksTouches) {
  // Turning off interaction differs from turning off raycasts: the button stops responding but
  // still shields what is behind it.
  front->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_EQ(HitAtCentre(), &frontButton->sceneObject());
}

TEST_F(HitTest, MirroredGraphicsAreHitWhenTheRaycasterAllowsIt) {
  frontButton->transform().SetLocalScale({-1, 1, 1});
  front->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
  EXPECT_EQ(HitAtCentre(), &frontButton->sceneObject());
  // Mirrored twice is not mirrored.
  front->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = true;
  // Two negative scales multiply to a positive one, so the graphic faces forwards again, turned by
  // half a circle.
  frontButton->transform().SetLocalScale({-1, -1, 1});
  EXPECT_EQ(HitAtCentre(), &frontButton->sceneObject());
}

TEST_F(HitTest, AMaskClipsTheHitsOfWhatIsBelowIt) {
  front->SetActive(false);
  RectTransform* viewport = MakeRect("Viewport", back, {100, 100});
  viewport->sceneObject().AddComponent<RectMask2D>();
  Image* item = MakeImage("Item", &viewport->sceneObject(), {300, 50});
  EXPECT_EQ(ui().Raycast({640, 360}), &item->sceneObject());
  // The item reaches from 490 to 790, so x 760 is inside it, but the mask ends at 690 and the hit
  // falls to the panel behind.
  EXPECT_EQ(ui().Raycast({640 + 120, 360}), &backPanel->sceneObject()) << "outside the viewport";
}

TEST_F(HitTest, RotatedElementsAreHitInsideTheirOwnRect) {
  front->SetActive(false);
  Image* bar = MakeImage("Bar", back, {300, 20});
  // The panel is hidden so that missing the bar gives null instead of a hit on the panel.
  backPanel->sceneObject().SetActive(false);
  EXPECT_EQ(ui().Raycast({640 + 100, 360}), &bar->sceneObject());
  // Upright, the bar covers x 630 to 650 and y 210 to 510. The point 100 to the right now misses,
  // while the one 100 above hits.
  bar->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(ui().Raycast({640 + 100, 360}), nullptr);
  EXPECT_EQ(ui().Raycast({640, 360 - 100}), &bar->sceneObject());
}

}  // namespace
}  // namespace engine::uitest
