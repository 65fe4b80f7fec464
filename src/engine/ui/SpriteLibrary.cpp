// The built-in sprites: panels, buttons and icons drawn as anti-aliased distance-field shapes into one atlas at
// first use. Most are white so an Image's colour tints them; coins, hearts, signs and avatars carry their colours.
#include "engine/ui/Sprite.h"

#include "engine/resources/MadeCache.h"
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

// A fingerprint of the designs' sources, computed by the build: an atlas painted from other designs is stale.
// Without it the atlas is painted at every start.
#ifndef PARKWELL_SPRITE_DESIGNS
#define PARKWELL_SPRITE_DESIGNS 0
#endif

namespace engine {

namespace {

using namespace sdf;
using Design = std::function<void(Painter&, Vec2)>;

// Draws the interface sprites in code, packs them into one texture and hands them out by name.
// Designs lists the sprites with their sizes and drawing functions; a drawing function runs once
// per pixel and layers shapes on a Painter, back to front. Build sorts the list, has Rasterise
// write each design into a shared pixel buffer, then makes one Sprite per design on the finished
// atlas. TheLibrary keeps that result, and the lookups at the end read it, so the first lookup
// pays for all the drawing.
struct SpriteDesign {
  std::string name;
  int width, height;       // pixels in the atlas
  float border;            // nine-slice border in pixels (all sides)
  Design draw;             // p: y up, |y| <= 1, x scaled the same
};

Color Grey(float v, float a = 1) { return {v, v, v, a}; }
constexpr Color kWhite{1, 1, 1, 1};

// Moves the edge outward by r, which turns sharp corners into arcs of that radius.
float Rounded(float d, float r) { return d - r; }

// The sector between two directions (degrees, counter-clockwise from a to b), as a distance.
float Sector(Vec2 p, float fromDegrees, float toDegrees) {
  const Vec2 a = Rotate({1, 0}, fromDegrees), b = Rotate({1, 0}, toDegrees);
  const float h1 = a.x * p.y - a.y * p.x;   // > 0 left of a
  const float h2 = p.x * b.y - p.y * b.x;   // > 0 right of b
  // Both directions are unit vectors, so h1 and h2 are distances to the two lines, and the maximum
  // intersects the half-planes. This only describes sectors narrower than 180 degrees. For -50 to
  // 50 and p = (1, 0) both are 0.766, giving -0.766: inside.
  return std::max(-h1, -h2);
}

// The nine-slice border of 36 pixels has to hold the whole corner. At 48 pixels per unit the
// margin of 0.03 and the radius of 0.62 take 31.2, so stretching the middle leaves the corners
// round.
void Panel(Painter& pt, Vec2 p) {
  pt.Fill(Box(p, {0, 0}, {0.97f, 0.97f}, 0.62f), Grey(0.84f));
  pt.Fill(Box(p, {0, 0}, {0.9f, 0.9f}, 0.55f), kWhite);
}

void ButtonShape(Painter& pt, Vec2 p) {
  pt.Fill(Box(p, {0, -0.1f}, {0.97f, 0.86f}, 0.6f), Grey(0.6f));
  const float shade = 0.86f + 0.14f * std::clamp((p.y + 0.8f) / 1.7f, 0.0f, 1.0f);
  pt.Fill(Box(p, {0, 0.08f}, {0.97f, 0.86f}, 0.6f), Grey(shade));
  pt.Fill(Box(p, {0, 0.5f}, {0.78f, 0.28f}, 0.28f), Grey(1, 0.35f));
}

void Knob(Painter& pt, Vec2 p) {
  pt.Fill(Circle(p, {0, -0.06f}, 0.9f), Grey(0.45f, 0.6f));
  pt.Fill(Circle(p, {0, 0.02f}, 0.9f), Grey(0.82f + 0.18f * std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)));
  pt.Fill(Ring(p, {0, 0.02f}, 0.62f, 0.03f), Grey(0.8f));
}

void JoystickBase(Painter& pt, Vec2 p) {
  pt.Fill(Circle(p, {0, 0}, 0.98f), Grey(1, 0.28f));
  pt.Fill(Ring(p, {0, 0}, 0.92f, 0.05f), Grey(1, 0.9f));
  for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
    // Turning the sample point by -angle turns the shape by +angle, so one arrowhead on the right
    // serves all four sides. At 90 degrees the point (0, 0.8) maps to (0.8, 0), the tip.
    const Vec2 q = Rotate(p, -angle);
    pt.Fill(Rounded(Polygon(q, {{0.8f, 0}, {0.62f, 0.14f}, {0.62f, -0.14f}}), 0.02f), Grey(1, 0.85f));
  }
}

