// What graphics make: fill amounts cover the right share of an image, sliced images keep their corners, text
// wraps, aligns and fits, and every built-in sprite is drawn.
#include "UiTestSupport.h"

#include <tuple>

namespace engine::uitest {
namespace {

// Adds up the areas of all triangles, whichever way they wind. Overlapping triangles count twice,
// so overlap shows up as too large a sum, and a mesh without indices gives 0.
float Area(const UiMesh& mesh) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
               c = mesh.vertices[mesh.indices[i + 2]].position;
    // Half the cross product of two edges. For (0,0), (200,0), (200,100) it is |200 * 100 - 200 *
    // 0| / 2 = 10000, so two such triangles cover the whole 200 x 100 rect.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// The box starts from the first vertex rather than from zero, so the origin is not drawn into it
// by mistake. The mesh must therefore have at least one vertex. Vertices that no index uses count
// as well.
UiRect Bounds(const UiMesh& mesh) {
  UiRect r{mesh.vertices[0].position, mesh.vertices[0].position};
  for (const auto& v : mesh.vertices) {
    r.min = glm::min(r.min, v.position);
    r.max = glm::max(r.max, v.position);
  }
  return r;
}

using Graphics = UiTest;

TEST_F(Graphics, FilledImagesCoverTheirFillAmountOfTheRect) {
  Image image;  // geometry needs no world
  image.type = ImageType::Filled;
  const UiRect rect{{-100, -50}, {100, 50}};  // 200 x 100
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    for (int origin : {0, 1}) {
      for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(method)) + " origin " + std::to_string(origin) +
                     " amount " + std::to_string(amount));
        image.fillMethod = method;
        image.fillOrigin = origin;
        image.fillAmount = amount;
        // A new mesh for each combination keeps the geometry of earlier ones out of the measured
        // area.
        UiMesh mesh;
        image.Populate(mesh, {rect, 1});
        // Equal angles do not cut equal areas from this rect. A tenth of a turn, 36 degrees from
        // the vertical, cuts a triangle 50 high and about 36 wide, some 908 square units instead
        // of 2000.
        if (method == FillMethod::Radial360) {
          // A radial fill of a non-square rect covers its angle's share only at the diagonal and half marks.
          if (amount == 0.5f || amount == 1.0f || amount == 0) {
            EXPECT_NEAR(Area(mesh), 20000 * amount, 1);
          }
        } else {
          EXPECT_NEAR(Area(mesh), 20000 * amount, 0.5f);
        }
      }
    }
  }
}

TEST_F(Graphics, FillsStartAtTheirOrigin) {
  Image image;
  image.type = ImageType::Filled;
  image.fillAmount = 0.25f;
  const UiRect rect{{0, 0}, {200, 100}};
  struct Case {
    FillMethod method;
    int origin;
    UiRect expected;
  };
  // A quarter of 200 x 100 is a strip 50 wide or 25 high. Mesh y grows upwards, so the vertical
  // fill with origin 1 hangs from the top, between 75 and 100.
  for (const Case& c : {Case{FillMethod::Horizontal, 0, {{0, 0}, {50, 100}}},
                        Case{FillMethod::Horizontal, 1, {{150, 0}, {200, 100}}},
                        Case{FillMethod::Vertical, 0, {{0, 0}, {200, 25}}},
                        Case{FillMethod::Vertical, 1, {{0, 75}, {200, 100}}},
                        // Radial from the top, clockwise: the upper right quarter of the sweep.
                        Case{FillMethod::Radial360, 2, {{100, 50}, {200, 100}}}}) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    UiMesh mesh;
    image.Populate(mesh, {rect, 1});
    EXPECT_EQ(Bounds(mesh), c.expected) << "method " << static_cast<int>(c.method) << " origin " << c.origin;
  }
  // The setter clamps to 0 to 1, so callers may pass a raw ratio.
  image.SetFillAmount(1.4f);  // a health of more than one full bar
  EXPECT_EQ(image.fillAmount, 1);
  image.SetFillAmount(-0.2f);
  EXPECT_EQ(image.fillAmount, 0);
}

