// Image geometry: simple, sliced and filled.
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

// Turns an image's rect, sprite and fill settings into triangles, and registers its fields and
// enum names for reflection. Populate lets DrawRect fit the rect to the sprite's shape, then hands
// the result to the builder for the image's type. AddSliced falls back on AddSimple when there are
// no borders, and AddFilled passes radial methods on to AddRadial. Local y points up while texture
// coordinates start at the sprite's top left, so the builders pair a rect's top edge with the top
// coordinate. Without a sprite the coordinates span 0 to 1.
template <>
struct EnumNames<ImageType> {
  static constexpr std::pair<const char*, ImageType> values[] = {
      {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled},
      {"Filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<const char*, FillMethod> values[] = {
      {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90},
      {"Radial180", FillMethod::Radial180},   {"Radial360", FillMethod::Radial360}};
};

ENGINE_REGISTER_TYPE(Image) {
  type.Base<Graphic>();
  type.Field("sprite", &Image::sprite);
  type.Field("imageType", &Image::type);  // "type" names the component in scene files
  type.Field("preserveAspect", &Image::preserveAspect);
  type.Field("fillCenter", &Image::fillCenter);
  type.Field("fillMethod", &Image::fillMethod);
  type.Field("fillOrigin", &Image::fillOrigin);
  // Goes through the setter so that a value set by name is clamped: 1.5 is stored as 1.
  type.Property<float>("fillAmount", [](Image& i, float v) { i.SetFillAmount(v); });
  type.Field("fillClockwise", &Image::fillClockwise);
  type.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  type.Method("SetNativeSize", &Image::SetNativeSize);
  type.Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt || !sprite) return;
  // Axis 0 is the width and axis 1 the height.
  rt->SetSizeWithCurrentAnchors(0, sprite->size.x);
  rt->SetSizeWithCurrentAnchors(1, sprite->size.y);
}

const Texture* Image::mainTexture() const { return sprite ? sprite->texture.get() : nullptr; }

// Finds the largest centred rect with the sprite's aspect. A square sprite in a 200x100 rect has
// aspect 1 against 2, so the width becomes 100 and 50 stays free on either side. Sliced images
// keep the full rect.
UiRect Image::DrawRect(const UiRect& rect) const {
  if (!preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || type == ImageType::Sliced) return rect;
  const float spriteAspect = sprite->size.x / sprite->size.y;
  // The lower bound on the height avoids a division by zero for a flat rect.
  const float rectAspect = rect.width() / std::max(rect.height(), 1e-6f);
  Vec2 size = rect.size();
  if (spriteAspect > rectAspect) {
    size.y = size.x / spriteAspect;
  } else {
    size.x = size.y * spriteAspect;
  }
  const Vec2 c = rect.center();
  return {c - size * 0.5f, c + size * 0.5f};
}

// Maps a local point to the sprite's texture coordinates, measuring y down from the top edge:
// rect.max.y gives uvTopLeft.y. The tiny lower bounds keep an empty rect from dividing by zero.
Vec2 Image::UvAt(const UiRect& rect, Vec2 p) const {
  const Vec2 tl = sprite ? sprite->uvTopLeft : Vec2(0, 0), br = sprite ? sprite->uvBottomRight : Vec2(1, 1);
  const Vec2 t{(p.x - rect.min.x) / std::max(rect.width(), 1e-6f), (rect.max.y - p.y) / std::max(rect.height(), 1e-6f)};
  return tl + (br - tl) * t;
}

void Image::AddSimple(UiMesh& mesh, const UiRect& rect) const {
  const Vec2 tl = sprite ? sprite->uvTopLeft : Vec2(0, 0), br = sprite ? sprite->uvBottomRight : Vec2(1, 1);
  mesh.AddQuad(rect.min, rect.max, tl, br, color);
}

void Image::AddSliced(UiMesh& mesh, const UiRect& rect) const {
  if (!sprite || !sprite->hasBorder()) return AddSimple(mesh, rect);
  // Zero or a negative multiplier counts as 1, since the borders are divided by it.
  const float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  Vec4 b = sprite->border / multiplier;  // left, bottom, right, top
  // Borders shrink together when the rect is smaller than they are.
  const float sx = b.x + b.z > rect.width() ? rect.width() / (b.x + b.z) : 1;
  const float sy = b.y + b.w > rect.height() ? rect.height() / (b.y + b.w) : 1;
  // Opposite borders shrink by the same factor: 20 and 20 in a width of 30 scale by 0.75 to 15
  // each and meet without overlapping.
  b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
  const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max.x - b.z, rect.max.x};
  const float ys[4] = {rect.max.y, rect.max.y - b.w, rect.min.y + b.y, rect.min.y};  // top down
  const Vec2 tl = sprite->uvTopLeft, br = sprite->uvBottomRight, span = br - tl;
  // The texture is cut at the sprite's unscaled borders, so a shrunken corner shows its whole
  // picture squeezed, not cropped.
  const Vec4 ub = sprite->border;
  // With a sprite 64 wide, coordinates 0 to 1 and a left border of 16, the first cut lies at 0.25.
  const float us[4] = {tl.x, tl.x + span.x * ub.x / sprite->size.x, br.x - span.x * ub.z / sprite->size.x, br.x};
  const float vs[4] = {tl.y, tl.y + span.y * ub.w / sprite->size.y, br.y - span.y * ub.y / sprite->size.y, br.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      // Skips cells without area, such as those of a zero border or the middle when the borders
      // meet.
      if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
      // Rows run top down, so ys[row + 1] is the cell's lower edge while vs[row] belongs to its
      // upper one.
      mesh.AddQuad({xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]},
                   color);
    }
  }
}