void SteeringWheel(Painter& pt, Vec2 p) {
  // Rim, hub and spokes join into one distance before a single Fill. Filled one by one, two edges
  // that each cover half a pixel would blend to 0.75 and thicken the joins.
  float d = Ring(p, {0, 0}, 0.8f, 0.14f);
  d = Union(d, Circle(p, {0, 0}, 0.28f));
  d = Union(d, Segment(p, {0, 0}, {-0.74f, -0.12f}, 0.1f));
  d = Union(d, Segment(p, {0, 0}, {0.74f, -0.12f}, 0.1f));
  d = Union(d, Segment(p, {0, 0}, {0, -0.74f}, 0.1f));
  pt.Fill(d, kWhite);
  pt.Fill(Box(p, {0, 0.8f}, {0.09f, 0.15f}, 0.04f), Grey(0.55f));
  pt.Fill(Ring(p, {0, 0}, 0.16f, 0.03f), Grey(0.75f));
}

void Arrow(Painter& pt, Vec2 p, float rotation) {
  const Vec2 q = Rotate(p, -rotation);
  pt.Fill(Rounded(Polygon(q, {{0, 0.62f}, {-0.62f, -0.42f}, {0.62f, -0.42f}}), 0.14f), kWhite);
}

void Pedal(Painter& pt, Vec2 p) {
  pt.Fill(Box(p, {0, -0.03f}, {0.6f, 0.94f}, 0.22f), Grey(0.55f));
  pt.Fill(Box(p, {0, 0.02f}, {0.6f, 0.94f}, 0.22f), Grey(0.96f));
  for (float y : {-0.54f, -0.18f, 0.18f, 0.54f}) pt.Fill(Box(p, {0, y}, {0.4f, 0.06f}, 0.06f), Grey(0.7f));
}

void Brake(Painter& pt, Vec2 p) {
  pt.Fill(Box(p, {0, -0.04f}, {1.4f, 0.9f}, 0.3f), Grey(0.55f));
  pt.Fill(Box(p, {0, 0.03f}, {1.4f, 0.9f}, 0.3f), Grey(0.96f));
  for (float y : {-0.42f, 0.0f, 0.42f}) pt.Fill(Box(p, {0, y}, {1.05f, 0.07f}, 0.07f), Grey(0.7f));
}

void Lock(Painter& pt, Vec2 p) {
  // Keeps the part of the ring above y = 0.25. The two segments continue it downward at the ring's
  // radius of 0.36 with the same thickness, and their ends run into the body.
  float shackle = Intersect(Ring(p, {0, 0.25f}, 0.36f, 0.09f), 0.25f - p.y);
  shackle = Union(shackle, Segment(p, {-0.36f, 0.25f}, {-0.36f, -0.05f}, 0.09f));
  shackle = Union(shackle, Segment(p, {0.36f, 0.25f}, {0.36f, -0.05f}, 0.09f));
  pt.Fill(shackle, kWhite);
  pt.Fill(Box(p, {0, -0.4f}, {0.62f, 0.48f}, 0.14f), kWhite);
  // Erase cuts through all layers drawn so far, so the keyhole has to come after the body.
  pt.Erase(Union(Circle(p, {0, -0.3f}, 0.11f), Box(p, {0, -0.5f}, {0.045f, 0.16f}, 0.03f)));
}

void Coin(Painter& pt, Vec2 p) {
  pt.Fill(Circle(p, {0, 0}, 0.97f), {0.78f, 0.52f, 0.08f, 1});
  pt.Fill(Circle(p, {0, 0.03f}, 0.88f), {1, 0.8f, 0.2f, 1});
  pt.Fill(Ring(p, {0, 0.03f}, 0.68f, 0.04f), {0.9f, 0.62f, 0.1f, 1});
  pt.Fill(Rounded(Polygon(p, StarPoints({0, 0.03f}, 0.46f, 0.2f, 5)), 0.02f), {1, 0.95f, 0.6f, 1});
}