TEST_F(Graphics, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
  Image image;
  image.sprite = BuiltinSprite("Sprites/Button");
  ASSERT_TRUE(image.sprite);
  image.type = ImageType::Sliced;
  const float border = image.sprite->border.x;
  UiMesh mesh;
  image.Populate(mesh, {{{0, 0}, {400, 120}}, 1});
  // Three columns by three rows make nine quads of two triangles, 54 indices in all.
  ASSERT_EQ(mesh.indices.size(), 9u * 6);
  // The first quad is the top left corner: border-sized, showing the sprite's own corner.
  EXPECT_NEAR(mesh.vertices[1].position.x - mesh.vertices[0].position.x, border, 1e-4f);
  EXPECT_EQ(mesh.vertices[0].uv, image.sprite->uvTopLeft);
  // Smaller than its borders, the corners shrink to fit.
  mesh.Clear();
  image.Populate(mesh, {{{0, 0}, {40, 40}}, 1});
  EXPECT_NEAR(Bounds(mesh).width(), 40, 1e-4f);
}

TEST_F(Graphics, TextWrapsLongLinesInsideItsWidthAndAlignsTheBlock) {
  SceneObject* canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Objective", canvas, {300, 200});
  auto* text = rt->sceneObject().AddComponent<Text>();
  text->fontSize = 20;
  text->text = "Park the car in the highlighted bay without touching any of the cones around it";
  TextLayoutResult layout = text->CurrentLayout();
  EXPECT_GE(layout.lineCount, 3);
  for (const auto& q : layout.quads) {
    // The rect is 300 wide and centred on its own origin, so no glyph may pass -150 or 150 beyond
    // a rounding margin.
    EXPECT_GE(q.min.x, -150 - 0.01f);
    EXPECT_LE(q.max.x, 150 + 0.01f);
  }
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(text->CurrentLayout().lineCount, 1);

  text->text = "01:06";
  // The second value only names the side to check: below zero for left, zero for centre, above
  // zero for right.
  for (auto [alignment, centreX] : {std::pair{TextAnchor::MiddleLeft, -1}, std::pair{TextAnchor::MiddleCenter, 0},
                                    std::pair{TextAnchor::MiddleRight, 1}}) {
    text->alignment = alignment;
    const TextLayoutResult l = text->CurrentLayout();
    // One quad per character is expected, and the test stops here if not, because front and back
    // below need a quad to read.
    ASSERT_EQ(l.quads.size(), 5u);
    const float mid = (l.quads.front().min.x + l.quads.back().max.x) * 0.5f;
    if (centreX == 0) {
      // Glyph quads need not fill their advance widths exactly, so the text is allowed to sit a
      // little off the ideal place.
      EXPECT_NEAR(mid, 0, 2);
    } else if (centreX < 0) {
      EXPECT_NEAR(l.quads.front().min.x, -150, 3);
    } else {
      EXPECT_NEAR(l.quads.back().max.x, 150, 3);
    }
    EXPECT_NEAR((l.quads.front().min.y + l.quads.front().max.y) * 0.5f, 0, 4) << "vertically centred";
  }
}

TEST_F(Graphics, BestFitShrinksLongTextAndGrowsShortText) {
  SceneObject* canvas = MakeCanvas("Canvas");
  auto* text = MakeRect("Title", canvas, {300, 60})->sceneObject().AddComponent<Text>();
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 10;
  text->resizeTextMaxSize = 60;
  text->text = "GO";
  const int shortSize = text->CurrentLayout().fontSize;
  text->text = "A much longer title that cannot fit big";
  const TextLayoutResult longer = text->CurrentLayout();
  // The short title must grow well beyond the minimum of 10, while the long one has to come out
  // smaller and still fit the 60-unit height.
  EXPECT_GT(shortSize, 35);
  EXPECT_LT(longer.fontSize, shortSize);
  EXPECT_LE(longer.size.y, 60 + 0.5f);
}

TEST_F(Graphics, TextIsRasterisedAtItsSizeOnScreen) {
  SceneObject* canvas = MakeCanvas("Canvas");
  auto* text = MakeRect("Coins", canvas, {300, 60})->sceneObject().AddComponent<Text>();
  text->text = "H";
  text->fontSize = 30;
  const float small = text->CurrentLayout().quads.at(0).max.y - text->CurrentLayout().quads.at(0).min.y;
  // Both screen sides double while the canvas stays the same size in its own units. The layout is
  // asked for again after the change, since the glyph's size depends on the screen.
  ui().SetScreenSize(2560, 1440);
  const float big = text->CurrentLayout().quads.at(0).max.y - text->CurrentLayout().quads.at(0).min.y;
  EXPECT_NEAR(big, small, 0.6f) << "the same size in canvas units, drawn from a glyph twice as big";
}

