// An image: a sprite (or plain colour) drawn simple, nine-sliced, or filled (horizontal, vertical or radial, for
// timers, fuel gauges and progress bars).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin: horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top;
// radial 0 = bottom, 1 = right, 2 = top, 3 = left.

class Image final : public Graphic {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;  // "imageType" in scene files
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  float pixelsPerUnitMultiplier = 1;

  // Sets fillAmount clamped to 0..1 (drawing clamps a raw value too).
  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
  // Sizes the rect to the sprite's native size.
  void SetNativeSize();
  const Texture* mainTexture() const override;
  void Populate(UiMesh& mesh, const GraphicContext& context) override;

 private:
  UiRect DrawRect(const UiRect& rect) const;
  Vec2 UvAt(const UiRect& rect, Vec2 p) const;
  void AddSimple(UiMesh& mesh, const UiRect& rect) const;
  void AddSliced(UiMesh& mesh, const UiRect& rect) const;
  void AddFilled(UiMesh& mesh, const UiRect& rect) const;
  void AddRadial(UiMesh& mesh, const UiRect& rect) const;
};

}  // namespace engine