void Pause(Painter& pt, Vec2 p) {
  pt.Fill(Union(Box(p, {-0.3f, 0}, {0.16f, 0.62f}, 0.08f), Box(p, {0.3f, 0}, {0.16f, 0.62f}, 0.08f)), kWhite);
}

void Gear(Painter& pt, Vec2 p, int teeth) {
  float d = Circle(p, {0, 0}, 0.64f);
  for (int i = 0; i < teeth; ++i) {
    const Vec2 q = Rotate(p, -360.0f * static_cast<float>(i) / static_cast<float>(teeth));
    d = Union(d, Box(q, {0.78f, 0}, {0.2f, 0.15f}, 0.05f));
  }
  pt.Fill(d, kWhite);
  pt.Erase(Circle(p, {0, 0}, 0.27f));
}

// A strip of eight pictures of a tyre, each turned a little further (a fifth of a turn in all, where its five
// spokes look the same again), for a loading spinner that plays the strip as a sprite sheet.
void TyreSheet(Painter& pt, Vec2 p) {
  const int frame = std::clamp(static_cast<int>(std::floor((p.x + 8) / 2)), 0, 7);
  const Vec2 q = Rotate(p - Vec2(-7 + 2 * frame, 0), -9.0f * static_cast<float>(frame));
  pt.Fill(Ring(q, {0, 0}, 0.78f, 0.16f), Grey(0.15f));
  float spokes = Circle(q, {0, 0}, 0.18f);
  for (int i = 0; i < 5; ++i) spokes = Union(spokes, Segment(Rotate(q, -72.0f * i), {0, 0}, {0, 0.66f}, 0.07f));
  pt.Fill(spokes, Grey(0.85f));
}

void Star(Painter& pt, Vec2 p) {
  pt.Fill(Rounded(Polygon(p, StarPoints({0, -0.04f}, 0.9f, 0.4f, 5)), 0.06f), kWhite);
}

// The index must not be negative, since its remainders select array entries. It picks the colours
// modulo 6 and the hair modulo 3: 1 is long hair, 2 a bun, 0 just the cap on top. Layers go on
// from the back: disc, long hair, shirt, neck, head, front hair, face.
void Avatar(Painter& pt, Vec2 p, int index) {
  static const Color backgrounds[] = {{0.26f, 0.55f, 0.95f, 1}, {0.98f, 0.6f, 0.2f, 1}, {0.3f, 0.75f, 0.4f, 1},
                                      {0.62f, 0.4f, 0.86f, 1},  {0.15f, 0.72f, 0.74f, 1}, {0.93f, 0.33f, 0.38f, 1}};
  static const Color skins[] = {{1, 0.86f, 0.72f, 1}, {0.87f, 0.67f, 0.5f, 1}, {0.64f, 0.45f, 0.32f, 1},
                                {1, 0.8f, 0.66f, 1},  {0.76f, 0.56f, 0.4f, 1}, {0.95f, 0.76f, 0.6f, 1}};
  static const Color hairs[] = {{0.3f, 0.2f, 0.12f, 1}, {0.1f, 0.08f, 0.07f, 1}, {0.85f, 0.65f, 0.3f, 1},
                                {0.55f, 0.25f, 0.12f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.45f, 0.3f, 0.2f, 1}};
  const Color bg = backgrounds[index % 6], skin = skins[index % 6], hair = hairs[index % 6];
  const float disc = Circle(p, {0, 0}, 0.97f);
  pt.Fill(disc, bg);
  if (index % 3 == 1) {
    // Long hair falls behind the head to the shoulders.
    pt.Fill(Intersect(Union(Circle(p, {0, 0.16f}, 0.42f), Box(p, {0, -0.12f}, {0.4f, 0.3f}, 0.14f)), disc), hair);
  }
  const Color shirt{bg.r * 0.55f + 0.45f, bg.g * 0.55f + 0.45f, bg.b * 0.55f + 0.45f, 1};
  pt.Fill(Intersect(Circle(p, {0, -1.05f}, 0.7f), disc), shirt);
  pt.Fill(Box(p, {0, -0.3f}, {0.11f, 0.15f}, 0.05f), skin);
  pt.Fill(Circle(p, {0, 0.14f}, 0.36f), skin);
  // Hair on top: a fringe, a side parting or a bun.
  pt.Fill(Intersect(Circle(p, {0, 0.2f}, 0.39f), (index % 3 == 1 ? 0.3f : 0.26f) - p.y), hair);
  if (index % 3 == 2) pt.Fill(Circle(p, {0.2f, 0.54f}, 0.14f), hair);
  pt.Fill(Union(Circle(p, {-0.13f, 0.14f}, 0.04f), Circle(p, {0.13f, 0.14f}, 0.04f)), {0.15f, 0.12f, 0.12f, 1});
  pt.Fill(Intersect(Ring(p, {0, 0.06f}, 0.14f, 0.025f), p.y - 0.02f), {0.55f, 0.25f, 0.22f, 1});
}