TEST_F(Graphics, Utf8DecodesAndMalformedBytesBecomeReplacementCharacters) {
  // The bytes c3 a9 carry the bits 3 and 0x29, giving 3 * 64 + 41 = 0xE9. The three bytes e2 82 ac
  // combine in the same way to 0x20AC.
  EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xac"), (std::vector<std::uint32_t>{'a', 0xE9, 0x20AC}));
  // The literal is split because b is a hex digit and would otherwise join the escape before it.
  // The cut-off sequence at the end yields one replacement for each of its two bytes.
  EXPECT_EQ(DecodeUtf8("\xff" "b\xe2\x82"), (std::vector<std::uint32_t>{0xFFFD, 'b', 0xFFFD, 0xFFFD}));
  // The limit counts characters and the result counts bytes: two for the accented letter and one
  // for the t.
  EXPECT_EQ(Utf8Prefix("\xc3\xa9t\xc3\xa9", 2), 3u);
}

TEST_F(Graphics, EveryBuiltInSpriteIsDrawnInsideItsOwnPartOfTheAtlas) {
  const std::vector<std::string> expected = {
      "RoundedPanel", "Button", "Circle", "ArrowLeft", "ArrowRight", "ArrowUp", "Pedal", "Brake", "Wheel", "Lock",
      "Coin", "Pause", "Gear", "Star", "Avatar_1", "Avatar_2", "Avatar_3", "Avatar_4", "Avatar_5", "Avatar_6",
      "Heart", "Clock", "Settings", "Home", "Restart", "Next", "Play", "Camera", "Nitro", "Handbrake", "Joystick",
      "Knob", "Warning", "WrongWay", "Check", "Close", "Speaker", "SpeakerOff", "Swap",
      "Tilt", "Globe"};
  const TexturePtr atlas = BuiltinSpriteAtlas();
  for (const std::string& name : expected) {
    SpritePtr s = BuiltinSprite("Sprites/" + name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->texture, atlas);
    // Some pixels are solid, and the sprite's outermost pixel row is clear so neighbours never bleed in.
    const int x0 = static_cast<int>(s->uvTopLeft.x * atlas->width()), y0 = static_cast<int>(s->uvTopLeft.y * atlas->height());
    const int w = static_cast<int>(s->size.x), hgt = static_cast<int>(s->size.y);
    int solid = 0, edge = 0;
    for (int y = 0; y < hgt; ++y) {
      for (int x = 0; x < w; ++x) {
        const int a = atlas->pixels()[((static_cast<std::size_t>(y0 + y) * atlas->width()) + x0 + x) * 4 + 3];
        if (a > 200) ++solid;
        if ((x == 0 || y == 0 || x == w - 1 || y == hgt - 1) && a > 128 && name != "RoundedPanel" && name != "Button") ++edge;
      }
    }
    EXPECT_GT(solid, w * hgt / 20) << name;
    EXPECT_EQ(edge, 0) << name;
  }
  EXPECT_EQ(BuiltinSprite("Sprites/Nothing"), nullptr);
}

TEST_F(Graphics, GroupAlphaTintAndMasksShapeTheDrawnBatches) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Image* a = MakeImage("A", canvas, {100, 100}, {-200, 0});
  a->color = {1, 0, 0, 1};
  // The group sits on the canvas, so it halves the alpha of everything below it and leaves the red
  // channel alone.
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* view = MakeRect("View", canvas, {100, 100}, {200, 0});
  view->sceneObject().AddComponent<RectMask2D>();
  MakeImage("Wide", &view->sceneObject(), {300, 50});
  std::vector<UiBatch> batches;
  ui().BuildBatches(batches);
  ASSERT_EQ(batches.size(), 1u) << "untextured images share a batch";
  const auto& v = batches[0].vertices;
  EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(v[0].color.r, 1);
  float maxX = 0;
  // The first four vertices belong to image A, so the search starts after them. The view's right
  // edge is at 640 + 200 + 50 = 890, while the uncut image would reach 990.
  for (std::size_t i = 4; i < v.size(); ++i) maxX = std::max(maxX, v[i].position.x);
  EXPECT_NEAR(maxX, 640 + 250, 0.01f) << "the wide image is cut at the mask's edge";
}

