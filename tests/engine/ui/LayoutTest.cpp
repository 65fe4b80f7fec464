// Layout: anchors, offsets and pivots place elements where layout tools would, the canvas scales with the window
// from 1280x720 to 2560x1440 and portrait, and a mirrored scale flips children.
#include "UiTestSupport.h"

namespace engine::uitest {
namespace {

using Layout = UiTest;

void ExpectRect(const UiRect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
  EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

TEST_F(Layout, CornerAnchoredAndStretchedElementsHoldAtEveryWindowSize) {
  SceneObject* canvas = MakeCanvas("Canvas");
  // A 200x100 button 20 units in from the top right corner, and a bar stretched along the bottom with 10-unit insets.
  RectTransform* corner = MakeRect("Pause", canvas, {200, 100}, {-20, -20}, {1, 1});
  corner->pivot = {1, 1};
  RectTransform* bar = MakeRect("Bar", canvas, {0, 0});
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  bar->SetOffsetMin({10, 10});
  bar->SetOffsetMax({-10, 60});

  struct Case {
    int w, h;
    float scale;
  };
  // Matching width and height equally: the geometric mean of the two ratios.
  for (const Case& c : {Case{1280, 720, 1}, Case{2560, 1440, 2}, Case{720, 1280, 1}, Case{1920, 1080, 1.5f}}) {
    ui().SetScreenSize(c.w, c.h);
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    const float s = c.scale;
    ExpectRect(corner->screenRect(), {c.w - 220 * s, 20 * s}, {c.w - 20 * s, 120 * s}, "corner button at " + size);
    ExpectRect(bar->screenRect(), {10 * s, c.h - 60 * s}, {c.w - 10 * s, c.h - 10 * s}, "bottom bar at " + size);
  }
}

TEST_F(Layout, OffsetsReadBackWhatWasSetAndKeepTheOtherCorner) {
  SceneObject* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Panel", canvas, {300, 200}, {15, -40});
  rt->anchorMin = {0.2f, 0.1f};
  rt->anchorMax = {0.6f, 0.9f};
  rt->pivot = {0.25f, 0.75f};
  const Vec2 keptMax = rt->offsetMax();
  rt->SetOffsetMin({-12, 34});
  EXPECT_NEAR(rt->offsetMin().x, -12, 1e-4f);
  EXPECT_NEAR(rt->offsetMin().y, 34, 1e-4f);
  EXPECT_NEAR(rt->offsetMax().x, keptMax.x, 1e-4f);
  EXPECT_NEAR(rt->offsetMax().y, keptMax.y, 1e-4f);
  rt->SetOffsetMax({7, -8});
  EXPECT_NEAR(rt->offsetMin().x, -12, 1e-4f);
  EXPECT_NEAR(rt->offsetMax().y, -8, 1e-4f);
  // The rect inside the parent follows: 1280 * 0.2 - 12 from the left edge of the canvas.
  const UiRect screen = rt->screenRect();
  EXPECT_NEAR(screen.min.x, 1280 * 0.2f - 12, 0.01f);
  EXPECT_NEAR(screen.max.x, 1280 * 0.6f + 7, 0.01f);
  EXPECT_NEAR(screen.min.y, 720 * 0.1f + 8, 0.01f);  // top edge: 8 below the upper anchor (y down on screen)
}

TEST_F(Layout, AMirroredParentFlipsItsChildrenToTheOtherSide) {
  SceneObject* canvas = MakeCanvas("Canvas");
  RectTransform* group = MakeRect("Left controls", canvas, {400, 200}, {-300, 0});
  RectTransform* arrow = MakeRect("Arrow", &group->sceneObject(), {50, 50}, {100, 0});
  const float before = arrow->screenRect().center().x;
  EXPECT_NEAR(before, 640 - 300 + 100, 0.01f);
  group->transform().SetLocalScale({-1, 1, 1});
  EXPECT_NEAR(arrow->screenRect().center().x, 640 - 300 - 100, 0.01f);
  EXPECT_NEAR(arrow->screenRect().width(), 50, 0.01f);
}

TEST_F(Layout, SetNativeSizeTakesTheSpritesSize) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Image* pedal = MakeImage("Gas", canvas, {10, 10});
  pedal->sprite = BuiltinSprite("Sprites/Pedal");
  ASSERT_TRUE(pedal->sprite);
  pedal->SetNativeSize();
  EXPECT_EQ(pedal->rectTransform()->rect().size(), pedal->sprite->size);
}

}  // namespace
}  // namespace engine::uitest