void HeartIcon(Painter& pt, Vec2 p) {
  // Scaling p up by 1.1 makes the heart smaller by the same factor. Dividing the result by 1.1
  // brings the distance back to sprite units, so the edge stays one pixel wide.
  pt.Fill(Heart(p * 1.1f) / 1.1f, {0.8f, 0.12f, 0.24f, 1});
  pt.Fill(Heart((p - Vec2(0, 0.04f)) * 1.22f) / 1.22f, {0.96f, 0.26f, 0.36f, 1});
  pt.Fill(Intersect(Circle(p, {-0.38f, 0.36f}, 0.2f), Circle(p, {-0.3f, 0.28f}, 0.2f)), Grey(1, 0.45f));
}

void Clock(Painter& pt, Vec2 p) {
  pt.Fill(Ring(p, {0, -0.05f}, 0.76f, 0.11f), kWhite);
  pt.Fill(Box(p, {0, 0.88f}, {0.16f, 0.08f}, 0.04f), kWhite);
  pt.Fill(Union(Segment(p, {0, -0.05f}, {0, 0.42f}, 0.075f), Segment(p, {0, -0.05f}, {0.32f, -0.05f}, 0.075f)),
          kWhite);
}

void SettingsIcon(Painter& pt, Vec2 p) {
  const float knobs[] = {-0.3f, 0.35f, -0.05f};
  const float ys[] = {0.55f, 0, -0.55f};
  for (int i = 0; i < 3; ++i) {
    pt.Fill(Segment(p, {-0.75f, ys[i]}, {0.75f, ys[i]}, 0.07f), kWhite);
    // Clears the track around the knob before the knob is drawn. The radii 0.24 and 0.17 leave a
    // gap of 0.07, about 4.5 pixels; rows are 0.55 apart, so the other tracks stay untouched.
    pt.Erase(Circle(p, {knobs[i], ys[i]}, 0.24f));
    pt.Fill(Circle(p, {knobs[i], ys[i]}, 0.17f), kWhite);
  }
}

void Home(Painter& pt, Vec2 p) {
  pt.Fill(Rounded(Polygon(p, {{-0.82f, 0.05f}, {0, 0.82f}, {0.82f, 0.05f}}), 0.06f), kWhite);
  pt.Fill(Box(p, {0, -0.4f}, {0.55f, 0.45f}, 0.07f), kWhite);
  pt.Erase(Box(p, {0, -0.58f}, {0.15f, 0.3f}, 0.07f));
}

void Restart(Painter& pt, Vec2 p) {
  pt.Fill(Subtract(Ring(p, {0, 0}, 0.6f, 0.13f), Sector(p, 40, 100)), kWhite);
  // The head sits on the ring's end at 40 degrees. The tangent points counter-clockwise, so the
  // tip reaches 0.36 into the gap that was cut up to 100 degrees.
  const Vec2 e = Rotate({0.6f, 0}, 40), radial = glm::normalize(e), tangent{-radial.y, radial.x};
  pt.Fill(Rounded(Polygon(p, {e + radial * 0.32f, e + tangent * 0.36f, e - radial * 0.32f}), 0.03f), kWhite);
}

void Next(Painter& pt, Vec2 p) {
  pt.Fill(Rounded(Polygon(p, {{-0.55f, 0.58f}, {-0.55f, -0.58f}, {0.35f, 0}}), 0.1f), kWhite);
  pt.Fill(Box(p, {0.6f, 0}, {0.12f, 0.66f}, 0.06f), kWhite);
}

void Play(Painter& pt, Vec2 p) {
  pt.Fill(Rounded(Polygon(p, {{-0.42f, 0.62f}, {-0.42f, -0.62f}, {0.66f, 0}}), 0.12f), kWhite);
}