// A graphic that would change no pixel (a clear hit area, a panel faded out) is not drawn, but is still touched.
TEST_F(Graphics, WhollySeeThroughGraphicsAreNotDrawnButStillTouched) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Image* area = MakeImage("Hit area", canvas, {1280, 720});
  area->color = {1, 1, 1, 0};
  RectTransform* faded = MakeRect("Faded", canvas, {200, 200}, {-300, 0});
  faded->sceneObject().AddComponent<CanvasGroup>()->alpha = 0.001f;
  MakeImage("Panel", &faded->sceneObject(), {200, 200});
  Image* shown = MakeImage("Shown", canvas, {100, 100}, {300, 0});
  shown->color = {1, 1, 1, 0.01f};
  std::vector<UiBatch> batches;
  ui().BuildBatches(batches);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].indices.size(), 6u) << "only the faint image that still tints its pixels";
  EXPECT_EQ(ui().Raycast({640, 100}), &area->sceneObject());
}

TEST_F(Graphics, BatchesJoinAcrossTexturesOnlyWhereNothingBetweenOverlaps) {
  SceneObject* canvas = MakeCanvas("Canvas");
  auto sprite = [&](const std::string& name, Vec2 at) {
    Image* i = MakeImage(name, canvas, {100, 100}, at);
    i->sprite = BuiltinSprite("Sprites/Coin");
    return i;
  };
  auto label = [&](const std::string& name, Vec2 at) {
    auto* t = MakeRect(name, canvas, {100, 40}, at)->sceneObject().AddComponent<Text>();
    t->text = "12";
    return t;
  };
  sprite("Coin A", {-300, 0});
  label("Label A", {-300, 0});
  sprite("Coin B", {0, 0});  // clear of label A: joins coin A's batch
  std::vector<UiBatch> batches;
  ui().BuildBatches(batches);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].texture, BuiltinSpriteAtlas().get());
  // Two coins of six indices each share the first batch, although the label was added between
  // them.
  EXPECT_EQ(batches[0].indices.size(), 12u);

  sprite("Coin C", {-300, 0});  // over label A: must draw after it
  ui().BuildBatches(batches);
  // The same vector is passed again and holds three batches, not five, so each build replaces the
  // old contents. Joining coin C to the first batch would put it behind the label it covers.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[2].texture, BuiltinSpriteAtlas().get());
  EXPECT_EQ(batches[2].indices.size(), 6u);
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {
namespace {

// Switching the driving side mirrors the layout, never the letters: text under a mirrored parent moves to its
// mirrored place but its glyphs keep their reading order and face (each glyph's texture runs left to right).
TEST_F(Graphics, AMirroredLayoutMovesTextButDoesNotTurnItRound) {
  SceneObject* canvas = MakeCanvas("Canvas");
  RectTransform* side = MakeRect("Side", canvas, {400, 100}, {0, 0});
  side->transform().SetLocalScale({-1, 1, 1});
  auto* label = MakeRect("Gear", &side->sceneObject(), {200, 60}, {-100, 0})->sceneObject().AddComponent<Text>();
  label->text = "DR";
  label->alignment = TextAnchor::MiddleLeft;
  std::vector<UiBatch> batches;
  ui().BuildBatches(batches);
  ASSERT_EQ(batches.size(), 1u);
  const auto& v = batches[0].vertices;
  ASSERT_EQ(v.size(), 8u) << "two glyph quads";
  auto quad = [&](int q) {
    float minX = 1e9f, maxX = -1e9f, uvAtMinX = 0, uvAtMaxX = 0;
    for (int i = 4 * q; i < 4 * q + 4; ++i) {
      if (v[i].position.x < minX) minX = v[i].position.x, uvAtMinX = v[i].uv.x;
      if (v[i].position.x > maxX) maxX = v[i].position.x, uvAtMaxX = v[i].uv.x;
    }
    return std::tuple{minX, maxX, uvAtMinX, uvAtMaxX};
  };
  const auto [dMin, dMax, dUvLeft, dUvRight] = quad(0);
  const auto [rMin, rMax, rUvLeft, rUvRight] = quad(1);
  EXPECT_LT(dMax, rMin + 1) << "D before R, reading left to right";
  EXPECT_LT(dUvLeft, dUvRight) << "the D is not drawn backwards";
  EXPECT_LT(rUvLeft, rUvRight);
  EXPECT_GT(dMin, 640) << "the label moved to the mirrored side of the screen";
}

}  // namespace
}  // namespace engine::uitest