void Image::AddFilled(UiMesh& mesh, const UiRect& rect) const {
  const float amount = Clamp01(fillAmount);
  // Nothing is drawn at zero, which also spares AddRadial a sweep without area.
  if (amount <= 0) return;
  if (fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical) return AddRadial(mesh, rect);
  UiRect part = rect;
  if (fillMethod == FillMethod::Horizontal) {
    // An origin of 1 fills from the right: a width of 200 at 0.25 keeps the last 50 units. Other
    // values fill from the left.
    if (fillOrigin == 1) part.min.x = rect.max.x - rect.width() * amount;
    else part.max.x = rect.min.x + rect.width() * amount;
  } else {
    if (fillOrigin == 1) part.min.y = rect.max.y - rect.height() * amount;
    else part.max.y = rect.min.y + rect.height() * amount;
  }
  // The coordinates are looked up in the full rect, so the fill uncovers the picture instead of
  // squeezing it into the part.
  mesh.AddQuad(part.min, part.max, UvAt(rect, {part.min.x, part.max.y}), UvAt(rect, {part.max.x, part.min.y}), color);
}

void Image::AddRadial(UiMesh& mesh, const UiRect& rect) const {
  // A fan from the pivot of the sweep: the rect's centre for 360, an edge's middle for 180, a corner for 90.
  float sweep = 360, start = 0;
  Vec2 centre = rect.center();
  // The remainder of a negative number is negative in C++, so 4 is added before the second one: -1
  // becomes 3.
  const int origin = ((fillOrigin % 4) + 4) % 4;
  if (fillMethod == FillMethod::Radial360) {
    // Angles are degrees counterclockwise from the positive x axis, so -90 points to the bottom.
    start = std::array<float, 4>{-90, 0, 90, 180}[static_cast<std::size_t>(origin)];
  } else if (fillMethod == FillMethod::Radial180) {
    sweep = 180;
    const Vec2 edges[4] = {{rect.center().x, rect.min.y}, {rect.min.x, rect.center().y}, {rect.center().x, rect.max.y},
                           {rect.max.x, rect.center().y}};
    centre = edges[origin];
    start = std::array<float, 4>{180, 90, 0, -90}[static_cast<std::size_t>(origin)];
    // The other direction covers the same half from its opposite end: for the bottom edge,
    // clockwise runs from 180 to 0 and counterclockwise from 360 to 540.
    if (!fillClockwise) start += 180;
  } else {
    sweep = 90;
    const Vec2 corners[4] = {rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}};
    centre = corners[origin];
    start = std::array<float, 4>{90, 0, -90, 180}[static_cast<std::size_t>(origin)];
    // Starts at the quarter's other side: at the bottom left corner, 0 up to 90 instead of 90 down
    // to 0.
    if (!fillClockwise) start -= 90;
  }
  const float direction = fillClockwise ? -1.0f : 1.0f;
  const float total = sweep * Clamp01(fillAmount);
  // Where a ray from the centre leaves the rect.
  auto boundary = [&](float degrees) {
    const Vec2 d{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
    // The nearest edge along the ray wins. Components close to zero are skipped, because a ray
    // parallel to an edge does not reach it.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (rect.max.x - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (rect.min.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (rect.max.y - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (rect.min.y - centre.y) / d.y);
    return centre + d * std::max(t, 0.0f);
  };
  // Angles along the sweep: its ends and every corner in between, so the fan follows the rect's edges.
  std::vector<float> angles{0};
  for (Vec2 corner : {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
    const Vec2 d = corner - centre;
    // For 90 degrees the pivot is itself a corner and has no direction.
    if (glm::length(d) < 1e-6f) continue;
    float a = glm::degrees(std::atan2(d.y, d.x));
    // Distance along the sweep, with 720 added to keep fmod's input positive. From -90 clockwise,
    // a corner at -135 gives 45 + 720, which wraps to 45.
    float along = std::fmod((a - start) * direction + 720.0f, 360.0f);
    // The sweep's ends are added separately, so corners lying on them are left out to avoid
    // triangles without area.
    if (along > 0 && along < total) angles.push_back(along);
  }
  angles.push_back(total);
  std::sort(angles.begin(), angles.end());
  const UiVertex c{centre, UvAt(rect, centre), color};
  // One triangle per pair of neighbouring angles. A square at a quarter of 360 from the bottom has
  // angles 0, 45 and 90, hence two triangles.
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 a = boundary(start + direction * angles[i]), b = boundary(start + direction * angles[i + 1]);
    mesh.AddTriangle(c, {a, UvAt(rect, a), color}, {b, UvAt(rect, b), color});
  }
}

void Image::Populate(UiMesh& mesh, const GraphicContext& context) {
  // The fitted rect is what the builders see, so a fill amount is a share of the visible picture,
  // not of the element.
  const UiRect rect = DrawRect(context.rect);
  switch (type) {
    case ImageType::Sliced: AddSliced(mesh, rect); break;
    case ImageType::Filled: AddFilled(mesh, rect); break;
    case ImageType::Simple:
    case ImageType::Tiled: AddSimple(mesh, rect); break;
  }
}

}  // namespace engine