void CameraIcon(Painter& pt, Vec2 p) {
  pt.Fill(Box(p, {0, -0.1f}, {0.85f, 0.55f}, 0.16f), kWhite);
  pt.Fill(Box(p, {-0.22f, 0.5f}, {0.28f, 0.14f}, 0.06f), kWhite);
  pt.Erase(Circle(p, {0, -0.1f}, 0.37f));
  pt.Fill(Circle(p, {0, -0.1f}, 0.23f), kWhite);
  pt.Erase(Circle(p, {0.6f, 0.22f}, 0.08f));
}

void Nitro(Painter& pt, Vec2 p) {
  pt.Fill(Rounded(Polygon(p, {{0.18f, 0.95f}, {-0.55f, -0.08f}, {-0.06f, -0.08f}, {-0.2f, -0.95f},
                               {0.56f, 0.14f}, {0.06f, 0.14f}}),
                  0.04f),
          kWhite);
}

void Handbrake(Painter& pt, Vec2 p) {
  pt.Fill(Ring(p, {0, 0}, 0.55f, 0.09f), kWhite);
  // The second distance is negative only where |x| > 0.62, which cuts the outer ring down to a
  // bracket on each side.
  pt.Fill(Intersect(Ring(p, {0, 0}, 0.86f, 0.08f), 0.62f - std::abs(p.x)), kWhite);
  pt.Fill(Union(Segment(p, {0, 0.28f}, {0, -0.04f}, 0.09f), Circle(p, {0, -0.28f}, 0.09f)), kWhite);
}

void Warning(Painter& pt, Vec2 p) {
  const std::vector<Vec2> tri{{0, 0.76f}, {-0.8f, -0.68f}, {0.8f, -0.68f}};
  pt.Fill(Rounded(Polygon(p, tri), 0.12f), {0.86f, 0.5f, 0.05f, 1});
  pt.Fill(Rounded(Polygon(p, tri), 0.06f), {1, 0.8f, 0.12f, 1});
  pt.Fill(Union(Segment(p, {0, 0.36f}, {0, -0.2f}, 0.09f), Circle(p, {0, -0.46f}, 0.1f)), {0.16f, 0.12f, 0.1f, 1});
}

void WrongWay(Painter& pt, Vec2 p) {
  pt.Fill(Circle(p, {0, 0}, 0.97f), kWhite);
  pt.Fill(Circle(p, {0, 0}, 0.87f), {0.86f, 0.1f, 0.12f, 1});
  pt.Fill(Box(p, {0, 0}, {0.6f, 0.16f}, 0.05f), kWhite);
}

void Check(Painter& pt, Vec2 p) {
  pt.Fill(Union(Segment(p, {-0.6f, 0.02f}, {-0.2f, -0.42f}, 0.14f), Segment(p, {-0.2f, -0.42f}, {0.64f, 0.5f}, 0.14f)),
          kWhite);
}

void Close(Painter& pt, Vec2 p) {
  pt.Fill(Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.14f), Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.14f)),
          kWhite);
}

void Speaker(Painter& pt, Vec2 p, bool muted) {
  pt.Fill(Rounded(Polygon(p, {{-0.78f, 0.24f}, {-0.42f, 0.24f}, {0.02f, 0.66f}, {0.02f, -0.66f}, {-0.42f, -0.24f},
                               {-0.78f, -0.24f}}),
                  0.06f),
          kWhite);
  if (muted) {
    pt.Fill(Union(Segment(p, {0.3f, 0.28f}, {0.82f, -0.28f}, 0.09f), Segment(p, {0.3f, -0.28f}, {0.82f, 0.28f}, 0.09f)),
            kWhite);
    return;
  }
  for (float r : {0.34f, 0.62f}) pt.Fill(Intersect(Ring(p, {0.02f, 0}, r, 0.075f), Sector(p, -50, 50)), kWhite);
}

// Two arrows pointing away from each other: left and right swapped.
void Swap(Painter& pt, Vec2 p) {
  // Multiplying x by side mirrors the arrow: 1 draws it at y = 0.3 pointing right, -1 at y = -0.3
  // pointing left. The mirrored triangle winds the other way, which Polygon accepts.
  for (float side : {1.0f, -1.0f}) {
    const float y = 0.3f * side;
    pt.Fill(Segment(p, {-0.45f * side, y}, {0.55f * side, y}, 0.08f), kWhite);
    pt.Fill(Rounded(Polygon(p, {{0.82f * side, y}, {0.45f * side, y + 0.26f}, {0.45f * side, y - 0.26f}}), 0.03f),
            kWhite);
  }
}

// A globe of meridian and parallels, for the language.
void Globe(Painter& pt, Vec2 p) {
  pt.Fill(Ring(p, {0, 0}, 0.74f, 0.08f), kWhite);
  // The meridian is the outline squeezed to a third of its width; its distances shrink with it, so it draws thinner.
  pt.Fill(Ring({p.x * 2.6f, p.y}, {0, 0}, 0.74f, 0.13f), kWhite);
  pt.Fill(Segment(p, {-0.7f, 0}, {0.7f, 0}, 0.065f), kWhite);
  for (float y : {0.4f, -0.4f}) pt.Fill(Segment(p, {-0.58f, y}, {0.58f, y}, 0.055f), kWhite);
}

// A phone held at a slant, for tilt steering.
void Tilt(Painter& pt, Vec2 p) {
  // Turning the sample point by +24 leans the phone 24 degrees clockwise. The arcs below use the
  // unturned p, so they stay put if the slant changes.
  const Vec2 q = Rotate(p, 24);
  pt.Fill(Box(q, {0, 0}, {0.36f, 0.66f}, 0.12f), kWhite);
  pt.Erase(Box(q, {0, 0.04f}, {0.26f, 0.48f}, 0.04f));
  pt.Fill(Circle(q, {0, -0.56f}, 0.05f), kWhite);
  for (float side : {1.0f, -1.0f}) {
    pt.Fill(Intersect(Ring(p, {0, 0}, 0.86f, 0.05f), Sector(p, side > 0 ? 20 : 200, side > 0 ? 60 : 240)), kWhite);
  }
}

std::vector<SpriteDesign> Designs() {
  std::vector<SpriteDesign> d = {
      {"RoundedPanel", 96, 96, 36, Panel},
      {"Button", 96, 96, 36, ButtonShape},
      {"Circle", 128, 128, 0, [](Painter& pt, Vec2 p) { pt.Fill(Circle(p, {0, 0}, 0.97f), kWhite); }},
      {"ArrowLeft", 128, 128, 0, [](Painter& pt, Vec2 p) { Arrow(pt, p, 90); }},
      {"ArrowRight", 128, 128, 0, [](Painter& pt, Vec2 p) { Arrow(pt, p, -90); }},
      {"ArrowUp", 128, 128, 0, [](Painter& pt, Vec2 p) { Arrow(pt, p, 0); }},
      {"Pedal", 128, 192, 0, Pedal},
      {"Brake", 192, 128, 0, Brake},
      {"Wheel", 256, 256, 0, SteeringWheel},
      {"Lock", 128, 128, 0, Lock},
      {"Coin", 128, 128, 0, Coin},
      {"Pause", 128, 128, 0, Pause},
      {"Gear", 128, 128, 0, [](Painter& pt, Vec2 p) { Gear(pt, p, 8); }},
      {"Star", 128, 128, 0, Star},
      {"Heart", 128, 128, 0, HeartIcon},
      {"Clock", 128, 128, 0, Clock},
      {"Settings", 128, 128, 0, SettingsIcon},
      {"Home", 128, 128, 0, Home},
      {"Restart", 128, 128, 0, Restart},
      {"Next", 128, 128, 0, Next},
      {"Play", 128, 128, 0, Play},
      {"Camera", 128, 128, 0, CameraIcon},
      {"Nitro", 128, 128, 0, Nitro},
      {"Handbrake", 128, 128, 0, Handbrake},
      {"Joystick", 256, 256, 0, JoystickBase},
      {"Knob", 128, 128, 0, Knob},
      {"Warning", 128, 128, 0, Warning},
      {"WrongWay", 128, 128, 0, WrongWay},
      {"Check", 128, 128, 0, Check},
      {"Close", 128, 128, 0, Close},
      {"Speaker", 128, 128, 0, [](Painter& pt, Vec2 p) { Speaker(pt, p, false); }},
      {"SpeakerOff", 128, 128, 0, [](Painter& pt, Vec2 p) { Speaker(pt, p, true); }},
      {"Swap", 128, 128, 0, Swap},
      {"Tilt", 128, 128, 0, Tilt},
      {"Globe", 128, 128, 0, Globe},
      {"TyreSheet", 512, 64, 0, TyreSheet},
  };
  for (int i = 1; i <= 6; ++i) {
    d.push_back({"Avatar_" + std::to_string(i), 128, 128, 0, [i](Painter& pt, Vec2 p) { Avatar(pt, p, i - 1); }});
  }
  return d;
}

constexpr int kAtlasSize = 1024;
// Empty pixels between neighbours and at the atlas edge, so linear filtering at a sprite's border
// does not pick up the next sprite.
constexpr int kPadding = 2;

struct Library {
  TexturePtr atlas;
  std::map<std::string, SpritePtr, std::less<>> sprites;
};

void Rasterise(const SpriteDesign& design, int ox, int oy, std::vector<std::uint8_t>& pixels) {
  // Height alone sets the scale, so shapes keep their proportions in sprites that are not square:
  // 192 by 128 gives 64 pixels per unit and x from -1.5 to 1.5.
  const float unit = design.height * 0.5f;  // pixels per shape unit
  for (int y = 0; y < design.height; ++y) {
    for (int x = 0; x < design.width; ++x) {
      // Samples the pixel's centre and flips y, as rows run downward. In a 128 by 128 sprite the
      // top left pixel gives about (-0.992, 0.992).
      const Vec2 p{(x + 0.5f - design.width * 0.5f) / unit, (design.height * 0.5f - (y + 0.5f)) / unit};
      Painter painter(1.0f / unit);
      design.draw(painter, p);
      const Color c = painter.Result();
      const std::size_t i = (static_cast<std::size_t>(oy + y) * kAtlasSize + static_cast<std::size_t>(ox + x)) * 4;
      pixels[i] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      pixels[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      pixels[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      pixels[i + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
    }
  }
}

Library Build() {
  std::vector<SpriteDesign> designs = Designs();
  std::stable_sort(designs.begin(), designs.end(), [](const auto& a, const auto& b) { return a.height > b.height; });
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  // White, transparent background so filtering at the edges of white shapes stays white.
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
  Library library;
  struct Placed {
    const SpriteDesign* design;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kPadding, y = kPadding, shelf = 0;
  for (const SpriteDesign& d : designs) {
    if (x + d.width + kPadding > kAtlasSize) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    placed.push_back({&d, x, y});
    x += d.width + kPadding;
    shelf = std::max(shelf, d.height);
  }
  // Painting takes tens of milliseconds, so a start reads the atlas an earlier one painted with the same designs.
  constexpr std::uint64_t kKey = MixKey(PARKWELL_SPRITE_DESIGNS, kAtlasSize);
  const std::filesystem::path cache = MadeCacheFolder();
  const std::filesystem::path file = cache / "sprites" / "atlas.rgba";
  const bool caching = PARKWELL_SPRITE_DESIGNS != 0 && !cache.empty();
  if (auto painted = caching ? ReadMade<std::uint8_t>(file, kKey, pixels.size()) : std::nullopt) {
    pixels = std::move(*painted);
  } else {
    for (const Placed& p : placed) Rasterise(*p.design, p.x, p.y, pixels);
    if (caching) WriteMade(file, kKey, pixels);
  }
  library.atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::move(pixels));
  library.atlas->filter = TextureFilter::Linear;
  library.atlas->wrap = TextureWrap::Clamp;
  library.atlas->name = "UI sprite atlas";
  for (const Placed& p : placed) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = library.atlas;
    sprite->uvTopLeft = Vec2(p.x, p.y) / static_cast<float>(kAtlasSize);
    sprite->uvBottomRight = Vec2(p.x + p.design->width, p.y + p.design->height) / static_cast<float>(kAtlasSize);
    sprite->size = Vec2(p.design->width, p.design->height);
    sprite->border = Vec4(p.design->border);
    sprite->SetAssetName("Sprites/" + p.design->name);
    library.sprites.emplace("Sprites/" + p.design->name, sprite);
  }
  return library;
}

const Library& TheLibrary() {
  // A local static is built on the first call only, and C++ makes other threads wait until it is
  // complete.
  static const Library library = Build();
  return library;
}

}  // namespace

// Takes the full key, such as "Sprites/Coin"; an unknown name gives null.
SpritePtr BuiltinSprite(std::string_view name) {
  const auto& sprites = TheLibrary().sprites;
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> BuiltinSpriteNames() {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : TheLibrary().sprites) names.push_back(name);
  return names;
}

TexturePtr BuiltinSpriteAtlas() { return TheLibrary().atlas; }

}  // namespace engine
